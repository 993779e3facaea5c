/*
 * Checks which typed keys a number field takes. FilterNumberKey gets the field's text and the
 * separator and changes the key in place: it leaves it, turns "." or "," into the separator, or
 * drops it. A separator is dropped when the field already holds one.
 */
#include "ui/common/number_key_filter.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(NumberKeyFilter, LetsDigitsBackspaceAndOneSeparatorThrough) {
  const struct {
    // The strings are UTF-16, so a character such as U+1F50C arrives as two units and must be
    // dropped whole.
    std::u16string separator, field, typed, inserted;
  } cases[] = {
      {u",", u"", u"7", u"7"},
      {u",", u"1", u"\b", u"\b"},
      {u",", u"", u".", u","},
      {u",", u"", u",", u","},
      {u",", u"1", u".", u","},
      {u",", u"1,5", u".", u""},
      {u",", u"1,5", u",", u""},
      {u",", u",", u"5", u"5"},
      {u".", u"", u",", u"."},  // a "," typed under "1.5" settings gives "."
      {u".", u"1.5", u",", u""},
      {u"\u066B", u"", u".", u"\u066B"},  // a separator outside ASCII
      {u"\u066B", u"1\u066B", u",", u""},
      {u",", u"1", u"a", u""},
      {u",", u"1", u"E", u""},
      {u",", u"1", u" ", u""},
      {u",", u"1", u"-", u""},
      {u",", u"1", u"+", u""},
      {u",", u"1", u"\r", u""},      // Enter
      {u",", u"1", u"\x1b", u""},    // Escape
      {u",", u"1", u"\x03", u""},    // Ctrl+C
      {u",", u"1", u"\x16", u""},    // Ctrl+V
      {u",", u"1", u"\x18", u""},    // Ctrl+X
      {u",", u"1", u"\x1a", u""},    // Ctrl+Z
      {u",", u"1", u"\u0661", u""},  // a digit of another script
      {u",", u"1", u"\U0001F50C", u""},
  };
  for (const auto& c : cases) {
    // The filter writes into its argument, so it works on a copy and the row stays intact.
    std::u16string key = c.typed;
    FilterNumberKey(c.field, key, c.separator);
    EXPECT_EQ(key, c.inserted) << "typed U+" << std::hex << int(c.typed[0]) << " into a field of "
                               << c.field.size() << " units";
  }
}

}  // namespace
}  // namespace tovrel
