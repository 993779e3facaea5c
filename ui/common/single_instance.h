#pragma once
// One Tovrel per user session. A start first claims a name that only one
// process of the session can hold (a name on the session bus, a lock file, a
// named mutex); the system frees it when the holder ends, killed or not. A
// start that finds it taken asks the holder to show its window, as a press on
// its icon would, and ends. The platforms give the means; the order of the
// steps and the names are the same on both.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tovrel {

/// The program's id: its desktop entry's and its name on the session bus.
inline constexpr char kAppId[] = "org.tovrel.Tovrel";
/// The object on the bus that answers a second start.
inline constexpr char kAppObjectPath[] = "/org/tovrel/Tovrel";

/// Times a start asks a holder that does not answer (it may be starting, or
/// ending), with a pause between: kClaimTries * kClaimPauseMs in all.
inline constexpr int kClaimTries = 50;
inline constexpr int kClaimPauseMs = 200;

/// What a claim of the session's name found.
enum class Claim {
  kOurs,         ///< this process holds it now
  kTaken,        ///< another process holds it
  kUnavailable,  ///< no means here (no session bus, no folder for the lock)
};

/// The platform's steps of a start.
struct InstanceMeans {
  std::function<Claim()> claim;
  /// Asks the holder to show its window; true once it has said it did.
  std::function<bool()> askToShow;
  /// Waits kClaimPauseMs before the next try.
  std::function<void()> pause;
};

/// What a start is to do.
enum class InstanceStart {
  kFirst,        ///< it holds the name: run
  kShownThere,   ///< another Tovrel showed its window: end with 0
  kUnavailable,  ///< no means to tell: run (or try other means)
  kNoAnswer,     ///< the name stays taken and its holder never answered: run beside it
};

/// Claims the name, or asks its holder to show the window; a holder that does
/// not answer is tried again, up to `tries` times, as it may end meanwhile.
InstanceStart StartInstance(const InstanceMeans& means, int tries = kClaimTries);

/// The stem of the lock file and the local socket of a session without a
/// bus: the id, the user and the display, the display's screen number left
/// out and every character but a letter, a digit, "-" and "_" made "_":
///   (1000, ":0")          -> "org.tovrel.Tovrel-1000-_0"
///   (1000, ":0.1")        -> "org.tovrel.Tovrel-1000-_0"
///   (0, "localhost:10.0") -> "org.tovrel.Tovrel-0-localhost_10"
///   (1000, "wayland-0")   -> "org.tovrel.Tovrel-1000-wayland-0"
///   (1000, "")            -> "org.tovrel.Tovrel-1000-"
std::string LocalInstanceName(std::uint32_t user, std::string_view display);

/// The display a session's programs share: the Wayland one where there is one
/// (the X display of a Wayland session is XWayland's), else the X display.
std::string_view SessionDisplay(std::string_view waylandDisplay, std::string_view x11Display);

/// The name of the named mutex on Windows: in the session's own namespace,
/// and the user's, as another user may run programs in the same session:
///   "S-1-5-21-1-2-3-1001" -> "Local\org.tovrel.Tovrel-S-1-5-21-1-2-3-1001"
///   ""                    -> "Local\org.tovrel.Tovrel"
std::string MutexName(std::string_view userSid);

}  // namespace tovrel
