#include "ui/qt/console_answers.h"

#include <sys/socket.h>  // socket, connect
#include <sys/un.h>      // sockaddr_un
#include <unistd.h>      // close
#include <xcb/xcb.h>

#include <algorithm>  // min
#include <cstdio>     // fputs
#include <cstdlib>    // getenv
#include <cstring>    // strcmp
#include <string>
#include <string_view>
#include <vector>

#include "ui/common/command_line.h"

namespace tovrel {
namespace {

// The options that QGuiApplication, QApplication and Qt's X11 and Wayland
// platforms read from the command line.
constexpr ToolkitOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},
    {"qwindowicon", true},     {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
    {"testability", false},
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool XServerAnswers() {
  if (Environment("DISPLAY").empty()) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// The compositor's socket: WAYLAND_DISPLAY, a name in XDG_RUNTIME_DIR or an
// absolute path, "wayland-0" where Qt's Wayland platform is asked for by name.
bool CompositorAnswers(bool askedFor) {
  std::string name = Environment("WAYLAND_DISPLAY");
  if (name.empty()) {
    if (!askedFor) return false;
    name = "wayland-0";
  }
  if (name[0] != '/') {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    name = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() >= sizeof address.sun_path) return false;
  name.copy(address.sun_path, name.size());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool answers =
      ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return answers;
}

std::string ChosenPlatform(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return argv[i + 1];
  }
  return Environment("QT_QPA_PLATFORM");
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  const CommandLine parsed =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), kQtOptions);
  switch (parsed.action) {
    case CommandAction::kRun:
      return std::nullopt;
    case CommandAction::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case CommandAction::kVersion:
      std::fputs((VersionText() + "\n").c_str(), stdout);
      return 0;
    case CommandAction::kUsageError:
      std::fputs((UsageErrorText(parsed) + "\n" + UsageText()).c_str(), stderr);
      return kUsageErrorExitCode;
  }
  return std::nullopt;
}

bool GraphicalSessionReachable(int argc, char** argv) {
  const std::string platforms = ChosenPlatform(argc, argv);
  if (platforms.empty()) return XServerAnswers() || CompositorAnswers(false);
  // A list such as "wayland;xcb", each with options after a colon: Qt tries them in turn.
  std::string_view rest = platforms;
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(';'));
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") {
      if (XServerAnswers()) return true;
    } else if (name.starts_with("wayland")) {
      if (CompositorAnswers(true)) return true;
    } else if (!name.empty()) {
      return true;  // a platform of its own kind: Qt's to judge
    }
  }
  return false;
}

}  // namespace tovrel
