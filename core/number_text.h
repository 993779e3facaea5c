#pragma once
// The number texts of the displays and the settings dialog. Both start from the
// magnitude rounded to 18 significant digits (ties to even), then cut the digit
// string with a half-up carry. Separators come from RegionalSeparators().
//
// NumberText: 15 significant digits, fixed form for 1E-4 <= |v| < 1E15, no grouping.
//   0 -> "0", 0.1 -> "0.1", 1/3 -> "0.333333333333333", 0.00001 -> "1E-5",
//   -0.00012 -> "-0.00012", 1E15 -> "1E15", 123456789012345678 -> "1.23456789012346E17"
// AmountText: the pattern "#,##0.000"; NumberText from 1E18 on.
//   0.0625 -> "0.063", -0.0004 -> "0.000", -0.0005 -> "-0.001", 999.9996 -> "1,000.000",
//   -1500 -> "-1,500.000", 1.5E18 -> "1.5E18"
// DigitBar: every character followed by "|": "305" -> "3|0|5|".

#include <string>
#include <string_view>

namespace tovrel {

std::string NumberText(double value);
std::string AmountText(double value);
std::string DigitBar(std::string_view text);
/// DigitBar appended to out, for texts built in a reused buffer.
void AppendDigitBar(std::string& out, std::string_view text);

}  // namespace tovrel
