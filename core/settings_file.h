#pragma once
// The settings file "set.dat" in SettingsFolder(): the unit price and the total
// watts in the 23-character file number form, then the currency text, each
// line ended by CR LF. The only code that touches the file.

#include <cstddef>

namespace tovrel {

inline constexpr char kSettingsFileName[] = "set.dat";
inline constexpr std::size_t kMaxNumberBytes = 64;  ///< a longer number is cut; its rest is skipped
inline constexpr char kEndOfData = 26;              ///< Ctrl-Z: nothing at or after it is read

/// Reads UnitPrice, TotalWatts and CurrencyText, assigning each as soon as it is
/// read. Returns false and changes nothing when there is no such file (a
/// directory does not count). Throws EInOutError or EOverflow after closing the file;
/// the fields read before the failure keep their new values.
bool LoadSettings();

/// The start-up values when there is no settings file: UnitPrice 1, CurrencyText empty.
void ApplyDefaultSettings();

/// Writes the three values. The file is replaced atomically: on any failure the
/// old file stays as it was and no temporary file is left. Throws EInOutError.
void SaveSettings();

}  // namespace tovrel
