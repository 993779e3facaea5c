// The drawn application icon reads on a dark panel and on a light one, at the
// sizes panels show it: a good part of it stands out from either background.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

const QString kHicolor = QStringLiteral(TOVREL_HICOLOR);

// Relative luminance of a colour, as the contrast ratio of web accessibility uses it.
double Luminance(const QColor& colour) {
  const auto linear = [](double value) {
    value /= 255;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
         0.0722 * linear(colour.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the icon's opaque pixels that, drawn over the background, differ
// from it by a contrast ratio of 3 or more (what a graphic needs to be made out).
double ShareThatStandsOut(const QImage& icon, const QColor& background) {
  QImage shown(icon.size(), QImage::Format_RGB32);
  shown.fill(background);
  QPainter(&shown).drawImage(0, 0, icon);
  int opaque = 0, standing = 0;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      if (icon.pixelColor(x, y).alpha() < 128) continue;
      ++opaque;
      if (ContrastRatio(shown.pixelColor(x, y), background) >= 3) ++standing;
    }
  }
  return opaque == 0 ? 0 : double(standing) / opaque;
}

}  // namespace

class MakePicturesTest : public QObject {
  Q_OBJECT
 private slots:
  void TheIconReadsOnDarkAndLightPanels_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("panel");
    for (const int size : {16, 22, 32}) {
      QTest::addRow("%d px on a dark panel", size) << size << QColor(0x2b, 0x2b, 0x2b);
      QTest::addRow("%d px on a light panel", size) << size << QColor(0xf0, 0xf0, 0xf0);
    }
  }
  void TheIconReadsOnDarkAndLightPanels() {
    QFETCH(int, size);
    QFETCH(QColor, panel);
    const QImage icon(kHicolor + QStringLiteral("/%1x%1/apps/tovrel.png").arg(size));
    QCOMPARE(icon.size(), QSize(size, size));
    const double share = ShareThatStandsOut(icon, panel);
    QVERIFY2(share >= 1.0 / 3, qPrintable(QStringLiteral("only %1 % stand out").arg(share * 100)));
  }
};

QTEST_MAIN(MakePicturesTest)
#include "make_pictures_test.moc"
