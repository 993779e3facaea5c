#pragma once
// The program's own command line: help and version, which answer without
// starting the program (nor needing a display), and a usage error for anything
// else it does not know. Options of the toolkit's own (Qt's -platform, -style)
// pass through to the toolkit.
//   {}                         -> run
//   {"--help"} {"-h"} {"/?"}   -> help
//   {"--version"}              -> version
//   {"--bogus"} {"extra"}      -> usage error, naming "--bogus" or "extra"
//   {"-platform", "xcb"}       -> run, where "platform" is a toolkit option with a value
//   {"--", "-h"}               -> usage error naming "-h": nothing follows "--"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

enum class CommandAction { kRun, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::string wrong;  ///< the argument that made the usage error
};

/// An option of the toolkit's, named without its dashes; it may be given with
/// one or two dashes, and a value either as the next argument or after "=".
struct ToolkitOption {
  std::string_view name;
  bool takesValue;
};

/// Reads the arguments after the program's name; the first answer wins
/// ("--help --bogus" is help, "--bogus --help" a usage error).
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const ToolkitOption> toolkitOptions = {});

/// The name and version: "Tovrel 1.0.0".
std::string VersionText();

/// What the program does and its options, lines ended by "\n".
std::string UsageText();

/// The usage error's first line: "tovrel: unknown option '--bogus'".
std::string UsageErrorText(const CommandLine& commandLine);

/// Said on standard error when there is no display to show the program on.
inline constexpr char kNoGraphicalSession[] =
    "tovrel: no graphical session: start it from a desktop";

/// The exit codes of the answers: a usage error ends with 2, no display with 1.
inline constexpr int kUsageErrorExitCode = 2;
inline constexpr int kNoGraphicalSessionExitCode = 1;

}  // namespace tovrel
