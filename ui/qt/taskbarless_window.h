#pragma once
// The settings dialog and the error boxes have no taskbar, pager or window
// switcher entry, as the main window has none: the window manager is told so
// before each showing. A
// window without a taskbar entry that gets minimised (some window managers offer
// the button whatever the hints say) could not be brought back, and a modal one
// would block the program: a minimise of it is undone at once.

class QWidget;

namespace tovrel {

/// Keeps `window` out of the taskbar and out of the minimised state for as long
/// as it lives.
void KeepOutOfTaskbar(QWidget* window);

/// Brings a minimised window back in its normal state and activates it. A
/// window that the window manager took away with another virtual desktop is left
/// to come back with it.
void RestoreIfMinimised(QWidget* window);

}  // namespace tovrel
