#include "ui/common/app_title.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// ASCII is enough to see which characters the rule hands to the toolkit.
std::u16string AsciiLower(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

TEST(AppTitle, IsTheFileNameCutBeforeItsFirstFullStop) {
  const struct {
    std::u16string path;
    std::u16string title;
  } cases[] = {
      {u"C:\\Program Files\\ABC.DEF.EXE", u"Abc"},
      {u"C:\\x\\abc.exe", u"abc"},
      {u"/work/build/ui/tovrel", u"tovrel"},
      {u"/bin/TOVREL", u"Tovrel"},
      {u"C:\\a.b\\C.D\\Meter.x", u"Meter"},
      {u"/a.b/C.D/Meter.x", u"Meter"},
      {u"/bin/.hidden", u""},
      {u"TOVREL.EXE", u"Tovrel"},
      {u"C:\\x\\\U0001D400BC.exe",
       u"\U0001D400bc"},  // a first character outside the BMP stays whole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TitleFromExecutablePath(c.path, AsciiLower), c.title);
  }
}

TEST(AppTitle, TheTipHoldsTheFirst63Characters) {
  const std::u16string a63(63, u'a');
  EXPECT_EQ(TrayTip(u"Tovrel"), u"Tovrel");
  EXPECT_EQ(TrayTip(a63), a63);
  EXPECT_EQ(TrayTip(a63 + u"b"), a63);
  // A pair counts as one character and is never cut in two.
  const std::u16string pairs = std::u16string(62, u'a') + u"\U0001F50C\U0001F50C";
  EXPECT_EQ(TrayTip(pairs), std::u16string(62, u'a') + u"\U0001F50C");
}

}  // namespace
}  // namespace tovrel
