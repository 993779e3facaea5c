#include "ui/common/label_fit.h"

#include <algorithm>
#include <cstddef>

namespace tovrel {
namespace {

// b lies beside a, in a row of a's, and right of its layout place.
bool BesideAndRight(const Rect& a, const Rect& b) {
  return b.top < a.Bottom() && a.top < b.Bottom() && b.left >= a.Right();
}

}  // namespace

FittedLayout FitLabels(int formWidth, const std::vector<LaidOut>& controls) {
  const std::size_t n = controls.size();
  std::vector<int> width(n);
  int gap = -1;
  int margin = formWidth;
  for (std::size_t a = 0; a < n; ++a) {
    const Rect& place = controls[a].place;
    width[a] = std::max(place.width, controls[a].captionWidth);
    margin = std::min(margin, formWidth - place.Right());
    for (std::size_t b = 0; b < n; ++b) {
      if (a != b && BesideAndRight(place, controls[b].place))
        gap = gap < 0 ? controls[b].place.left - place.Right()
                      : std::min(gap, controls[b].place.left - place.Right());
    }
  }
  gap = std::max(gap, 0);
  margin = std::max(margin, 0);

  // The pushes and the columns, until nothing moves further. A push goes only
  // rightwards and a column only joins equal left edges, so this ends.
  std::vector<int> shift(n, 0);
  const auto settle = [&] {
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
          const Rect& pa = controls[a].place;
          const Rect& pb = controls[b].place;
          int least = 0;
          if (a != b && BesideAndRight(pa, pb))
            least = pa.left + shift[a] + width[a] + gap - pb.left;
          if (pa.left == pb.left) least = std::max(least, shift[a]);
          if (shift[b] < least) {
            shift[b] = least;
            moved = true;
          }
        }
      }
    }
  };
  const auto growth = [&] {
    int most = 0;
    for (std::size_t i = 0; i < n; ++i)
      most = std::max(most, controls[i].place.left + shift[i] + width[i] + margin - formWidth);
    return most;
  };
  settle();
  // The right half, but for labels that grew, moves with the right edge; what
  // it pushes may widen the form once more.
  if (const int edge = growth(); edge > 0) {
    for (std::size_t i = 0; i < n; ++i) {
      const Rect& p = controls[i].place;
      if (width[i] == p.width && 2 * p.left + p.width > formWidth)
        shift[i] = std::max(shift[i], edge);
    }
    settle();
  }

  FittedLayout fitted{formWidth + growth(), {}};
  for (std::size_t i = 0; i < n; ++i) {
    const Rect& p = controls[i].place;
    fitted.places.push_back({p.left + shift[i], p.top, width[i], p.height});
  }
  return fitted;
}

}  // namespace tovrel
