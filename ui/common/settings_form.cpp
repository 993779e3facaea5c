/*
 * Carries the settings between the dialog's texts and the premene variables, which LoadSettings
 * fills before they are read here and SaveSettings follows once all are stored.
 */
#include "ui/common/settings_form.h"

#include "core/number_text.h"
#include "core/parse_number_text.h"
#include "core/premene.h"
#include "core/settings_file.h"

namespace tovrel {

bool LoadSettingsTexts(SettingsTexts& texts) {
  if (!LoadSettings()) return false;
  texts.price = NumberText(premene::UnitPrice);
  texts.watts = NumberText(premene::TotalWatts);
  texts.currency = premene::CurrencyText;
  return true;
}

// Only emptiness counts: "abc" enables OK too and reaches ParseNumberText.
bool OkEnabled(const std::string& price, const std::string& watts) {
  return !price.empty() && !watts.empty();
}

void StoreAndSaveSettings(const SettingsTexts& texts) {
  premene::UnitPrice = ParseNumberText(texts.price);
  premene::TotalWatts = ParseNumberText(texts.watts);
  premene::CurrencyText = texts.currency;
  SaveSettings();
}

}  // namespace tovrel
