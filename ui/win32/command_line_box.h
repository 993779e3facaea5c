#pragma once
// The command line's answers on Windows, where a program without a console
// answers in a message box: the usage for /?, -h and --help, the name and
// version for --version, and the usage after the unknown argument, which ends
// the program with 2. Any other start goes on as ever.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovrel {

struct CommandLineBox {
  std::wstring text;
  UINT icon;  ///< MB_ICONINFORMATION, or MB_ICONWARNING for a usage error
  int exitCode;
};

/// The box that answers the whole command line as GetCommandLineW gives it
/// (the program's path first); nullopt when the program is to start.
std::optional<CommandLineBox> CommandLineAnswer(std::wstring_view commandLine);

}  // namespace tovrel
