/*
 * Checks how doubles become text in a general form and in an amount form with three decimals and
 * digit groups, and how a bar is put after each character of a text. Both number forms read a
 * process-wide pair of separators, so the fixture sets a known pair before each test and resets it
 * afterwards. A test that needs other separators replaces the pair midway.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include "core/separators.h"

namespace tovrel {
namespace {

class NumberTexts : public ::testing::Test {
 protected:
  // Every test states its separators; the default is "." and ",".
  void SetUp() override { SetRegionalSeparators({".", ","}); }
  void TearDown() override { SetRegionalSeparators({}); }
};

TEST_F(NumberTexts, NumberTextWritesTheGeneralForm) {
  EXPECT_EQ(NumberText(0), "0");
  EXPECT_EQ(NumberText(-0.0), "0");
  EXPECT_EQ(NumberText(3600000), "3600000");
  EXPECT_EQ(NumberText(4294967295), "4294967295");
  EXPECT_EQ(NumberText(0.1), "0.1");
  // At most fifteen significant digits are written, rounded and without trailing zeros, which is
  // why 2/3 ends in 7.
  EXPECT_EQ(NumberText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(NumberText(2.0 / 3), "0.666666666666667");
  EXPECT_EQ(NumberText(0.0001), "0.0001");
  EXPECT_EQ(NumberText(0.00001), "1E-5");
  EXPECT_EQ(NumberText(-0.00012), "-0.00012");
  EXPECT_EQ(NumberText(999999999999999), "999999999999999");
  // Fifteen integer digits are the most the plain form holds: 999999999999999 stays plain, while
  // 1e15 needs sixteen and takes an exponent.
  EXPECT_EQ(NumberText(1e15), "1E15");
  EXPECT_EQ(NumberText(123456789012345678.0), "1.23456789012346E17");
  EXPECT_EQ(NumberText(0.15), "0.15");
  EXPECT_EQ(NumberText(-2.5e-300), "-2.5E-300");
  EXPECT_EQ(NumberText(9999999999999999.0), "1E16");  // the carry moves it to the exponent form
  // Rounding comes before the choice of form: this value lies just below 0.0001, but at fifteen
  // digits it becomes 0.0001 and so stays plain.
  EXPECT_EQ(NumberText(0.000099999999999999995), "0.0001");
}

TEST_F(NumberTexts, AmountTextWritesThreeDecimalsWithGrouping) {
  EXPECT_EQ(AmountText(0), "0.000");
  EXPECT_EQ(AmountText(0.1), "0.100");
  // 0.0625 is exact in binary, so this is a true tie; it rounds away from zero, where rounding
  // half to even would give 0.062.
  EXPECT_EQ(AmountText(0.0625), "0.063");
  EXPECT_EQ(AmountText(0.00049), "0.000");
  // A negative amount that rounds to zero loses its sign.
  EXPECT_EQ(AmountText(-0.0004), "0.000");
  EXPECT_EQ(AmountText(-0.0005), "-0.001");
  EXPECT_EQ(AmountText(-0.0), "0.000");
  // Grouping must follow rounding, because the carry adds a fourth integer digit.
  EXPECT_EQ(AmountText(999.9996), "1,000.000");
  EXPECT_EQ(AmountText(1234567.891), "1,234,567.891");
  EXPECT_EQ(AmountText(-1500), "-1,500.000");
  // The largest double below 1e18 still shows all its digits, not just fifteen; 1.5e18 takes the
  // exponent form instead.
  EXPECT_EQ(AmountText(999999999999999872.0), "999,999,999,999,999,872.000");
  EXPECT_EQ(AmountText(1.5e18), "1.5E18");
  EXPECT_EQ(AmountText(0.0055), "0.005");  // the double lies just below 0.0055
  EXPECT_EQ(AmountText(0.0005), "0.001");  // and this one just above 0.0005
  EXPECT_EQ(AmountText(100), "100.000");
  EXPECT_EQ(AmountText(123456), "123,456.000");
  EXPECT_EQ(AmountText(1e-5), "0.000");
}

// Odd separators catch a hard-coded "." or ",".
TEST_F(NumberTexts, FollowTheRegionalSeparators) {
  SetRegionalSeparators({"?", "~"});
  EXPECT_EQ(NumberText(-2.5), "-2?5");
  EXPECT_EQ(NumberText(1.25e-7), "1?25E-7");
  EXPECT_EQ(NumberText(12345.5), "12345?5");  // never grouped
  EXPECT_EQ(AmountText(1234567.891), "1~234~567?891");

  SetRegionalSeparators({",", "\u00a0"});  // no-break space groups, as in Slovak
  EXPECT_EQ(AmountText(20833.333333), "20\u00a0833,333");
  EXPECT_EQ(AmountText(-1234567), "-1\u00a0234\u00a0567,000");

  SetRegionalSeparators({",", ""});  // an empty group separator: no grouping
  EXPECT_EQ(AmountText(1234567.891), "1234567,891");
}

TEST_F(NumberTexts, DigitBarFollowsEveryCharacter) {
  EXPECT_EQ(DigitBar(""), "");
  EXPECT_EQ(DigitBar("0"), "0|");
  EXPECT_EQ(DigitBar("3600000"), "3|6|0|0|0|0|0|");
  EXPECT_EQ(DigitBar("1\u00a02"), "1|\u00a0|2|");  // a character, not a byte
}

}  // namespace
}  // namespace tovrel
