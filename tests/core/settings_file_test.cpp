#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/premene.h"
#include "core/program_folder.h"
#include "settings_file_fixture.h"

namespace tovrel {
namespace {

TEST_F(SettingsFileTest, ReadsTheFileByTheLineAndNumberRules) {
  struct Row {
    const char* name;
    std::string file;
    std::string outcome;
    double price;
    double watts;
    std::string currency;
  };
  const std::string longCurrency(300, 'x');
  const Row rows[] = {
      {"an empty file reads as zeros and an empty text", "", "true", 0, 0, ""},
      {"only blanks read as zeros and an empty text", " \r\n\t\r\n ", "true", 0, 0, ""},
      {"one number without a line end", "12.5", "true", 12.5, 0, ""},
      {"Ctrl-Z right after the first number ends the data", "1.5\x1a\r\n230\r\nSk\r\n", "true", 1.5,
       0, ""},
      {"Ctrl-Z inside the currency line ends it", "1\r\n2\r\nEU\x1aR\r\n", "true", 1, 2, "EU"},
      {"blank lines before the numbers move every value down", "\r\n0.15\r\n\r\n230\r\nSk\r\n",
       "true", 0.15, 230, "Sk"},
      {"spaces, tabs and control bytes before a number are skipped", " \t\x01 0.15\r\n\t 230\r\nSk",
       "true", 0.15, 230, "Sk"},
      {"text after a number on its line is passed over", "0.15 per kWh\r\n230\tW\r\nSk\r\n", "true",
       0.15, 230, "Sk"},
      {"LF-only line ends read like CR LF", "0.15\n230\nSk\n", "true", 0.15, 230, "Sk"},
      {"a lone CR does not end a number's line", "1\r2\r\n3\r\nSk", "true", 1, 3, "Sk"},
      {"lone CRs in the currency line are dropped", "1\r\n2\r\nE\rU\r\rR\r\r\n", "true", 1, 2,
       "EUR"},
      {"a lone CR at the end of the data is dropped", "1\r\n2\r\nSk\r", "true", 1, 2, "Sk"},
      {"the currency keeps its leading and trailing blanks", "1\r\n2\r\n  Sk \t\r\n", "true", 1, 2,
       "  Sk \t"},
      {"a currency line of 300 bytes is read whole", "1\r\n2\r\n" + longCurrency + "\r\n", "true",
       1, 2, longCurrency},
      {"currency bytes above 127 are kept as they are", "1\r\n2\r\nK\xC4\x8D\r\n", "true", 1, 2,
       "K\xC4\x8D"},
      {"only the currency before an LF is read", "1\r\n2\r\nab\ncd\r\n", "true", 1, 2, "ab"},
      {"lines after the third are ignored", "1\r\n2\r\nSk\r\n3\r\n1,5\r\n", "true", 1, 2, "Sk"},
      {"a number is cut after 64 bytes and the rest of its line passed over",
       "1" + std::string(63, '0') + "9 5\r\n230\r\nSk", "true", 1e63, 230, "Sk"},
      {"'.' and 'E5' read as zero", ".\r\nE5\r\nSk", "true", 0, 0, "Sk"},
      {"'5.' and '+7' are numbers", "5.\r\n+7\r\n", "true", 5, 7, ""},
      {"1E-400 reads as zero", "1E-400\r\n-1e-400\r\nSk", "true", 0, 0, "Sk"},
      {"the file's text of the largest double reads as the largest double",
       " 1.79769313486232E+0308\r\n-1.79769313486232E+0308\r\n", "true", DBL_MAX, -DBL_MAX, ""},
      {"a byte-order mark makes the first number invalid",
       "\xEF\xBB\xBF"
       "1\r\n2\r\nSk\r\n",
       kInvalidNumber, kOldPrice, kOldWatts, kOldCurrency},
      {"a byte above 127 is part of a number, not a blank",
       "\xA0"
       "5\r\n2\r\nSk\r\n",
       kInvalidNumber, kOldPrice, kOldWatts, kOldCurrency},
      {"a decimal comma is invalid", "0,15\r\n230\r\nSk\r\n", kInvalidNumber, kOldPrice, kOldWatts,
       kOldCurrency},
      {"a sign alone is invalid", "-\r\n230\r\nSk\r\n", kInvalidNumber, kOldPrice, kOldWatts,
       kOldCurrency},
      {"an exponent without digits is invalid; the field before keeps its new value",
       "1\r\n5E\r\nSk\r\n", kInvalidNumber, 1, kOldWatts, kOldCurrency},
      {"a saved NaN is invalid", "                    Nan\r\n 0.00000000000000E+0000\r\n\r\n",
       kInvalidNumber, kOldPrice, kOldWatts, kOldCurrency},
      {"a saved infinity is invalid",
       " 1.00000000000000E+0000\r\n                   +Inf\r\nSk\r\n", kInvalidNumber, 1, kOldWatts,
       kOldCurrency},
      {"1E400 overflows in the first field", "-1E400\r\n230\r\nSk\r\n", kOverflow, kOldPrice,
       kOldWatts, kOldCurrency},
      {"1E400 overflows and leaves its field unchanged; the field before keeps its new value",
       "2.5\r\n1E400\r\nSk\r\n", kOverflow, 2.5, kOldWatts, kOldCurrency},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(row.file);
    SetState(kOldPrice, kOldWatts, kOldCurrency);
    EXPECT_EQ(Load(), row.outcome);
    ExpectState(row.price, row.watts, row.currency);
  }
}

TEST_F(SettingsFileTest, NoFileChangesNothing) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
  };
  const Row rows[] = {
      {"no file in the program folder", [] {}},
      {"a directory named set.dat", [&] { fs::create_directory(Path()); }},
      {"a program folder that does not exist",
       [&] { premene::ProgramFolder = folder_ + "missing" + kPathSeparator; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.arrange();
    EXPECT_EQ(Load(), "false");
    ExpectState(kOldPrice, kOldWatts, kOldCurrency);
    premene::ProgramFolder = folder_;
  }
}

TEST_F(SettingsFileTest, UsesTheProgramFolderNotTheCurrentDirectory) {
  const fs::path elsewhere = MakeTempFolder("tovrel-cwd-");
  const fs::path previous = fs::current_path();
  std::ofstream(elsewhere / kSettingsFileName, std::ios::binary) << "9\r\n9\r\ncwd\r\n";
  fs::current_path(elsewhere);

  EXPECT_EQ(Load(), "false");
  WriteSettings("1\r\n2\r\nfolder\r\n");
  EXPECT_EQ(Load(), "true");
  ExpectState(1, 2, "folder");
  SetState(3, 4, "saved");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 3.00000000000000E+0000\r\n 4.00000000000000E+0000\r\nsaved\r\n");

  fs::current_path(previous);
  {
    std::ifstream in(elsewhere / kSettingsFileName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "9\r\n9\r\ncwd\r\n");
  }  // closed: Windows removes no open file
  fs::remove_all(elsewhere);
}

TEST_F(SettingsFileTest, DefaultsSetPriceAndCurrencyOnly) {
  ApplyDefaultSettings();
  ExpectState(1.0, kOldWatts, "");
}

TEST_F(SettingsFileTest, WritesThreeLinesInTheFileNumberForm) {
  struct Row {
    const char* name;
    double price;
    double watts;
    std::string currency;
    std::string file;
  };
  const Row rows[] = {
      {"the 54-byte example", 0.15, 230, "Sk",
       " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n"},
      {"negative zero keeps its sign", -0.0, -2.5, "",
       "-0.00000000000000E+0000\r\n-2.50000000000000E+0000\r\n\r\n"},
      {"values that are not finite are right-aligned words", std::nan(""), INFINITY, "x",
       "                    Nan\r\n                   +Inf\r\nx\r\n"},
      {"minus infinity", -INFINITY, 1, "x",
       "                   -Inf\r\n 1.00000000000000E+0000\r\nx\r\n"},
      {"the currency is written byte for byte, line ends included", 1, 0, "a\rb\nc\xC4\x8D",
       " 1.00000000000000E+0000\r\n 0.00000000000000E+0000\r\na\rb\nc\xC4\x8D\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetState(row.price, row.watts, row.currency);
    EXPECT_EQ(Save(), "saved");
    EXPECT_EQ(ReadSettings(), row.file);
    EXPECT_EQ(FolderEntries(), kOnlySettings);
  }
}

TEST_F(SettingsFileTest, TheExampleFileIs54Bytes) {
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings().size(), 54u);
}

TEST_F(SettingsFileTest, SavedValuesLoadAgain) {
  const double values[] = {0.1,   0.15,    -2.5,     123456789012345.0,
                           1e300, DBL_MAX, -DBL_MAX, std::numeric_limits<double>::denorm_min(),
                           -0.0,  0};
  for (const double value : values) {
    SCOPED_TRACE(value);
    SetState(value, -value, "K\xC4\x8D");
    EXPECT_EQ(Save(), "saved");
    SetState(kOldPrice, kOldWatts, kOldCurrency);
    EXPECT_EQ(Load(), "true");
    ExpectState(value, -value, "K\xC4\x8D");
  }
}

TEST_F(SettingsFileTest, SavedLineEndsInTheCurrencyComeBackCut) {
  SetState(1, 2, "a\rb\r\nc");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(Load(), "true");
  ExpectState(1, 2, "ab");
}

TEST_F(SettingsFileTest, NonFiniteValuesSaveButDoNotLoad) {
  SetState(std::nan(""), INFINITY, "x");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(Load(), kInvalidNumber);
}

TEST_F(SettingsFileTest, SaveSucceedsAfterAnInvalidNumber) {
  WriteSettings("0,15\r\n230\r\nSk\r\n");
  EXPECT_EQ(Load(), kInvalidNumber);
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n");
}

TEST_F(SettingsFileTest, SaveReplacesALongerFileWhole) {
  WriteSettings(std::string(500, '7'));
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n");
  EXPECT_EQ(FolderEntries(), kOnlySettings);
}

TEST_F(SettingsFileTest, MissingFolderAtSaveIsAnInvalidFilename) {
  premene::ProgramFolder = folder_ + "missing" + kPathSeparator;
  EXPECT_EQ(Save(), "EInOutError 3: Invalid filename");
  EXPECT_FALSE(fs::exists(Folder() / "missing"));
}

}  // namespace
}  // namespace tovrel
