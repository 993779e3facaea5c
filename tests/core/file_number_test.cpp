/*
 * Checks the number format of the settings file in both directions. FileNumberText writes 15
 * significant digits and a four-digit exponent at a fixed width, while ParseFileNumber accepts
 * much looser forms and reports failure by a status instead of throwing. The last test joins the
 * two by writing, reading and writing again.
 */
#include "core/file_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace tovrel {
namespace {

TEST(FileNumberText, WritesTheHeaderExamples) {
  EXPECT_EQ(FileNumberText(0.15), " 1.50000000000000E-0001");
  EXPECT_EQ(FileNumberText(230), " 2.30000000000000E+0002");
  EXPECT_EQ(FileNumberText(1), " 1.00000000000000E+0000");
  EXPECT_EQ(FileNumberText(0), " 0.00000000000000E+0000");
  EXPECT_EQ(FileNumberText(-0.0), "-0.00000000000000E+0000");
  EXPECT_EQ(FileNumberText(-2.5), "-2.50000000000000E+0000");
  EXPECT_EQ(FileNumberText(1500.5), " 1.50050000000000E+0003");
  EXPECT_EQ(FileNumberText(1.0 / 3), " 3.33333333333333E-0001");
  EXPECT_EQ(FileNumberText(2.0 / 3), " 6.66666666666667E-0001");
  EXPECT_EQ(FileNumberText(1e300), " 1.00000000000000E+0300");
  EXPECT_EQ(FileNumberText(std::numeric_limits<double>::denorm_min()), " 4.94065645841247E-0324");
  EXPECT_EQ(FileNumberText(std::nan("")), "                    Nan");
  EXPECT_EQ(FileNumberText(INFINITY), "                   +Inf");
  EXPECT_EQ(FileNumberText(-INFINITY), "                   -Inf");
}

TEST(FileNumberText, CarryRunsPastTheFirstDigit) {
  EXPECT_EQ(FileNumberText(9.9999999999999995), " 1.00000000000000E+0001");
  // The nearest double is 999999999999999.875. Rounding it to 15 digits carries through all the
  // nines, so the exponent goes from 14 to 15.
  EXPECT_EQ(FileNumberText(-999999999999999.9), "-1.00000000000000E+0015");
  EXPECT_EQ(FileNumberText(DBL_MAX), " 1.79769313486232E+0308");
}

// The double nearest to 2.421072493769445 lies just below it
// (2.42107249376944498...), so one rounding to 15 digits gives ...944; its 18
// digits are 2.42107249376944500, whose 16th digit 5 carries to ...945.
TEST(FileNumberText, RoundsTwiceNotOnce) {
  EXPECT_EQ(FileNumberText(2.421072493769445), " 2.42107249376945E+0000");
  EXPECT_EQ(FileNumberText(7.123857119660995), " 7.12385711966100E+0000");
}

// Digits may be missing before or after the point, or altogether as in "." and "E5", which read as
// 0. An exponent too small for a double gives 0 and is no error.
TEST(ParseFileNumber, AcceptsTheLenientForms) {
  struct Row {
    const char* text;
    double value;
  };
  const Row rows[] = {
      {".", 0},
      {"E5", 0},
      {".5", 0.5},
      {"5.", 5},
      {"+7", 7},
      {"-2.5", -2.5},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"25E-1", 2.5},
      {"0.1", 0.1},
      {"1E-400", 0},
      {"000012", 12},
      {"1.79769313486232E308", DBL_MAX},
      {" 1.50000000000000E-0001" + 1, 0.15},
  };
  for (const Row& row : rows) {
    const FileNumber n = ParseFileNumber(row.text);
    EXPECT_EQ(n.status, FileNumberStatus::kOk) << row.text;
    EXPECT_EQ(n.value, row.value) << row.text;
  }
  // EXPECT_EQ takes -0 and 0 as equal, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(ParseFileNumber("-0").value));
}

TEST(ParseFileNumber, RefusesWhatIsNotANumber) {
  // An "E" must be followed by digits, unlike the part before it. "Nan" and "+Inf" are refused
  // although FileNumberText writes such words, so these values do not survive a save. The byte
  // order mark is split from the "1" because a hex escape would swallow that digit.
  for (const char* text : {"-", "+", "5E", "5E+", "1,5", "1.2.3",
                           "\xEF\xBB\xBF"
                           "1",
                           "Nan", "+Inf", "1e5x", "--1", "E"}) {
    EXPECT_EQ(ParseFileNumber(text).status, FileNumberStatus::kInvalid) << text;
  }
}

// FileNumberText rounds DBL_MAX up to 1.79769313486232E+0308, which is more than a double can
// hold. That text must still read as DBL_MAX, so overflow begins above it, at ...233E308. A huge
// exponent must not wrap round into a small one.
TEST(ParseFileNumber, OverflowsBeyondTheLargestDoubleText) {
  for (const char* text :
       {"1E400", "-1E400", "1.79769313486233E308", "2E308", "1E99999999999999999"}) {
    EXPECT_EQ(ParseFileNumber(text).status, FileNumberStatus::kOverflow) << text;
  }
  // Just above the largest double, but not above its own 15-digit text.
  EXPECT_EQ(ParseFileNumber("1.7976931348623158E308").value, DBL_MAX);
}

TEST(FileNumberText, EveryWrittenNumberReadsBackToTheSameDigits) {
  const double values[] = {0.1,     0.15,       1e15 - 1, 123456.789,
                           1e-320,  DBL_MAX,    -DBL_MAX, std::numeric_limits<double>::min(),
                           2.0 / 3, 1e308 * 1.7};
  for (const double value : values) {
    const std::string text = FileNumberText(value);
    ASSERT_EQ(text.size(), kFileNumberWidth);
    // The comparison gives 1 or 0, so a leading blank is dropped and a minus sign stays.
    const FileNumber back = ParseFileNumber(std::string_view(text).substr(text[0] == ' '));
    ASSERT_EQ(back.status, FileNumberStatus::kOk) << text;
    // Texts are compared, not values, since 15 digits do not always name the same double: 2.0 / 3
    // comes back as 0.666666666666667.
    EXPECT_EQ(FileNumberText(back.value), text);
  }
  EXPECT_EQ(ParseFileNumber(FileNumberText(0.1).substr(1)).value, 0.1);
}

}  // namespace
}  // namespace tovrel
