/*
 * Runs argument lists through ParseCommandLine and compares the action and the argument it blames,
 * then checks the texts shown to the user. The order of the arguments matters: they are taken from
 * left to right, and the first one that asks for help or is wrong settles the answer. The
 * toolkit's options are let through by a table that says which of them take a value.
 */
#include "ui/common/command_line.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// A few of Qt's own options, as the Qt front-end passes them through.
constexpr ToolkitOption kToolkit[] = {{"platform", true}, {"style", true}, {"reverse", false}};

// After "--" nothing is an option any more, so "-h" there is blamed as a plain argument. An option
// with a value swallows the next argument whatever it looks like, while "-reverse" takes none:
// "yes" after it is left over, and "-reverse=yes" is blamed whole.
TEST(CommandLine, EachArgumentListGetsItsAnswer) {
  const struct {
    std::vector<std::string> arguments;
    CommandAction action;
    const char* wrong;
  } rows[] = {
      {{}, CommandAction::kRun, ""},
      {{"--help"}, CommandAction::kHelp, ""},
      {{"-h"}, CommandAction::kHelp, ""},
      {{"/?"}, CommandAction::kHelp, ""},
      {{"--version"}, CommandAction::kVersion, ""},
      {{"--help", "--bogus"}, CommandAction::kHelp, ""},
      {{"--bogus", "--help"}, CommandAction::kUsageError, "--bogus"},
      {{"--bogus"}, CommandAction::kUsageError, "--bogus"},
      {{"-version"}, CommandAction::kUsageError, "-version"},
      {{"--Help"}, CommandAction::kUsageError, "--Help"},
      {{"-"}, CommandAction::kUsageError, "-"},
      {{"extra"}, CommandAction::kUsageError, "extra"},
      {{"--", "-h"}, CommandAction::kUsageError, "-h"},
      {{"--"}, CommandAction::kRun, ""},
      // The toolkit's options, with one dash or two, their values where they have one.
      {{"-platform", "offscreen"}, CommandAction::kRun, ""},
      {{"--platform", "xcb", "--version"}, CommandAction::kVersion, ""},
      {{"-platform", "--version"}, CommandAction::kRun, ""},  // the value of -platform
      {{"-style=fusion", "-reverse"}, CommandAction::kRun, ""},
      {{"-reverse", "yes"}, CommandAction::kUsageError, "yes"},
      {{"-reverse=yes"}, CommandAction::kUsageError, "-reverse=yes"},
      {{"-platformtheme", "x"}, CommandAction::kUsageError, "-platformtheme"},
  };
  for (const auto& row : rows) {
    const CommandLine parsed = ParseCommandLine(row.arguments, kToolkit);
    std::string joined;
    // The arguments are joined just to name the failing row.
    for (const std::string& argument : row.arguments) joined += argument + " ";
    EXPECT_EQ(parsed.action, row.action) << joined;
    EXPECT_EQ(parsed.wrong, row.wrong) << joined;
  }
}

// The first unknown argument ends the parsing, so "-platform" is blamed and not its would-be value
// "xcb".
TEST(CommandLine, WithoutAToolkitItsOptionsAreUnknown) {
  const CommandLine parsed = ParseCommandLine({"-platform", "xcb"});
  EXPECT_EQ(parsed.action, CommandAction::kUsageError);
  EXPECT_EQ(parsed.wrong, "-platform");
}

TEST(CommandLine, Texts) {
  // The version must be defined as a string literal by the build, because the two literals are
  // joined at compile time.
  EXPECT_EQ(VersionText(), "Tovrel " TOVREL_TEST_VERSION);
  // The action is the same in both calls, so the wording has to follow from the blamed argument
  // itself.
  EXPECT_EQ(UsageErrorText({CommandAction::kUsageError, "--bogus"}),
            "tovrel: unknown option '--bogus'");
  EXPECT_EQ(UsageErrorText({CommandAction::kUsageError, "extra"}),
            "tovrel: unexpected argument 'extra'");
  const std::string usage = UsageText();
  // rfind from position 0 can match only at the very start, so this tests the beginning of the
  // text.
  EXPECT_EQ(usage.rfind("Usage: tovrel", 0), 0u) << usage;
  for (const char* option : {"-h, --help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
#ifdef _WIN32
  EXPECT_NE(usage.find("/?"), std::string::npos);
#endif
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace tovrel
