/*
 * Checks what the settings dialog does on OK and on opening. StoreAndSaveSettings parses the
 * price, then the watts, puts the values into premene and writes set.dat last, so an error leaves
 * in place what was stored before it. LoadSettingsTexts goes the other way, from the file to the
 * field texts. The values and separators are shared by the whole process, so the fixture sets them
 * anew for each test.
 */
#include "ui/common/settings_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/errors.h"
#include "core/premene.h"
#include "core/separators.h"

namespace tovrel {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty program folder and a "," as the decimal separator.
class SettingsForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps tests apart when they run in parallel processes.
    folder_ = fs::temp_directory_path() /
              ("tovrel-settings-form-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off before TearDown may have left a set.dat here.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    premene::ProgramFolder = (folder_ / "").string();
    premene::UnitPrice = 1;
    premene::TotalWatts = 0;
    premene::CurrencyText.clear();
    SetRegionalSeparators({",", " "});
  }
  void TearDown() override {
    SetRegionalSeparators({});
    fs::remove_all(folder_);
  }

  // Binary mode keeps the "\r\n" line ends as they are on disk. A missing file gives an empty
  // string.
  std::string FileBytes() const {
    std::ifstream in(folder_ / "set.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteFile(const std::string& bytes) const {
    std::ofstream(folder_ / "set.dat", std::ios::binary) << bytes;
  }

  fs::path folder_;
};

TEST_F(SettingsForm, OkStoresAndSavesTheThreeValues) {
  StoreAndSaveSettings({"0,15", "230", "EUR"});
  EXPECT_EQ(premene::UnitPrice, 0.15);
  EXPECT_EQ(premene::TotalWatts, 230);
  EXPECT_EQ(premene::CurrencyText, "EUR");
  // The file holds numbers in its own format with a ".", whatever the regional separator; the
  // comma belongs to the field texts alone.
  EXPECT_EQ(FileBytes(), " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nEUR\r\n");
}

TEST_F(SettingsForm, AnErrorEndsOkWhereItArises) {
  const struct {
    const char* name;
    SettingsTexts texts;
    std::string message;
    double price, watts;
  } cases[] = {
      {"an invalid price changes nothing",
       {"abc", "230", "EUR"},
       "'abc' is not a valid floating point value",
       1,
       0},
      {"an invalid watts text keeps the new price",
       {"5", "1 000", "EUR"},
       "'1 000' is not a valid floating point value",
       5,
       0},
      {"a price beyond a double", {"2E308", "230", "EUR"}, "Floating point overflow", 1, 0},
  };
  for (const auto& c : cases) {
    // SetUp runs once per test, not per row, and the second row leaves 5 as the price.
    premene::UnitPrice = 1;
    premene::TotalWatts = 0;
    premene::CurrencyText.clear();
    try {
      StoreAndSaveSettings(c.texts);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), c.message) << c.name;
    }
    EXPECT_EQ(premene::UnitPrice, c.price) << c.name;
    EXPECT_EQ(premene::TotalWatts, c.watts) << c.name;
    EXPECT_EQ(premene::CurrencyText, "") << c.name;
    // Both numbers must parse before the file is touched, so a bad text cannot damage saved
    // settings.
    EXPECT_FALSE(fs::exists(folder_ / "set.dat")) << c.name;
  }
}

TEST_F(SettingsForm, AFailedSaveKeepsTheValuesInMemory) {
  // A folder at this path makes opening the file for writing fail, which happens after the values
  // are stored.
  fs::create_directory(folder_ / "set.dat");  // a folder where the file belongs
  EXPECT_THROW(StoreAndSaveSettings({"4", "1000", "Kc"}), EInOutError);
  EXPECT_EQ(premene::UnitPrice, 4);
  EXPECT_EQ(premene::TotalWatts, 1000);
  EXPECT_EQ(premene::CurrencyText, "Kc");
}

TEST_F(SettingsForm, OpeningFillsTheFieldsOnlyFromAFile) {
  SettingsTexts texts{"typed", "texts", "stay"};
  EXPECT_FALSE(LoadSettingsTexts(texts));
  EXPECT_EQ(texts.price, "typed");
  EXPECT_EQ(texts.currency, "stay");

  WriteFile(" 1.50000000000000E-0001\r\n 2.50000000000000E+0002\r\n Kc \r\n");
  ASSERT_TRUE(LoadSettingsTexts(texts));
  EXPECT_EQ(texts.price, "0,15");
  EXPECT_EQ(texts.watts, "250");
  // Blanks around the currency are part of the text and survive loading.
  EXPECT_EQ(texts.currency, " Kc ");
}

TEST(SettingsFormRule, OkIsEnabledExactlyWhileBothNumberFieldsHoldText) {
  EXPECT_TRUE(OkEnabled("1", "2"));
  // The rule looks at whether there is text, not at what it says: "abc" enables OK, and the parse
  // error comes when it is pressed.
  EXPECT_TRUE(OkEnabled(" ", "abc"));
  EXPECT_FALSE(OkEnabled("", "2"));
  EXPECT_FALSE(OkEnabled("1", ""));
}

}  // namespace
}  // namespace tovrel
