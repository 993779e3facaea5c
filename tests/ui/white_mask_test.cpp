// The see-through region: only pure white is left out; and the layer that
// shows the kept pixels of a translucent window opaque, as drawn on white, and
// clears the rest to full transparency.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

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

// The windows below are drawn in blocks of 10 x 10 pixels.
constexpr int kBlock = 10;
QRegion Blocks(int x, int y, int width, int height) {
  return QRegion(x * kBlock, y * kBlock, width * kBlock, height * kBlock);
}

// A translucent window of 4 x 2 blocks with two children of 1 x 2 blocks, a
// black one at block (1, 0) and a white one at block (2, 0).
struct Window {
  QWidget window;
  Window() {
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setFixedSize(4 * kBlock, 2 * kBlock);
    auto* dark = new QWidget(&window);
    dark->setGeometry(Blocks(1, 0, 1, 2).boundingRect());
    Fill(dark, Qt::black);
    auto* light = new QWidget(&window);
    light->setGeometry(Blocks(2, 0, 1, 2).boundingRect());
    Fill(light, Qt::white);
  }
  // The window as drawn into its backing store, which starts fully transparent.
  QImage Drawn() {
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window.render(&image);
    return image.convertToFormat(QImage::Format_ARGB32);
  }
  static void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
  }
};

// Each block's pixels as rows of characters: '.' all fully transparent, 'x'
// all opaque black, 'w' all opaque white, '?' anything else.
QStringList Pixels(const QImage& image) {
  QStringList rows;
  for (int y = 0; y < image.height() / kBlock; ++y) {
    QString row;
    for (int x = 0; x < image.width() / kBlock; ++x) {
      const QImage block = image.copy(x * kBlock, y * kBlock, kBlock, kBlock);
      const QRgb pixel = block.pixel(0, 0);
      bool same = true;
      for (int by = 0; by < kBlock; ++by)
        for (int bx = 0; bx < kBlock; ++bx) same = same && block.pixel(bx, by) == pixel;
      if (!same) {
        row += '?';
        continue;
      }
      row += qAlpha(pixel) == 0                   ? '.'
             : pixel == qRgba(0, 0, 0, 255)       ? 'x'
             : pixel == qRgba(255, 255, 255, 255) ? 'w'
                                                  : '?';
    }
    rows << row;
  }
  return rows;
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

  void EraserClearsAllButTheKeptPixels() {
    Window window;
    auto* eraser = new tovrel::WhiteEraser(&window.window);
    eraser->Keep(Blocks(1, 0, 2, 1) + Blocks(0, 1, 1, 1));
    // A kept pixel where nothing was drawn shows the white it was found on.
    QCOMPARE(Pixels(window.Drawn()), (QStringList{".xw.", "w..."}));
  }

  void EraserShowsPartlyTransparentKeptPixelsAsOnWhite() {
    // A style's anti-aliased edge: a child drawn partly transparent, at block (3, 0).
    Window window;
    const QColor edge(40, 40, 40, 102);
    auto* edgeChild = new QWidget(&window.window);
    edgeChild->setGeometry(Blocks(3, 0, 1, 2).boundingRect());
    Window::Fill(edgeChild, edge);
    auto* eraser = new tovrel::WhiteEraser(&window.window);
    eraser->Keep(Blocks(1, 0, 3, 1));
    const QImage drawn = window.Drawn();
    QCOMPARE(Pixels(drawn), (QStringList{".xw?", "...."}));
    // Opaque, in the colour the edge has on white, where the kept region was found.
    QImage onWhite(1, 1, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).fillRect(0, 0, 1, 1, edge);
    for (const QPoint& at : {QPoint(3 * kBlock, 0), QPoint(4 * kBlock - 1, kBlock - 1)})
      QCOMPARE(drawn.pixel(at), onWhite.pixel(0, 0));
  }

  void PausedEraserLeavesTheWindowAsDrawn() {
    Window window;
    auto* eraser = new tovrel::WhiteEraser(&window.window);
    eraser->Paused = true;
    QCOMPARE(Pixels(window.Drawn()), (QStringList{".xw.", ".xw."}));
  }

  void EraserTakesNoMouseEvents() {
    Window window;
    auto* eraser = new tovrel::WhiteEraser(&window.window);
    QVERIFY(eraser->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(window.window.childAt(kBlock + 5, 5), window.window.findChildren<QWidget*>().first());
  }
};

QTEST_MAIN(WhiteMaskTest)
#include "white_mask_test.moc"
