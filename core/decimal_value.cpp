#include "decimal_value.h"
// Placeholder until the implementation lands.
namespace tovrel {
DecimalValue ToDouble(const DecimalParts&) { return {}; }
}  // namespace tovrel
