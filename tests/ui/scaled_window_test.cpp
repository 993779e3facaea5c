// The main window drawn at a device pixel ratio above 1, as a display scale of
// 150 % or 200 % gives it (run with QT_SCALE_FACTOR 1.5 and 2 on the offscreen
// platform): the picture scaled by whole device pixels, its white still pure
// white, and the see-through shape exactly the window's non-white device pixels.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/meter_tick.h"
#include "core/premene.h"
#include "core/separators.h"
#include "ui/common/device_pixels.h"
#include "ui/qt/Unit1.h"
#include "ui/qt/device_pixels.h"
#include "ui/qt/tray_icon.h"
#include "ui/qt/white_mask.h"

namespace {

// A picture whose neighbours differ in every direction, white among them: any
// blending at its edges gives colours it does not have.
QImage Pattern() {
  const QRgb colours[] = {qRgb(255, 255, 255), qRgb(200, 0, 0), qRgb(0, 0, 0), qRgb(0, 60, 255)};
  QImage picture(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, colours[(x + 2 * y) % 4]);
  }
  return picture;
}

}  // namespace

class ScaledWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // One window, shown once with the pattern as its picture.
  void initTestCase() {
    tovrel::SetRegionalSeparators({".", ","});
    QVERIFY(folder_.isValid());
    QVERIFY(QDir().mkpath(folder_.path() + "/grafika"));
    for (const char* name : {"cajg2.bmp", "cajg3.bmp", "cajg4.bmp"})
      QVERIFY(Pattern().save(folder_.path() + "/grafika/" + name, "BMP"));
    form_ = new TForm1;
    Form1 = form_;
    tovrel::premene::ProgramFolder = QDir(folder_.path()).absolutePath().toStdString() + "/";
    form_->TrayIcon().SetHostProbe([] { return true; });
    form_->ShowFromTray();
    form_->Timer1Timer();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
    ratio_ = form_->devicePixelRatioF();
    QVERIFY2(ratio_ > 1, "run with QT_SCALE_FACTOR above 1");
  }

  void cleanupTestCase() {
    delete form_;
    Form1 = nullptr;
  }

  void ThePictureIsScaledByWholeDevicePixels() {
    const QImage drawn = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage source = Pattern();
    const QRect area = tovrel::ToDevicePixels(form_->Image1->geometry(), ratio_);
    const auto edge = [this](int x) { return tovrel::DeviceEdge(x, ratio_); };
    for (int y = 0; y < source.height(); ++y) {
      for (int x = 0; x < source.width(); ++x) {
        // Each source pixel a block of its own colour: 2 x 2 at 200 %, 1 or 2 wide at 150 %.
        const QRect block(area.x() + edge(x), area.y() + edge(y), edge(x + 1) - edge(x),
                          edge(y + 1) - edge(y));
        for (int by = block.top(); by <= block.bottom(); ++by) {
          for (int bx = block.left(); bx <= block.right(); ++bx) {
            QVERIFY2(drawn.pixel(bx, by) == source.pixel(x, y),
                     qPrintable(QStringLiteral("device pixel %1, %2 of source pixel %3, %4 is %5")
                                    .arg(bx)
                                    .arg(by)
                                    .arg(x)
                                    .arg(y)
                                    .arg(drawn.pixel(bx, by), 8, 16)));
          }
        }
      }
    }
    // Beyond the picture the area is the white background, to its last device pixel.
    const int right = area.x() + edge(source.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = right; x <= area.right(); ++x) QCOMPARE(drawn.pixel(x, y), qRgb(255, 255, 255));
    }
  }

  void TheShapeIsExactlyTheNonWhiteDevicePixels() {
    const auto difference = [this] {
      const QImage drawn = form_->grab().toImage();
      return form_->Shape().xored(tovrel::NonWhiteRegion(drawn));
    };
    QTRY_COMPARE(difference(), QRegion());
    // It reaches the far corners of the buttons: nothing is cut at the ratio.
    for (const QPushButton* button : {form_->Button1, form_->Button2, form_->Button3}) {
      const QRect device = tovrel::ToDevicePixels(button->geometry(), ratio_);
      QVERIFY(form_->Shape().contains(device.center()));
      QVERIFY(form_->Shape().contains(device.bottomRight() - QPoint(2, 2)));
    }
    QVERIFY(!form_->Shape().contains(QPoint(3, 3)));  // the white background
  }

  void TheLayoutMaskHoldsEveryDrawnPixel() {
    // Where the mask is in layout pixels (Qt's Wayland platform): each layout
    // pixel with a drawn device pixel takes the pointer, no white one does.
    QTRY_VERIFY(!form_->mask().isEmpty());
    const QRegion mask = form_->mask();
    for (const QRect& device : form_->Shape()) {
      for (const QPoint corner : {device.topLeft(), device.bottomRight()}) {
        const QPoint layout(static_cast<int>(corner.x() / ratio_),
                            static_cast<int>(corner.y() / ratio_));
        QVERIFY(mask.contains(layout));
      }
    }
    QVERIFY(mask.contains(form_->Button1->geometry()));
    QVERIFY(!mask.contains(QPoint(2, 2)));
  }

 private:
  QTemporaryDir folder_;
  TForm1* form_ = nullptr;
  qreal ratio_ = 1;
};

QTEST_MAIN(ScaledWindowTest)
#include "scaled_window_test.moc"
