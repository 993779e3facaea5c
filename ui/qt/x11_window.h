#pragma once
// X11 for the main window: the window places itself and cuts out its white
// pixels, which a Wayland client may not do; and the window manager's states
// that Qt leaves out, which keep every window of the program out of the
// taskbar, the pager and the window switcher (Alt+Tab).

class QWidget;

namespace tovrel {

/// Before the application object exists: on a Wayland session that also offers
/// X11 (XWayland, DISPLAY set), asks Qt for its X11 platform. A platform chosen
/// by the user (QT_QPA_PLATFORM, or -platform among the arguments) stays.
///   WAYLAND_DISPLAY=wayland-0 DISPLAY=:0  -> QT_QPA_PLATFORM=xcb
///   WAYLAND_DISPLAY=wayland-0, no DISPLAY -> unchanged: Qt's Wayland platform
void PreferX11(int argc, char** argv);

/// Adds _NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER and KWin's
/// _KDE_NET_WM_STATE_SKIP_SWITCHER to the window's _NET_WM_STATE, keeping what is
/// there. Mutter (GNOME) ignores skip-taskbar on a dialog that has no managed
/// parent window and then lists it in Alt+Tab, the overview and the dash; there a
/// dialog is given the utility window type, which Mutter always keeps out of
/// them. Call it before every showing: the window manager drops the property
/// whenever it withdraws the window, and Qt merges its own states into what it
/// finds before mapping. Does nothing off X11.
void SkipTaskbarPagerAndSwitcher(QWidget* window);

/// True when the window manager has the window on a virtual desktop other than
/// the one shown, where some window managers report it as minimised. False off
/// X11, and for a window on every desktop or a manager without desktops.
bool OnAnotherDesktop(QWidget* window);

}  // namespace tovrel
