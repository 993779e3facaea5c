#pragma once
// The program's error types. The core throws them with their exact messages;
// each window handler catches them at its boundary and shows the error box.

#include <exception>
#include <string>

namespace tovrel {

/// Base of every error the program reports; carries the message as shown.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

/// A file input/output failure with its numeric code:
/// 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
/// 5 "File access denied", 106 "Invalid numeric input", N "I/O error N".
class EInOutError : public Exception {
 public:
  explicit EInOutError(int code);
  int ErrorCode() const noexcept { return code_; }

 private:
  int code_;
};

/// A number text that does not convert: "'%s' is not a valid floating point value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

/// A number beyond the range of a double: "Floating point overflow".
class EOverflow : public Exception {
 public:
  EOverflow() : Exception("Floating point overflow") {}
};

/// Error codes with a message of their own.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kSharingViolation = 32;  // another program holds the file
inline constexpr int kInvalidNumericInput = 106;

/// The message of an EInOutError code.
std::string InOutErrorMessage(int code);

/// The text of the standard error box: the message, plus a full stop unless it
/// ends in a full stop or a character with a lower code ("x" -> "x.", "x." and "x!" unchanged).
std::string ErrorBoxText(const std::string& message);

}  // namespace tovrel
