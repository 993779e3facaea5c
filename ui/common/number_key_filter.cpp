#include "ui/common/number_key_filter.h"

namespace tovrel {

void FilterNumberKey(std::u16string_view fieldText, std::u16string& key,
                     std::u16string_view decimalSeparator) {
  if (key.size() == 1 && ((key[0] >= u'0' && key[0] <= u'9') || key[0] == kBackspaceKey)) return;
  if (key == u"," || key == u"." || (!decimalSeparator.empty() && key == decimalSeparator)) {
    // Under regional settings that write "1.5" a fixed "," could never be read
    // back, so both keys give the separator the number will be parsed with.
    const bool holdsOne = fieldText.find(decimalSeparator) != std::u16string_view::npos;
    key = holdsOne ? std::u16string() : std::u16string(decimalSeparator);
    return;
  }
  key.clear();
}

}  // namespace tovrel
