#pragma once
// What the settings dialog does with its three fields, apart from the toolkit:
// filling them at an opening, the OK button's enabling rule and its sequence.
// The texts are in the core's encoding (UTF-8 on Linux, the ANSI code page on Windows).

#include <string>

namespace tovrel {

struct SettingsTexts {
  std::string price;     ///< Edit1: price of one kilowatt-hour
  std::string watts;     ///< Edit2: total power in watts
  std::string currency;  ///< Edit3: currency text
};

/// Opening: loads the settings file. When there is one, returns true and gives
/// the three texts to show; without one, returns false and leaves texts alone,
/// so that the fields keep what they held. Throws the load's error.
bool LoadSettingsTexts(SettingsTexts& texts);

/// OK is enabled exactly while both number fields hold text, any text.
bool OkEnabled(const std::string& price, const std::string& watts);

/// OK: converts the price and stores it, converts the watts and stores them,
/// stores the currency, saves, in that order. An error ends it where it arises
/// and the values stored before it stay. The caller closes the dialog after it.
void StoreAndSaveSettings(const SettingsTexts& texts);

}  // namespace tovrel
