#include "number_text.h"
// Placeholder until the implementation lands.
namespace tovrel {
std::string NumberText(double) { return "0"; }
std::string AmountText(double) { return "0.000"; }
std::string DigitBar(std::string_view) { return {}; }
}  // namespace tovrel
