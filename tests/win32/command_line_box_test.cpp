/*
 * Checks which whole command lines, program name included, are answered with a message box, and
 * with what text, icon and exit code. Requested information exits with 0, a bad argument with 2
 * and the complaint ahead of the usage. A plain start gives no box.
 */
#include "ui/win32/command_line_box.h"

#include <gtest/gtest.h>

#include "ui/common/command_line.h"

namespace tovrel {
namespace {

TEST(CommandLineBox, HelpVersionAndUnknownArgumentsGetABox) {
  const std::string usageText = UsageText(), versionText = VersionText();
  const std::wstring usage(usageText.begin(), usageText.end());  // ASCII
  const std::wstring version(versionText.begin(), versionText.end());
  // A leading dash makes an unknown argument an "option"; "/x" is merely unexpected, although "/?"
  // is accepted. Quotes around an argument are gone from the message.
  const struct {
    const wchar_t* commandLine;
    std::wstring text;
    UINT icon;
    int exitCode;
  } rows[] = {
      {L"tovrel.exe /?", usage, MB_ICONINFORMATION, 0},
      {L"\"C:\\Program Files\\Tovrel\\tovrel.exe\" --help", usage, MB_ICONINFORMATION, 0},
      {L"tovrel.exe -h", usage, MB_ICONINFORMATION, 0},
      {L"tovrel.exe --version", version, MB_ICONINFORMATION, 0},
      {L"tovrel.exe --bogus", L"tovrel: unknown option '--bogus'\n\n" + usage, MB_ICONWARNING, 2},
      {L"tovrel.exe \"two words\"", L"tovrel: unexpected argument 'two words'\n\n" + usage,
       MB_ICONWARNING, 2},
      {L"tovrel.exe /x", L"tovrel: unexpected argument '/x'\n\n" + usage, MB_ICONWARNING, 2},
  };
  for (const auto& row : rows) {
    const std::optional<CommandLineBox> box = CommandLineAnswer(row.commandLine);
    // Must stop the test here, since the next lines dereference the box.
    ASSERT_TRUE(box.has_value()) << row.commandLine;
    EXPECT_EQ(box->text, row.text);
    EXPECT_EQ(box->icon, row.icon);
    EXPECT_EQ(box->exitCode, row.exitCode);
  }
}

TEST(CommandLineBox, APlainStartGetsNone) {
  // Spaces after the closing quote, as in the last line, don't count as an argument.
  for (const wchar_t* commandLine : {L"tovrel.exe", L"\"C:\\Program Files\\Tovrel\\tovrel.exe\"",
                                     L"\"C:\\Tovrel\\tovrel.exe\"  "})
    EXPECT_FALSE(CommandLineAnswer(commandLine).has_value()) << commandLine;
}

// The table takes its expected text from UsageText itself, so only this test notices when the
// switch drops out of it.
TEST(CommandLineBox, TheUsageNamesTheWindowsHelpSwitch) {
  EXPECT_NE(UsageText().find("/?, -h, --help"), std::string::npos);
}

}  // namespace
}  // namespace tovrel
