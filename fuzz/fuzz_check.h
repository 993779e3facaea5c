#pragma once
// What the fuzz targets share: a check that stops the run and says what broke,
// so that libFuzzer keeps the input as a crash, and printable forms of values.

#include <cinttypes>  // PRIx64
#include <cstdint>
#include <cstdio>
#include <cstdlib>  // abort
#include <cstring>  // memcpy
#include <string>
#include <string_view>

namespace tovrel::fuzz {

/// Reports a broken property with its details and aborts.
[[noreturn]] inline void Fail(std::string_view property, std::string_view details) {
  std::fprintf(stderr, "\n== broken property: %.*s\n%.*s\n", static_cast<int>(property.size()),
               property.data(), static_cast<int>(details.size()), details.data());
  std::abort();
}

/// The bytes as a C string literal: printable ASCII as it is, the rest escaped.
inline std::string Quoted(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 32 && byte < 127) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    }
  }
  return out + "\"";
}

/// A double with its exact bits: "0.15 (0x3fc3333333333333)".
inline std::string Described(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%016" PRIx64 ")", value, bits);
  return text;
}

/// True when both doubles have the same bits (so 0 and -0 differ, and a NaN equals itself).
inline bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace tovrel::fuzz
