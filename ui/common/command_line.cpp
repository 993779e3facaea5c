/*
 * Sorts the arguments in one pass from left to right, where the first answer returns at once, and
 * words the help, version and usage-error texts. Toolkit options are looked up by name in the
 * caller's table and skipped, with nothing of them kept in the result.
 */
#include "ui/common/command_line.h"

#include <algorithm>  // find_if

namespace tovrel {
namespace {

// "-platform" and "--platform" alike; "" for what is no dashed option.
std::string_view WithoutDashes(std::string_view argument) {
  // A lone "-" gives "" too, which the parser refuses; "---x" loses two dashes and keeps the
  // third.
  if (argument.size() < 2 || argument[0] != '-') return {};
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  return argument;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const ToolkitOption> toolkitOptions) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h" || argument == "/?")
      return {CommandAction::kHelp, {}};
    if (argument == "--version") return {CommandAction::kVersion, {}};
    if (argument == "--") {
      // The argument after "--" is named even if it is "--help"; a trailing "--" means run.
      if (i + 1 < arguments.size()) return {CommandAction::kUsageError, arguments[i + 1]};
      break;
    }
    const std::string_view option = WithoutDashes(argument);
    // Without "=", find gives npos and substr keeps the whole option, so equal sizes of name and
    // option mean that no value was attached.
    const std::string_view name = option.substr(0, option.find('='));
    const auto toolkit = std::find_if(toolkitOptions.begin(), toolkitOptions.end(),
                                      [name](const ToolkitOption& o) { return o.name == name; });
    // An option that takes no value is refused with one: "-x=1" has a name of 1 character and an
    // option of 3.
    if (option.empty() || toolkit == toolkitOptions.end() ||
        (!toolkit->takesValue && name.size() != option.size()))
      return {CommandAction::kUsageError, argument};
    // A value of its own, unless given after "="; a missing one is the toolkit's to report.
    if (toolkit->takesValue && name.size() == option.size()) ++i;
  }
  return {};
}

std::string VersionText() {
  return "Tovrel " TOVREL_VERSION;
}

std::string UsageText() {
  return
#ifdef _WIN32
      "Usage: tovrel.exe [/? | --help | --version]\n"
#else
      "Usage: tovrel [--help | --version]\n"
#endif
      "Shows in the notification area how much electric energy the appliances\n"
      "have used since the system started, and what it cost. A click on the\n"
      "tray icon shows the meter; its settings take the power in watts, the\n"
      "price of a kilowatt-hour and the currency.\n"
      "\n"
#ifdef _WIN32
      "  /?, -h, --help  show this help and exit\n"
      "  --version       show the name and version and exit\n";
#else
      "  -h, --help  show this help and exit\n"
      "  --version   show the name and version and exit\n";
#endif
}

std::string UsageErrorText(const CommandLine& commandLine) {
  const bool option = commandLine.wrong.size() > 1 && commandLine.wrong[0] == '-';
  return std::string("tovrel: ") + (option ? "unknown option '" : "unexpected argument '") +
         commandLine.wrong + "'";
}

}  // namespace tovrel
