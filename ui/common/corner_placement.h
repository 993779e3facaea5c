#pragma once
// Where the main window and the settings dialog open: against the bottom-right
// corner of the primary screen, by their outer edges (frame included); and
// where the main window goes when that screen changes under it.

namespace tovrel {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }   ///< the first column right of the rectangle
  int Bottom() const { return top + height; }  ///< the first row below the rectangle
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

/// The main window: against the right edge, its bottom 30 pixels above the screen's.
inline constexpr int kMainWindowRightGap = 0;
inline constexpr int kMainWindowBottomGap = 30;
/// The settings dialog: 30 pixels from the right edge, its bottom 60 above the screen's.
inline constexpr int kDialogRightGap = 30;
inline constexpr int kDialogBottomGap = 60;

/// The top-left corner for a window of outer size width x height: its right edge
/// rightGap pixels from the primary screen's right edge and its bottom edge
/// bottomGap pixels above the screen's bottom, counted from the screen's own
/// origin (the primary screen need not start at 0, 0). Then it moves up just as
/// far as needed to keep its bottom edge inside the screen's available area, the
/// part that no panel covers; a panel of bottomGap pixels or less changes nothing.
///   screen 1024x768 at 0,0, nothing covered, 173x262, gaps 0/30  -> 851, 476
///   the same with a 48-pixel bottom panel                        -> 851, 458
///   screen 1920x1080 at 1280,0, 173x262, gaps 0/30               -> 3027, 788
Point CornerPosition(const Rect& screen, const Rect& available, int width, int height, int rightGap,
                     int bottomGap);

/// After the primary screen changed (its size, its available area, or another
/// screen became primary): a window placed at the corner stays where it is
/// while it lies wholly inside the available area, and goes to the corner of
/// the screen as it is now otherwise, out of reach as it may be.
///   window 851,476 173x262, screen 1024x768 shrunk to 800x600  -> 627, 308
///   window 851,476 173x262, screen 1024x768 grown to 1280x1024 -> 851, 476
Point PositionAfterScreenChange(const Rect& window, const Rect& screen, const Rect& available,
                                int rightGap, int bottomGap);

}  // namespace tovrel
