#pragma once
// The layouts name only a font's family and size (and the displays' bold):
// every other attribute would come from the desktop's font, and a desktop
// font set wide or bold (qt6ct's font settings) widens the captions until
// they are cut in their fixed places ("Nastavenia" became "lastaveni"). The
// windows' fonts therefore take nothing from the desktop's font.

#include <QList>
#include <QStringList>  // a QList<QString>, which cannot be declared ahead

class QLabel;
class QWidget;

namespace tovrel {

/// Lets the layout's face, "MS Sans Serif", which is seldom installed, be
/// found as a face with its widths where there is one (fonts-urw-base35 brings one).
void SubstituteLayoutFace();

/// Fixes every attribute of `window`'s font that its layout leaves open to the
/// plain face: normal weight, no stretch, no italic, no style name, no extra
/// spacing, no underline; its children inherit it.
void PinLayoutFont(QWidget* window);

/// Makes `widget`'s font smaller by whole points, down to `leastPoints`, until
/// each of `longest` fits into `room` pixels; a face wider than the layout's needs it.
void FitFont(QWidget* widget, const QStringList& longest, int room, int leastPoints);

/// The width `label` needs to show its whole caption in its own font: the
/// text's advance, or its ink where a glyph reaches beyond that, and the label's margins.
int CaptionWidth(const QLabel* label);

/// Widens each label of `controls`, children of the fixed-size `form`, to its
/// caption, moving the other controls and widening the form as FitLabels
/// (ui/common/label_fit.h) lays them out; a face wider than the layout's needs it.
void FitLabelsToCaptions(QWidget* form, const QList<QWidget*>& controls);

}  // namespace tovrel
