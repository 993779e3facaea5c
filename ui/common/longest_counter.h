#pragma once
// The counter display shows the milliseconds since system start digit by
// digit, each followed by "|". A year of uptime, 31536000000 ms, has 11
// digits; the displays are fitted to 11 of a face's widest digit, so that any
// count of a year fits whatever the face's digits.
//   CounterTextOf('8') -> "8|8|8|8|8|8|8|8|8|8|8|"

#include <string>

namespace tovrel {

/// Digits of the longest count the displays are fitted to: a year of uptime.
inline constexpr int kLongestCounterDigits = 11;

/// The counter's text of `digits` times `digit`.
inline std::string CounterTextOf(char digit, int digits = kLongestCounterDigits) {
  std::string text;
  for (int i = 0; i < digits; ++i) text.append(1, digit).append(1, '|');
  return text;
}

}  // namespace tovrel
