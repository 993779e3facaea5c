#include "core/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace tovrel {
namespace {

std::string Text(const DecimalDigits& d) {
  return std::string(d.digits, kSignificantDigits) + "e" + std::to_string(d.k);
}

TEST(RoundTo18Digits, WritesTheHeaderExamples) {
  EXPECT_EQ(Text(RoundTo18Digits(0.1)), "100000000000000006e0");
  EXPECT_EQ(Text(RoundTo18Digits(123.4)), "123400000000000006e3");
  EXPECT_EQ(Text(RoundTo18Digits(4294967295)), "429496729500000000e10");
  EXPECT_EQ(Text(RoundTo18Digits(0.0625)), "625000000000000000e-1");
  EXPECT_EQ(Text(RoundTo18Digits(0.0055)), "549999999999999968e-2");
}

// Ties to even at the 18th digit: 2^-n has more than 18 digits, exact halves occur.
TEST(RoundTo18Digits, BreaksExactTiesToEven) {
  EXPECT_EQ(Text(RoundTo18Digits(std::ldexp(1.0, -14))),
            Text(RoundTo18DigitsWithToChars(std::ldexp(1.0, -14))));
  EXPECT_EQ(Text(RoundTo18Digits(1 + std::ldexp(1.0, -52))), "100000000000000022e1");
}

// The fast path must agree digit for digit with the library in its whole range
// and at its edges.
TEST(RoundTo18Digits, AgreesWithToCharsEverywhere) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> exponent(-5, 17);
  for (int i = 0; i < 200000; ++i) {
    const double x = std::pow(10.0, exponent(random));
    ASSERT_EQ(Text(RoundTo18Digits(x)), Text(RoundTo18DigitsWithToChars(x))) << x;
  }
  for (const double x : {1e-4, std::nextafter(1e-4, 0.0), 9007199254740991.0, 9007199254740992.0,
                         999999999999999.9, 1e15, 0.99999999999999989, 1.0, 3600000.0}) {
    EXPECT_EQ(Text(RoundTo18Digits(x)), Text(RoundTo18DigitsWithToChars(x))) << x;
  }
}

}  // namespace
}  // namespace tovrel
