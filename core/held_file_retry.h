#pragma once
// How long a save waits for another program to let go of the settings file.
// Search indexers, virus scanners and sync clients open a file for a moment
// after it changes; a replace over it fails while they hold it.

#include <array>

namespace tovrel {

/// The waits between the attempts, in milliseconds: half a second in all.
inline constexpr std::array<int, 7> kHeldFileRetryDelaysMs = {10, 20, 40, 80, 100, 100, 150};

/// Whether a Windows error code is what another program holding the file
/// causes: 5 (access denied: a replace over a file that is open), 32 (sharing
/// violation), 33 (lock violation).
bool IsHeldFileError(int error);

/// The wait before the next attempt once attempt `attempt` (0 the first) has
/// failed with `error`, or -1 when that error is final: not worth retrying, or
/// the waits are used up.
int HeldFileRetryDelayMs(int error, int attempt);

}  // namespace tovrel
