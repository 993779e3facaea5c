#pragma once
// The main window: the picture, the three displays and the three buttons, the
// tray icon, and the 100 ms tick while the window is shown.

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/meter_tick.h"
#include "ui/common/lack_of_tray.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Ui {
class TForm1;
}
namespace tovrel {
class OffKeyStyle;
class TrayIcon;
class WhiteEraser;
}  // namespace tovrel

class TForm1 : public QWidget, public tovrel::MeterView {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QPushButton* Button1 = nullptr;  ///< "Skryť"
  QPushButton* Button2 = nullptr;  ///< "Koniec"
  QLabel* Image1 = nullptr;        ///< the picture, at its own size from the top-left corner
  QTimer* Timer1 = nullptr;        ///< 100 ms, running only while the window is shown
  QPushButton* Button3 = nullptr;  ///< "Nastavenia"
  QLineEdit* Edit1 = nullptr;      ///< milliseconds since system start
  QLineEdit* Edit2 = nullptr;      ///< energy
  QLineEdit* Edit3 = nullptr;      ///< cost

  void FormCreate();
  void FormShow();
  void FormDestroy();
  void Button1Click();
  void Button2Click();
  void FormActivate();
  void Timer1Timer();
  void FormHide();
  void Button3Click();
  void Edit2Click();

  /// A left-button press on the icon: shows the window, or raises it when shown.
  void ShowFromTray();
  /// No tray host for a while: the window is shown, as the one way in left.
  void ShowForLackOfTray();

  tovrel::TrayIcon& TrayIcon() { return *trayIcon_; }
  /// Kept above other windows: while there is no tray.
  bool KeptAbove() const { return keptAbove_; }
  /// The pixels that are drawn and take the pointer, in device pixels: the
  /// non-white ones of the window as drawn at its device pixel ratio.
  const QRegion& Shape() const { return shape_; }

  /// The clock of the tick; the uptime clock unless a test replaces it.
  tovrel::MeterClock Clock;

  // tovrel::MeterView
  void ShowPicture(const std::string& path) override;
  void ShowCounter(const std::string& text) override;
  void ShowEnergy(const std::string& text) override;
  void ShowCost(const std::string& text) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetDisplay(QLineEdit* display, const std::string& text);
  void ScheduleMaskUpdate();
  void FrameLookChanged();
  void ApplySchemeColours();
  void UpdateMask();
  void ScalePicture();
  void PaintPicture();
  void HideToTray();
  void FollowTray();
  void WatchPrimaryScreen();
  void ScreenChanged();
  void KeepAbove(bool above);

  Ui::TForm1* ui;
  std::unique_ptr<tovrel::TrayIcon> trayIcon_;
  // Draws the buttons without the see-through white.
  tovrel::OffKeyStyle* buttonStyle_ = nullptr;
  QImage picture_;  // the picture shown, to skip loads that change nothing
  // The picture in device pixels, scaled by nearest neighbour, for the ratio given.
  QImage scaledPicture_;
  qreal scaledRatio_ = 0;
  bool activated_ = false;  // FormActivate has run in this run
  // The primary screen's size and available area, watched while it is primary.
  QMetaObject::Connection screenGeometry_;
  QMetaObject::Connection screenAvailable_;
  // Shown by ShowForLackOfTray and not touched by the user since: goes back
  // into the tray when a host appears.
  tovrel::LackOfTrayWindow lackOfTray_;
  bool keptAbove_ = false;  // asked the window manager to keep the window above others
  // The see-through shape is the non-white pixels of the picture, taken from the
  // scaled image, joined to those of the rest of the window, which are found by
  // drawing the window only when something there may have changed its look.
  // Both are in device pixels.
  QRegion pictureShape_;
  QRegion frameShape_;  // everything but the picture area
  qreal frameRatio_ = 0;
  bool frameShapeDirty_ = true;
  bool drawingFrame_ = false;  // the paints of our own drawing change nothing
  // Where a compositor draws the windows, the window has an alpha channel and
  // this layer makes its white transparent; the input shape lets the pointer
  // through there. The X shape cuts the window too, except on XWayland.
  tovrel::WhiteEraser* eraser_ = nullptr;
  bool cutByShape_ = true;
  QRegion shape_;          // device pixels
  QRegion inputShape_;     // as last sent to the X server
  QRegion boundingShape_;  // as last sent to the X server
  bool maskDirty_ = true;
  bool maskUpdatePending_ = false;
};

extern TForm1* Form1;
