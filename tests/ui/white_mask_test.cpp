// The see-through region: only pure white is left out.
#include <QImage>
#include <QTest>

#include "ui/qt/white_mask.h"

namespace {

// An image from rows of characters: '.' pure white, 'x' black, 'n' white but one (254, 255, 255).
QImage Picture(const QStringList& rows) {
  QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
               QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y,
                     rows[y][x] == '.'   ? qRgb(255, 255, 255)
                     : rows[y][x] == 'n' ? qRgb(254, 255, 255)
                                         : qRgb(0, 0, 0));
  return image;
}

}  // namespace

class WhiteMaskTest : public QObject {
  Q_OBJECT
 private slots:
  void LeavesOutExactlyThePureWhitePixels_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QRegion>("region");
    QTest::newRow("all white: nothing is drawn") << QStringList{"...", "..."} << QRegion();
    QTest::newRow("one black pixel in the middle")
        << QStringList{"...", ".x.", "..."} << QRegion(1, 1, 1, 1);
    QTest::newRow("a run per row, two runs in one row")
        << QStringList{"xx.x", ".xx."}
        << (QRegion(0, 0, 2, 1) + QRegion(3, 0, 1, 1) + QRegion(1, 1, 2, 1));
    QTest::newRow("almost white is drawn") << QStringList{".n."} << QRegion(1, 0, 1, 1);
    QTest::newRow("nothing white: the whole image")
        << QStringList{"xn", "nx"} << QRegion(0, 0, 2, 2);
  }
  void LeavesOutExactlyThePureWhitePixels() {
    QFETCH(QStringList, rows);
    QFETCH(QRegion, region);
    const QRegion mask = tovrel::NonWhiteRegion(Picture(rows));
    QCOMPARE(mask.xored(region), QRegion());  // the same pixels, however banded
  }

  void IgnoresAlpha() {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 255, 255, 0));
    QVERIFY(tovrel::NonWhiteRegion(image).isEmpty());
  }
};

QTEST_GUILESS_MAIN(WhiteMaskTest)
#include "white_mask_test.moc"
