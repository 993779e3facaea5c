#pragma once
// KDE's plasma-shell protocol on Qt's Wayland platform. A Wayland client may
// neither place its windows nor keep them out of the taskbar; KWin lets it do
// both through the protocol: a window is placed where move() puts it, in the
// screen's coordinates, and left out of the taskbar and the window switcher.

class QWidget;

namespace tovrel {

/// For as long as `window` lives: on Qt's Wayland platform, when the compositor
/// offers org_kde_plasma_shell, gives each of the window's surfaces its
/// position and the skip-taskbar and skip-switcher flags. Qt makes a new
/// surface each time a hidden window is shown again; each gets them anew. Does
/// nothing on other platforms, on compositors without the protocol, and in a
/// build without libwayland-client or the protocol's description.
void UsePlasmaShell(QWidget* window);

/// Before the application object exists: whether the Wayland compositor of
/// WAYLAND_DISPLAY offers org_kde_plasma_shell (KWin does), asked on a
/// connection of its own that is closed again. False without WAYLAND_DISPLAY,
/// when no compositor answers, and in a build without the protocol.
bool CompositorOffersPlasmaShell();

}  // namespace tovrel
