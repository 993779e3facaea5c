#include "file_number.h"
// Placeholder until the implementation lands.
namespace tovrel {
std::string FileNumberText(double) { return {}; }
FileNumber ParseFileNumber(std::string_view) { return {}; }
}  // namespace tovrel
