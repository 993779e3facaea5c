#include "ui/common/corner_placement.h"

#include <algorithm>

namespace tovrel {

Point CornerPosition(const Rect& screen, const Rect& available, int width, int height, int rightGap,
                     int bottomGap) {
  const int x = screen.left + screen.width - width - rightGap;
  const int y = screen.top + screen.height - height - bottomGap;
  return {x, std::min(y, available.Bottom() - height)};
}

}  // namespace tovrel
