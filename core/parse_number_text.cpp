#include "parse_number_text.h"
// Placeholder until the implementation lands.
namespace tovrel {
double ParseNumberText(const std::string&) { return 0; }
}  // namespace tovrel
