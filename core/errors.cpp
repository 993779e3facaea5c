/*
 * Maps input/output codes to fixed messages, which EInOutError passes to its base class, and
 * completes the punctuation of error box texts.
 */
#include "errors.h"

namespace tovrel {

std::string InOutErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    case kInvalidNumericInput:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(code);
  }
}

EInOutError::EInOutError(int code) : Exception(InOutErrorMessage(code)), code_(code) {}

std::string ErrorBoxText(const std::string& message) {
  // The cast makes bytes from 0x80 up, such as those ending a UTF-8 letter, compare above '.' even
  // where char is signed.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace tovrel
