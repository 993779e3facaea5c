// The core on a Slovak Windows, whose ANSI code page is Windows-1250. CTest
// runs this program with Wine in the sk_SK.UTF-8 locale, from which Wine takes
// the code page; without that locale the tests skip.
#include <windows.h>  // GetACP

#include <gtest/gtest.h>

#include <string>

#include "core/separators.h"
#include "core/settings_file.h"
#include "core/win32_text.h"
#include "settings_file_fixture.h"

namespace tovrel {
namespace {

constexpr unsigned kCentralEuropean = 1250;

class SlovakCodePageTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    if (GetACP() != kCentralEuropean) {
      GTEST_SKIP() << "the ANSI code page is " << GetACP()
                   << ", not 1250: is the sk_SK.UTF-8 locale installed?";
    }
    SettingsFileTest::SetUp();
  }
  void TearDown() override {
    if (!IsSkipped()) SettingsFileTest::TearDown();
  }
};

TEST_F(SlovakCodePageTest, AnsiTextIsWindows1250) {
  EXPECT_EQ(WideFromAnsi("K\xE8"), L"K\u010D");
  EXPECT_EQ(AnsiFromWide(L"K\u010D"), "K\xE8");
}

// "1 234,5": a comma, and a no-break space that Windows-1250 holds as A0.
TEST_F(SlovakCodePageTest, TheSeparatorsAreACommaAndANoBreakSpace) {
  const Separators s = ReadLocaleSeparators();
  EXPECT_EQ(s.decimal, ",");
  EXPECT_EQ(s.thousands, "\xA0");
}

// "Kč" in Windows-1250 is the bytes 4B E8; they are read, shown and written back as they are.
TEST_F(SlovakCodePageTest, AWindows1250CurrencyComesBackByteForByte) {
  const std::string file = " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nK\xE8\r\n";
  WriteSettings(file);
  EXPECT_EQ(Load(), "true");
  ExpectState(0.15, 230, "K\xE8");
  EXPECT_EQ(WideFromAnsi(premene::CurrencyText), L"K\u010D");
  WriteSettings("");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), file);
}

}  // namespace
}  // namespace tovrel
