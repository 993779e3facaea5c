#pragma once
// What the program says on the console before the application object exists:
// the answers to its own command line, and that there is no display to start
// on, in one line instead of Qt's text and abort.

#include <optional>

namespace tovrel {

/// --help and --version print their text on standard output and give 0; an
/// unknown option or argument prints the usage on standard error and gives 2.
/// Nullopt when the program is to start; Qt's own options (-platform, -style,
/// -session) pass.
std::optional<int> AnswerCommandLine(int argc, char** argv);

/// Whether the platform Qt will take can reach its display: an X server that
/// answers, or a Wayland compositor's socket that takes a connection. A
/// platform chosen by QT_QPA_PLATFORM or -platform that needs no display
/// (offscreen, minimal, vnc) counts as reachable.
///   DISPLAY=:0 with an X server                         -> true
///   no DISPLAY, no WAYLAND_DISPLAY                      -> false
///   QT_QPA_PLATFORM=offscreen, no display at all        -> true
///   QT_QPA_PLATFORM=xcb, WAYLAND_DISPLAY only           -> false
bool GraphicalSessionReachable(int argc, char** argv);

}  // namespace tovrel
