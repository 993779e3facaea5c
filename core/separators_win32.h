#pragma once
// How the user's regional settings become the separators on Windows (Windows only).

#include <optional>
#include <string>

#include "separators.h"

namespace tovrel {

/// The separators from the LOCALE_SDECIMAL and LOCALE_STHOUSAND settings as the
/// system gives them (nullopt: the setting could not be read): the first
/// character of each in the code page. "." or "," stands in where a setting is
/// missing or its first character has no form in the code page; an empty
/// decimal setting gives ".", an empty thousands setting stays empty (no grouping).
///   (L",", L"\u00a0", 1250) -> {",", "\xA0"}     (L",", L"\u202f", 1250) -> {",", ","}
///   (L"", L"", 1252) -> {".", ""}                 (nullopt, nullopt, 1252) -> {".", ","}
Separators SeparatorsFromSettings(const std::optional<std::wstring>& decimal,
                                  const std::optional<std::wstring>& thousands, unsigned codePage);

}  // namespace tovrel
