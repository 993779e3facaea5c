/*
 * Splits the raw command line by the system's own quoting rules, lets the shared parser judge the
 * arguments, and wraps its answer in a box's text, icon and exit code for the caller to show.
 */
#include "ui/win32/command_line_box.h"

#include <shellapi.h>  // CommandLineToArgvW

#include <vector>

#include "core/win32_text.h"
#include "ui/common/command_line.h"

namespace tovrel {

std::optional<CommandLineBox> CommandLineAnswer(std::wstring_view commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  const std::wstring line(commandLine);
  // A failed split leaves the list empty, so the parser sees a start without arguments. The
  // strings are copied before LocalFree, which releases them together with the pointer array.
  if (LPWSTR* split = CommandLineToArgvW(line.c_str(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(split[i]));
    LocalFree(split);
  }
  const CommandLine parsed = ParseCommandLine(arguments);
  switch (parsed.action) {
    case CommandAction::kRun:
      return std::nullopt;
    case CommandAction::kHelp:
      return CommandLineBox{WideFromUtf8(UsageText()), MB_ICONINFORMATION, 0};
    case CommandAction::kVersion:
      return CommandLineBox{WideFromUtf8(VersionText()), MB_ICONINFORMATION, 0};
    case CommandAction::kUsageError:
      return CommandLineBox{WideFromUtf8(UsageErrorText(parsed) + "\n\n" + UsageText()),
                            MB_ICONWARNING, kUsageErrorExitCode};
  }
  return std::nullopt;
}

}  // namespace tovrel
