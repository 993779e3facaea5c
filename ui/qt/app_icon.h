#pragma once
// The application icon, the one in the tray among its uses: drawn at each size
// of a desktop's icon theme, so that a host that asks for 44 pixels on a panel
// at 200 % (a StatusNotifier host, or the XEmbed tray, whose icon window Qt
// draws at the screen's device pixel ratio) gets it sharp, not blown up from 32.

#include <QIcon>

namespace tovrel {

/// The sizes it is drawn at, in pixels: those of the icon theme up to 64, the
/// most a panel asks for (Qt hands a StatusNotifier host none larger, and
/// every size to the window manager as the windows' icon, _NET_WM_ICON).
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64};

/// The icon with an image of each of kIconSizes, read when first asked for.
QIcon ApplicationIcon();

}  // namespace tovrel
