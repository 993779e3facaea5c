/*
 * Keeps text inside places laid out for one particular face, in three independent ways. A
 * substitute list and pinned attributes settle which font a window gets; a single widget's font
 * can be shrunk to its room; or a form's labels are measured and the whole form laid out anew.
 * Measuring uses the font a widget has at that moment, so fonts must be set before the fitting.
 */
#include "ui/qt/layout_font.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <algorithm>  // max
#include <vector>

#include "ui/common/label_fit.h"

namespace tovrel {

void SubstituteLayoutFace() {
  // The static's initialiser runs at the first call only; later calls do nothing.
  static const bool done = [] {
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
         QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    return true;
  }();
  (void)done;
}

void PinLayoutFont(QWidget* window) {
  QFont font = window->font();
  // The mask marks attributes set explicitly. Each setter below also sets its own bit, even for a
  // default value, and that is what stops the attribute from being inherited.
  const auto set = [&font](QFont::ResolveProperties property) {
    return (font.resolveMask() & property) != 0;
  };
  if (!set(QFont::WeightResolved)) font.setWeight(QFont::Normal);
  if (!set(QFont::StyleResolved)) font.setStyle(QFont::StyleNormal);
  if (!set(QFont::StretchResolved)) font.setStretch(QFont::Unstretched);
  if (!set(QFont::StyleNameResolved)) font.setStyleName(QString());
  if (!set(QFont::LetterSpacingResolved)) font.setLetterSpacing(QFont::PercentageSpacing, 100);
  if (!set(QFont::WordSpacingResolved)) font.setWordSpacing(0);
  if (!set(QFont::UnderlineResolved)) font.setUnderline(false);
  if (!set(QFont::StrikeOutResolved)) font.setStrikeOut(false);
  if (!set(QFont::OverlineResolved)) font.setOverline(false);
  if (!set(QFont::CapitalizationResolved)) font.setCapitalization(QFont::MixedCase);
  window->setFont(font);
}

}  // namespace tovrel

namespace tovrel {

void FitFont(QWidget* widget, const QStringList& longest, int room, int leastPoints) {
  QFont font = widget->font();
  const auto widest = [&longest](const QFont& f) {
    int width = 0;
    for (const QString& text : longest)
      width = std::max(width, QFontMetrics(f).horizontalAdvance(text));
    return width;
  };
  // With leastPoints 6, a font of 8 points is tried at 8 and 7 and stays at 6 even if the text is
  // still too wide. A font sized in pixels reports -1 points and is left alone.
  while (font.pointSize() > leastPoints && widest(font) > room)
    font.setPointSize(font.pointSize() - 1);
  // An unchanged font is not set, since setting it would fix attributes the widget still inherits.
  if (font != widget->font()) widget->setFont(font);
}

}  // namespace tovrel

namespace tovrel {

int CaptionWidth(const QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QString text = label->text();
  // QRect::right() is the last column inside, hence the 1: ink over columns 0 to 41 needs 42
  // pixels.
  const int ink =
      std::max(metrics.horizontalAdvance(text), metrics.tightBoundingRect(text).right() + 1);
  // The difference is what frame and contents margins take: a label 50 wide with 46 inside adds 4.
  return ink + label->width() - label->contentsRect().width();
}

void FitLabelsToCaptions(QWidget* form, const QList<QWidget*>& controls) {
  std::vector<LaidOut> laidOut;
  for (const QWidget* control : controls) {
    const QRect place = control->geometry();
    const auto* label = qobject_cast<const QLabel*>(control);
    // A control that is not a label reports a caption width of 0.
    laidOut.push_back({{place.x(), place.y(), place.width(), place.height()},
                       label != nullptr ? CaptionWidth(label) : 0});
  }
  const FittedLayout fitted = FitLabels(form->width(), laidOut);
  // Places are matched to controls by index, so both lists must keep the same order.
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const Rect& p = fitted.places[static_cast<std::size_t>(i)];
    controls[i]->setGeometry(p.left, p.top, p.width, p.height);
  }
  if (fitted.formWidth != form->width()) form->setFixedSize(fitted.formWidth, form->height());
}

}  // namespace tovrel
