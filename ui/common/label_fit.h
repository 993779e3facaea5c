#pragma once
// A form's layout with its labels as wide as their captions need, for a face
// wider than the one the layout was drawn for: a caption is never cut, and
// everything else keeps its layout place as far as it can.
//   A control beside a label (in its rows) and right of it stays the layout's
//   narrowest gap between neighbours right of the label's end, moving right
//   only as far as that needs; a moved control pushes those beside and right
//   of it alike. Controls that share a left edge in the layout (a column) keep
//   sharing it.
//   The form widens as far as its narrowest margin beside every control needs;
//   the controls in its right half then keep their distance from its right
//   edge, and the rest stay where they are.
//   Settings dialog, 240 wide, gaps and margins of 5 at the narrowest: Label1
//   (5,15 175x13) needing 204 and Label3 (5,40 169x13) needing 190 move the
//   fields' column from 185 to 214 and OK from 160 to 185, and the dialog is
//   265 wide; "Mena:" needing 33 moves its field from 40 to 43.
// All lengths are in the same pixels: the layout's scaled to the screen's.

#include <vector>

#include "ui/common/corner_placement.h"

namespace tovrel {

/// A control of the layout: its place, and for a label the width its caption
/// needs (0 for other controls).
struct LaidOut {
  Rect place;
  int captionWidth = 0;
};

struct FittedLayout {
  int formWidth = 0;
  std::vector<Rect> places;  ///< in the order of the controls given
  bool operator==(const FittedLayout&) const = default;
};

/// The layout of a form `formWidth` wide with every label widened to its caption.
FittedLayout FitLabels(int formWidth, const std::vector<LaidOut>& controls);

}  // namespace tovrel
