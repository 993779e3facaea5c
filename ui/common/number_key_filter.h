#pragma once
// The key filter of the settings dialog's two number fields, one typed
// character at a time, before the field inserts it.

#include <string>
#include <string_view>

namespace tovrel {

inline constexpr char16_t kBackspaceKey = 8;

/// One typed character (one UTF-16 character, a pair included) for a number
/// field whose whole text is fieldText. Digits "0" to "9" and backspace pass
/// unchanged; "," and "." (and the regional decimal separator itself) become
/// the regional decimal separator unless fieldText already holds one, wherever
/// the caret and the selection are; anything else is discarded, which leaves key empty.
///   "" + "." -> ",",  "1,5" + "." -> "",  "1" + "a" -> "",  "1" + "7" -> "7"  (separator ",")
void FilterNumberKey(std::u16string_view fieldText, std::u16string& key,
                     std::u16string_view decimalSeparator);

}  // namespace tovrel
