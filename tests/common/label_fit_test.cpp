/*
 * Checks how a dialog makes room for captions wider than its layout planned. Each item is a
 * rectangle, with the width its text needs if it is a label, and FitLabels returns the new form
 * width and the moved rectangles in the same order. FitDialog applies this to one dialog, first
 * with exact results and then with rules tested over a range of widths.
 */
#include "ui/common/label_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tovrel {

// GoogleTest finds this by argument-dependent lookup, which does not search an unnamed namespace,
// so it stands outside the one below.
void PrintTo(const FittedLayout& fitted, std::ostream* out) {
  *out << fitted.formWidth << " wide:";
  for (const Rect& r : fitted.places)
    *out << " " << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

// The settings dialog's layout at 96 dpi, 240 wide: the two labels of the
// number fields, their fields, the currency's label and field, and OK.
constexpr Rect kLabel1{5, 15, 175, 13};
constexpr Rect kEdit1{185, 10, 46, 21};
constexpr Rect kLabel3{5, 40, 169, 13};
constexpr Rect kEdit2{185, 35, 46, 21};
constexpr Rect kLabel2{5, 70, 30, 13};
constexpr Rect kEdit3{40, 65, 46, 21};
constexpr Rect kButton1{160, 65, 75, 25};

// The order of the items is the index order the overlap test relies on: p[0] is Label1 and p[6] is
// OK.
FittedLayout FitDialog(int label1, int label3, int label2) {
  return FitLabels(240, {{kLabel1, label1},
                         {kEdit1},
                         {kLabel3, label3},
                         {kEdit2},
                         {kLabel2, label2},
                         {kEdit3},
                         {kButton1}});
}

Rect Moved(Rect r, int by) {
  r.left += by;
  return r;
}
Rect Widened(Rect r, int to) {
  r.width = to;
  return r;
}

// In the second case Label1 ends at 5 + 204 = 209 and needs a gap of 5, so both fields go to 214.
// They end at 260, which with a margin of 5 makes the form 265 wide.
TEST(LabelFit, TheDialogInFacesOfItsOwnWidthsOrWider) {
  const struct {
    const char* name;
    int label1, label3, label2;
    FittedLayout fitted;
  } cases[] = {
      {"captions that fit change nothing",
       175,
       160,
       30,
       {240, {kLabel1, kEdit1, kLabel3, kEdit2, kLabel2, kEdit3, kButton1}}},
      {"the header's example: the fields' column follows the wider label, OK the right edge",
       204,
       190,
       33,
       {265,
        {Widened(kLabel1, 204), Moved(kEdit1, 29), Widened(kLabel3, 190), Moved(kEdit2, 29),
         Widened(kLabel2, 33), Moved(kEdit3, 3), Moved(kButton1, 25)}}},
      {"Label3 the wider: both fields go as far as it needs",
       180,
       199,
       30,
       {260,
        {Widened(kLabel1, 180), Moved(kEdit1, 24), Widened(kLabel3, 199), Moved(kEdit2, 24),
         kLabel2, kEdit3, Moved(kButton1, 20)}}},
      {"only the currency's label: its field moves, the dialog keeps its width",
       175,
       169,
       41,
       {240,
        {kLabel1, kEdit1, kLabel3, kEdit2, Widened(kLabel2, 41), Moved(kEdit3, 11), kButton1}}},
      {"a currency label so wide that its field pushes OK, and the dialog with it",
       175,
       169,
       130,
       {271,
        {kLabel1, Moved(kEdit1, 31), kLabel3, Moved(kEdit2, 31), Widened(kLabel2, 130),
         Moved(kEdit3, 100), Moved(kButton1, 31)}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitDialog(c.label1, c.label3, c.label2), c.fitted) << c.name;
}

TEST(LabelFit, NoCaptionOverlapsAControlBesideIt) {
  for (int wider = 0; wider <= 120; wider += 7) {
    const FittedLayout fitted = FitDialog(175 + wider, 169 + wider / 2, 30 + wider / 3);
    const auto& p = fitted.places;
    EXPECT_LE(p[0].Right(), p[1].left - 5) << wider;
    EXPECT_LE(p[2].Right(), p[3].left - 5) << wider;
    EXPECT_EQ(p[1].left, p[3].left) << wider;
    EXPECT_LE(p[4].Right(), p[5].left - 5) << wider;
    EXPECT_LE(p[5].Right(), p[6].left) << wider;
    for (const Rect& r : p) EXPECT_LE(r.Right(), fitted.formWidth) << wider;
    // OK keeps its distance from the right edge; the fields keep theirs or
    // come as near as the layout's narrowest margin.
    EXPECT_EQ(fitted.formWidth - p[6].Right(), 5) << wider;
    // The layout leaves 240 - 231 = 9 to the right of the fields and 240 - 235 = 5 to the right of
    // OK, hence the two bounds.
    EXPECT_GE(fitted.formWidth - p[1].Right(), 5) << wider;
    EXPECT_LE(fitted.formWidth - p[1].Right(), 9) << wider;
  }
}

TEST(LabelFit, ALabelWithNothingBesideItKeepsTheNarrowestMargin) {
  // Margins 35 and 5: the label may reach 95, and the form grows past that;
  // the field below, centred, stays.
  const FittedLayout fitted = FitLabels(100, {{{5, 5, 60, 13}, 98}, {{5, 30, 90, 20}}});
  // The label ends at 5 + 98 = 103 and the margin of 5 makes 108. At 90 it ends exactly at 95, so
  // the form need not grow.
  EXPECT_EQ(fitted, (FittedLayout{108, {{5, 5, 98, 13}, {5, 30, 90, 20}}}));
  EXPECT_EQ(FitLabels(100, {{{5, 5, 60, 13}, 90}, {{5, 30, 90, 20}}}).formWidth, 100);
}

}  // namespace
}  // namespace tovrel
