#include "settings_file.h"
// Placeholder until the implementation lands.
namespace tovrel {
bool LoadSettings() { return false; }
void ApplyDefaultSettings() {}
void SaveSettings() {}
}  // namespace tovrel
