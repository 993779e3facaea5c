#pragma once
// What Qt leaves out for a tool window on X11: the window manager's states that
// keep it out of the taskbar and the pager.

class QWidget;

namespace tovrel {

/// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to the window's
/// _NET_WM_STATE, keeping what is there. Call it before every showing: the window
/// manager drops the property whenever it withdraws the window, and Qt merges its
/// own states into what it finds before mapping. Does nothing off X11.
void SkipTaskbarAndPager(QWidget* window);

}  // namespace tovrel
