/*
 * Checks the texts of I/O errors and of the error box. EInOutError picks a message by its code,
 * falls back to "I/O error" and the number for others, and gives the same text through Message and
 * what.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(EInOutError, CarriesItsCodeAndMessage) {
  const std::pair<int, const char*> rows[] = {
      {2, "File not found"},     {3, "Invalid filename"},        {4, "Too many open files"},
      {5, "File access denied"}, {106, "Invalid numeric input"}, {32, "I/O error 32"},
      {28, "I/O error 28"},
  };
  for (const auto& [code, message] : rows) {
    const EInOutError error(code);
    EXPECT_EQ(error.ErrorCode(), code);
    EXPECT_EQ(error.Message(), message);
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(ErrorBoxText, AddsAFullStopUnlessTheLastCharacterIsOneOrLower) {
  EXPECT_EQ(ErrorBoxText("File access denied"), "File access denied.");
  EXPECT_EQ(ErrorBoxText("Cannot open file /a/b.bmp"), "Cannot open file /a/b.bmp.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("Why!"), "Why!");  // '!' is below '.'
  EXPECT_EQ(ErrorBoxText("'x' "), "'x' ");  // so is a space
  EXPECT_EQ(ErrorBoxText("I/O error 32"), "I/O error 32.");
  // In UTF-8 this sign ends in the byte 0xAC, which is negative in a signed char; compared that
  // way it would fall below "." and get no full stop.
  EXPECT_EQ(ErrorBoxText("cena €"), "cena €.");  // a non-ASCII character is above it
  EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace tovrel
