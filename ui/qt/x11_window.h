#pragma once
// X11 for the main window: the window places itself and cuts out its white
// pixels, for the pointer too, which a Wayland client may not do fully; whether
// a compositor draws the windows; and the window manager's states that Qt leaves
// out, which keep every window of the program out of the taskbar, the pager and
// the window switcher (Alt+Tab).

#include <QMargins>
#include <QRect>
#include <optional>

class QPoint;
class QRegion;
class QWidget;

namespace tovrel {

/// Before the application object exists: on a Wayland session that also offers
/// X11 (XWayland, DISPLAY set), chooses the platform that gives the windows
/// most. Under a compositor that offers KDE's plasma-shell protocol (KWin),
/// Qt's Wayland platform: there the windows place themselves and stay out of
/// the taskbar through the protocol, and a press on white reaches Wayland
/// windows beneath as well as X ones (through XWayland only X ones); X11
/// stays the fallback should Qt's Wayland platform be missing. Elsewhere
/// (GNOME), X11, where alone a window can place itself. A platform chosen by
/// the user (QT_QPA_PLATFORM, or -platform among the arguments) stays.
///   WAYLAND_DISPLAY=wayland-0 DISPLAY=:0, KWin  -> QT_QPA_PLATFORM=wayland;xcb
///   WAYLAND_DISPLAY=wayland-0 DISPLAY=:0, other -> QT_QPA_PLATFORM=xcb
///   WAYLAND_DISPLAY=wayland-0, no DISPLAY       -> unchanged: Qt's Wayland platform
void ChoosePlatform(int argc, char** argv);

/// True on XWayland: the X server of a Wayland session, whose compositor draws
/// every X window.
bool OnXWayland();

/// True when a compositor draws the windows, so that a window's alpha channel
/// shows what lies beneath: always on Qt's Wayland platform and under XWayland,
/// and on an X server where a compositing manager owns _NET_WM_CM_S<screen>.
/// False on the offscreen platform.
bool CompositorRuns();

/// True on Qt's X11 platform, where the shapes below are the X server's.
bool OnX11();

/// Sets the X window's bounding shape to `devicePixels`: the window is drawn
/// only there. The region is in the X server's pixels, which Qt scales its own
/// to (two to a layout pixel at 200 %), so it is sent as it is, not through
/// QWidget::setMask, which Qt would scale again. An empty region gives back the
/// whole window. Does nothing off X11.
void SetBoundingShape(QWidget* window, const QRegion& devicePixels);

/// Sets the X window's input shape to `devicePixels` (the X server's pixels, as
/// above): a mouse event outside it goes to the window beneath. The bounding
/// shape also applies to input in the X server, but a compositor that is also
/// the window manager (KWin and Mutter on Wayland, for their X clients) reads
/// the input kind. An empty region gives back the whole window. Does nothing off X11.
void SetInputShape(QWidget* window, const QRegion& devicePixels);

/// Moves the X window's top-left corner to `devicePixels` of the root window
/// (the X server's pixels), past Qt's rounding of layout positions. Does
/// nothing off X11.
void MoveInDevicePixels(QWidget* window, QPoint devicePixels);

/// On Qt's Wayland platform with XWayland beside it (DISPLAY set): the free
/// area of the screens as the compositor tells its X clients, _NET_WORKAREA of
/// XWayland's root window, in layout pixels. KWin keeps it up to date with the
/// Wayland panels of Plasma too (a 44 px panel at the bottom of 1024 x 768:
/// 0, 0, 1024 x 724); Qt's Wayland platform learns no such area. XWayland's
/// pixels are the layout's, or device pixels where KWin lets X programs scale
/// themselves: its root window's width against the screens' says which. None
/// elsewhere, or where the compositor sets no work area.
std::optional<QRect> XWaylandWorkArea();

/// On Qt's Wayland platform with XWayland beside it: the frame that the
/// compositor draws around a dialog (title bar and borders), in layout pixels.
/// Qt learns nothing of a frame the compositor draws, and KWin places a window
/// by its frame's corner. KWin gives its X dialogs the same frame and tells
/// them its size, but only once they are mapped (KWin 5.27 leaves
/// _NET_REQUEST_FRAME_EXTENTS unanswered): an X dialog is mapped for the look,
/// fully transparent, never focused and out of the taskbar, and destroyed
/// again, about 20 ms in all. None elsewhere, or without an answer in 0.5 s.
std::optional<QMargins> XWaylandDialogFrame();

/// Adds _NET_WM_STATE_SKIP_TASKBAR, _NET_WM_STATE_SKIP_PAGER and KWin's
/// _KDE_NET_WM_STATE_SKIP_SWITCHER to the window's _NET_WM_STATE, keeping what is
/// there. Mutter (GNOME) ignores skip-taskbar on a dialog that has no managed
/// parent window and then lists it in Alt+Tab, the overview and the dash; there a
/// dialog is given the utility window type, which Mutter always keeps out of
/// them. Call it before every showing: the window manager drops the property
/// whenever it withdraws the window, and Qt merges its own states into what it
/// finds before mapping. Does nothing off X11.
void SkipTaskbarPagerAndSwitcher(QWidget* window);

/// Keeps the window above other windows, or no longer: in its _NET_WM_STATE for
/// the next mapping, and through the window manager while it is shown. Call it
/// before every showing too, as the window manager drops the property whenever
/// it withdraws the window. Does nothing off X11.
void SetKeepAbove(QWidget* window, bool above);

/// True when the window manager has the window on a virtual desktop other than
/// the one shown, where some window managers report it as minimised. False off
/// X11, and for a window on every desktop or a manager without desktops.
bool OnAnotherDesktop(QWidget* window);

}  // namespace tovrel
