/*
 * Checks the reading of number text with the regional decimal separator. Accepted texts must give
 * an exact double, malformed ones raise EConvertError with the text quoted as it was given, and
 * well-formed values too large for a double raise EOverflow. Two tables drive the parameterized
 * tests, and each row brings its own decimal separator. The separators are process-wide, so tests
 * that set them also reset them.
 */
#include "core/parse_number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "core/errors.h"
#include "core/separators.h"

namespace tovrel {
namespace {

struct Valid {
  const char* decimal;  // the regional decimal separator
  const char* text;
  double value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Valid;
// failures then show the text instead of raw bytes.
void PrintTo(const Valid& row, std::ostream* os) {
  *os << '"' << row.text << '"';
}

class ParseNumberTextValid : public ::testing::TestWithParam<Valid> {
 protected:
  void TearDown() override { SetRegionalSeparators({}); }
};

TEST_P(ParseNumberTextValid, GivesTheValue) {
  SetRegionalSeparators({GetParam().decimal, "~"});
  EXPECT_EQ(ParseNumberText(GetParam().text), GetParam().value);
}

// A lone separator reads as 0, and an exponent without digits counts as 0, so "2E+" is 2. The
// DBL_MAX row is that limit rounded up to fifteen digits: it lies slightly above the largest
// double, yet gives DBL_MAX rather than an overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTextValid,
    ::testing::Values(Valid{",", "0,15", 0.15}, Valid{",", ",", 0}, Valid{",", ",5", 0.5},
                      Valid{",", "5,", 5}, Valid{",", "-5", -5}, Valid{",", "+7", 7},
                      Valid{",", "1E3", 1000}, Valid{",", "1e-3", 0.001}, Valid{",", "1E", 1},
                      Valid{",", "2E+", 2}, Valid{",", "  12,5  ", 12.5},
                      Valid{",", "1E0300", 1e300}, Valid{".", "1.5", 1.5}, Valid{".", ".", 0},
                      Valid{"\u00a0", "3\u00a025", 3.25},  // a multi-byte separator
                      Valid{",", "1E-4999", 0}, Valid{",", "1,79769313486232E308", DBL_MAX},
                      Valid{",", "00000000000000000000000001", 1},
                      Valid{",", "1E0000000000000000000000002", 100}));

struct Invalid {
  const char* decimal;
  const char* text;
};

void PrintTo(const Invalid& row, std::ostream* os) {
  *os << '"' << row.text << '"';
}

class ParseNumberTextInvalid : public ::testing::TestWithParam<Invalid> {
 protected:
  void TearDown() override { SetRegionalSeparators({}); }
};

TEST_P(ParseNumberTextInvalid, ThrowsEConvertErrorWithTheTextUnchanged) {
  SetRegionalSeparators({GetParam().decimal, "~"});
  try {
    ParseNumberText(GetParam().text);
    // Without this line a text that is wrongly accepted would let the test pass.
    ADD_FAILURE() << "no error for " << GetParam().text;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(),
              std::string("'") + GetParam().text + "' is not a valid floating point value");
  }
}

// Spaces around a number are accepted in the other table, but a tab is not, nor is the group
// separator "~" inside a number.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTextInvalid,
                         ::testing::Values(Invalid{",", ""}, Invalid{",", "   "},
                                           Invalid{",", "abc"}, Invalid{",", "1 000"},
                                           Invalid{",", "1.5"}, Invalid{".", "1,5"},
                                           Invalid{",", "1,5,"}, Invalid{",", "\t1"},
                                           Invalid{",", "E5"}, Invalid{",", "-"},
                                           Invalid{",", "1E5000"}, Invalid{",", "1E4933"},
                                           Invalid{",", "1e-5001"}, Invalid{",", "--1"},
                                           Invalid{",", "1~000"}, Invalid{",", "<b>1</b>"}));

// Another exponent digit is taken only while the value so far is below 500. "4999" passes through
// 4, 49 and 499, so its last 9 is still taken; "5000" reaches 500 after three digits, and the
// leftover "0" makes the text invalid.
TEST(ParseNumberText, ExponentDigitsStopAt500) {
  SetRegionalSeparators({",", " "});
  EXPECT_EQ(ParseNumberText("1E-0499"), 0);                 // 499 < 500: all digits taken
  EXPECT_THROW(ParseNumberText("1E-5000"), EConvertError);  // "0" left over after 500
  SetRegionalSeparators({});
}

// 1E4931 still fits an 80-bit extended, whose maximum is about 1.19E4932, so it overflows only as
// a double; 1E4933 exceeds even that and is a conversion error.
TEST(ParseNumberText, BeyondADoubleButWithinExtendedIsOverflow) {
  SetRegionalSeparators({",", " "});
  for (const char* text : {"1,8E308", "-1E400", "1E4931", "1,79769313486233E308"}) {
    try {
      ParseNumberText(text);
      ADD_FAILURE() << text;
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message(), "Floating point overflow");
    }
  }
  SetRegionalSeparators({});
}

TEST(ParseNumberText, KeepsTheSignOfZero) {
  // -0.0 == 0.0 holds, so an equality check could not see a lost sign.
  EXPECT_TRUE(std::signbit(ParseNumberText("-0")));
}

}  // namespace
}  // namespace tovrel
