#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QTransform>

#include "core/premene.h"
#include "core/separators.h"
#include "core/settings_file.h"
#include "core/uptime_clock.h"
#include "ui/common/accessible_names.h"
#include "ui/common/display_colours.h"
#include "ui/common/error_report_gate.h"
#include "ui/common/lack_of_tray.h"
#include "ui/common/longest_counter.h"
#include "ui/qt/Unit2.h"
#include "ui/qt/accessibility.h"
#include "ui/qt/app_icon.h"
#include "ui/qt/app_title.h"
#include "ui/qt/corner_placement.h"
#include "ui/qt/device_pixels.h"
#include "ui/qt/enter_key.h"
#include "ui/qt/error_box.h"
#include "ui/qt/layout_font.h"
#include "ui/qt/off_key_style.h"
#include "ui/qt/picture_loader.h"
#include "ui/qt/plasma_shell.h"
#include "ui/qt/taskbarless_window.h"
#include "ui/qt/tray_icon.h"
#include "ui/qt/white_mask.h"
#include "ui/qt/x11_window.h"
#include "ui_Unit1.h"

TForm1* Form1 = nullptr;

namespace {
constexpr int kTickMs = 100;
// The displays' 12 points may shrink this far to fit a wide face.
constexpr int kLeastDisplayPoints = 9;

QString Hex(std::uint32_t colour) {
  return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

std::uint32_t Rgb(const QPalette& palette, QPalette::ColorRole role) {
  return palette.color(QPalette::Active, role).rgb() & 0xFFFFFF;
}
}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), Clock(tovrel::UptimeClock), ui(new Ui::TForm1) {
  tovrel::SubstituteLayoutFace();
  ui->setupUi(this);
  tovrel::PinLayoutFont(this);
  // White is the see-through colour: the background must be exactly white, whatever the style.
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  Button1 = ui->Button1;
  Button2 = ui->Button2;
  Image1 = ui->Image1;
  Button3 = ui->Button3;
  Edit1 = ui->Edit1;
  Edit2 = ui->Edit2;
  Edit3 = ui->Edit3;
  // The longest counter (a year of uptime, 11 digits of any kind) fits the
  // displays, which share one size, also in a face wider than the layout's.
  QStringList longestCounters;
  for (char digit = '0'; digit <= '9'; ++digit)
    longestCounters.append(QString::fromStdString(tovrel::CounterTextOf(digit)));
  for (QLineEdit* display : {Edit1, Edit2, Edit3})
    tovrel::FitFont(display, longestCounters, display->contentsRect().width() - 4,
                    kLeastDisplayPoints);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kTickMs);

  // What a screen reader says of each display; the picture only decorates.
  Edit1->setAccessibleName(QString::fromUtf8(tovrel::kCounterName));
  Edit2->setAccessibleName(QString::fromUtf8(tovrel::kEnergyName));
  Edit3->setAccessibleName(QString::fromUtf8(tovrel::kCostName));
  tovrel::MarkDecorative(Image1);
  // No pixel of a control may be the see-through white, whatever the scheme.
  buttonStyle_ = new tovrel::OffKeyStyle();
  buttonStyle_->setParent(this);
  for (QPushButton* button : {Button1, Button2, Button3}) button->setStyle(buttonStyle_);
  ApplySchemeColours();

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  // Enter presses a focused button, as Space does.
  for (QPushButton* button : {Button1, Button2, Button3}) tovrel::PressOnEnter(button);
  for (QLineEdit* display : {Edit1, Edit2, Edit3}) display->installEventFilter(this);
  // A button repaints when it is hovered, pressed or focused: its look may change its white.
  for (QPushButton* button : {Button1, Button2, Button3}) button->installEventFilter(this);
  Image1->installEventFilter(this);

  FormCreate();
}

TForm1::~TForm1() {
  // Destroying a shown window hides it first, so FormHide stops the timer.
  if (isVisible()) hide();
  FormDestroy();
  delete ui;
}

void TForm1::FormCreate() {
  tovrel::ReportErrors([&] {
    tovrel::SetRegionalSeparators(tovrel::ReadLocaleSeparators());
    tovrel::premene::ProgramFolder =
        (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString();
    const QIcon icon = tovrel::ApplicationIcon();
    setWindowIcon(icon);
    QGuiApplication::setWindowIcon(icon);
    // A tool window without frame: no taskbar button, no Alt+Tab entry.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(size());
    // Under KWin on Wayland the window is placed and kept out of the taskbar
    // and Alt+Tab through the compositor.
    tovrel::UsePlasmaShell(this);
    // Where a compositor draws the windows, it is given the white as
    // transparent pixels: some show stale or black content in the cut-out
    // parts of a window cut by its shape alone. Decided before the native
    // window exists, which then gets a visual with alpha.
    if (tovrel::CompositorRuns()) {
      setAttribute(Qt::WA_TranslucentBackground);
      eraser_ = new tovrel::WhiteEraser(this);
    }
    // The X shape cuts the white out as well, so that it stays out should a
    // compositing manager stop; only under the compositor of a Wayland
    // session, which cannot stop, the window's pixels are all there is (KWin
    // showed stale or black content in the cut-out parts). On Qt's Wayland
    // platform the mask is the surface's input region.
    cutByShape_ = eraser_ == nullptr || !tovrel::OnXWayland();
    winId();  // the native window exists from here on, hidden
    // A change of the primary screen may leave the window out of reach.
    WatchPrimaryScreen();
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] {
      WatchPrimaryScreen();
      ScreenChanged();
    });
    trayIcon_ = std::make_unique<tovrel::TrayIcon>(icon, tovrel::ApplicationTitle());
    connect(trayIcon_.get(), &tovrel::TrayIcon::LeftPressed, this, &TForm1::ShowFromTray);
    // With no tray host to hold the icon, the window is the way in.
    connect(trayIcon_.get(), &tovrel::TrayIcon::Unreachable, this, &TForm1::ShowForLackOfTray);
    connect(trayIcon_.get(), &tovrel::TrayIcon::InTrayChanged, this, &TForm1::FollowTray);
    trayIcon_->Show();
    FollowTray();
    if (!tovrel::LoadSettings()) tovrel::ApplyDefaultSettings();
  });
}

void TForm1::FormShow() {
  tovrel::ReportErrors([&] {
    raise();
    activateWindow();
    if (!Timer1->isActive()) Timer1->start();
  });
}

void TForm1::FormDestroy() {
  tovrel::ReportErrors([&] {
    if (trayIcon_) trayIcon_->Remove();
  });
}

void TForm1::Button1Click() {
  tovrel::ReportErrors([&] { HideToTray(); });
}

void TForm1::Button2Click() {
  tovrel::ReportErrors([&] { close(); });
}

void TForm1::FormActivate() {
  tovrel::ReportErrors([&] {
    tovrel::ResetPictureCycle();
    if (!Timer1->isActive()) Timer1->start();
    move(tovrel::CornerOfPrimaryScreen(frameGeometry().size(), tovrel::kMainWindowRightGap,
                                       tovrel::kMainWindowBottomGap));
    // Qt rounds the layout position and size to device pixels apart; on X11
    // the window is placed again in the X server's own pixels, so that at 150 %
    // it ends exactly at the screen's edge, not one pixel past it.
    if (!tovrel::OnX11()) return;
    const QSize device = tovrel::ToDevicePixels(rect(), devicePixelRatioF()).size();
    if (const auto corner = tovrel::DeviceCornerOfPrimaryScreen(device, tovrel::kMainWindowRightGap,
                                                                tovrel::kMainWindowBottomGap)) {
      tovrel::MoveInDevicePixels(this, *corner);
    }
  });
}

void TForm1::Timer1Timer() {
  std::string message;
  try {
    tovrel::MeterTick(*this, Clock);
    tovrel::ErrorReports().TickSucceeded();
    return;
  } catch (const std::exception& error) {
    message = error.what();
  }
  // A lasting cause fails every tick; the gate lets one box through at a time
  // and the same error only once, so that the user can still act.
  if (!tovrel::ErrorReports().MayReportTickError(message)) return;
  // The box opens inside this handler, and Qt fires no timer again while its
  // own handler runs. Started anew, Timer1 is a new timer to Qt, so the ticks
  // go on under the box.
  if (Timer1->isActive()) Timer1->start();
  tovrel::ShowErrorBox(QString::fromUtf8(message));
}

void TForm1::FormHide() {
  tovrel::ReportErrors([&] {
    Timer1->stop();
    // The style keeps the buttons' drawings in Qt's pixmap cache, whose
    // 30-second ageing timer would otherwise keep waking a hidden program.
    QPixmapCache::clear();
  });
}

void TForm1::Button3Click() {
  tovrel::ReportErrors([&] {
    if (Form2 == nullptr) return;
    {
      const tovrel::CornerPlacement placement(Form2, tovrel::kDialogRightGap,
                                              tovrel::kDialogBottomGap);
      Form2->exec();
    }
    // The focus comes back to "Nastavenia": some window managers (openbox)
    // give it to none of the program's windows when the dialog goes, and the
    // window has no taskbar or switcher entry to come back by.
    if (isVisible() && !isMinimized()) {
      activateWindow();
      Button3->setFocus(Qt::OtherFocusReason);
    }
  });
}

void TForm1::Edit2Click() {
  // While "Skryť" is disabled it cannot take the focus; the next button does.
  tovrel::ReportErrors(
      [&] { (Button1->isEnabled() ? Button1 : Button2)->setFocus(Qt::MouseFocusReason); });
}

void TForm1::ShowFromTray() {
  lackOfTray_.Touched();  // the user asked for the window
  // While the settings dialog or an error box blocks the window, Qt hands the
  // activation asked for here on to that one, which the window manager then
  // brings forward.
  if (isVisible() && !isMinimized()) {
    // On Wayland a window cannot raise itself: the compositor lets it come
    // forward only with the activation token of the press, which Plasma's
    // tray hands to its own tray item and not on to the program (KWin 6 then
    // leaves the window where it is). A window mapped anew comes up on top.
    if (QGuiApplication::platformName() == QLatin1String("wayland") && !isActiveWindow() &&
        QApplication::activeModalWidget() == nullptr) {
      hide();
      show();
    }
    raise();
    activateWindow();
    return;
  }
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  // On Wayland Qt hears of no panel that came or went while the window was
  // placed (a panel that starts after the program, at log-in): the window is
  // kept clear of the panels as they are now, or it comes up under one.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) ScreenChanged();
  show();
  raise();
  activateWindow();
}

void TForm1::ShowForLackOfTray() {
  const bool wasHidden = !isVisible() || isMinimized();
  ShowFromTray();
  lackOfTray_.ShownForLackOfTray(wasHidden);
}

void TForm1::HideToTray() {
  // Without an icon to come back through, hiding would leave the program
  // unreachable: the window stays.
  if (trayIcon_ && trayIcon_->InTray()) hide();
}

void TForm1::FollowTray() {
  const bool inTray = trayIcon_ && trayIcon_->InTray();
  // Without a tray the window is the one way in, and it has no taskbar or
  // switcher entry: other windows must never cover it.
  KeepAbove(!inTray);
  Button1->setEnabled(inTray);
  Button1->setToolTip(inTray ? QString() : QString::fromUtf8(tovrel::kNoTrayTip));
  // A window that came up only because there was no tray (a panel that starts
  // after the program, at login) goes back into it, unless the user took it up.
  if (inTray && lackOfTray_.IconInTray() && isVisible()) HideToTray();
}

void TForm1::WatchPrimaryScreen() {
  disconnect(screenGeometry_);
  disconnect(screenAvailable_);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  screenGeometry_ = connect(screen, &QScreen::geometryChanged, this, &TForm1::ScreenChanged);
  screenAvailable_ =
      connect(screen, &QScreen::availableGeometryChanged, this, &TForm1::ScreenChanged);
}

void TForm1::ScreenChanged() {
  // A window that was never placed is placed at its first showing.
  if (!activated_ || QGuiApplication::primaryScreen() == nullptr) return;
  move(tovrel::KeptOnPrimaryScreen(frameGeometry(), tovrel::kMainWindowRightGap,
                                   tovrel::kMainWindowBottomGap));
}

void TForm1::KeepAbove(bool above) {
  if (above == keptAbove_) return;
  keptAbove_ = above;
  tovrel::SetKeepAbove(this, above);
}

void TForm1::ShowPicture(const std::string& path) {
  QImage picture = tovrel::LoadBitmapFile(path);
  if (picture == picture_ && picture.isNull() == picture_.isNull()) return;
  picture_ = std::move(picture);
  // The label holds the picture as loaded; it is drawn scaled (PaintPicture).
  if (picture_.isNull()) {
    Image1->clear();
  } else {
    Image1->setPixmap(QPixmap::fromImage(picture_));
  }
  scaledRatio_ = 0;
  ScalePicture();
  ScheduleMaskUpdate();
}

void TForm1::ScalePicture() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == scaledRatio_) return;
  scaledRatio_ = ratio;
  scaledPicture_ = tovrel::ScaledByNearestNeighbour(picture_, ratio);
  pictureShape_ = QRegion();
  if (scaledPicture_.isNull()) return;
  // Drawn at its own size from the area's top-left corner over the white
  // background and cut at the area's edges, all in device pixels.
  const QRect area = tovrel::ToDevicePixels(Image1->geometry(), ratio);
  QImage onWhite(scaledPicture_.size().boundedTo(area.size()), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter(&onWhite).drawImage(0, 0, scaledPicture_);
  pictureShape_ = tovrel::NonWhiteRegion(onWhite).translated(area.topLeft());
}

void TForm1::PaintPicture() {
  ScalePicture();
  if (scaledPicture_.isNull()) return;
  const qreal ratio = devicePixelRatioF();
  const QRect area = tovrel::ToDevicePixels(Image1->geometry(), ratio);
  QPainter painter(Image1);
  // Counted in the window's device pixels: Qt puts the area's corner where the
  // ratio takes it (7.5 device pixels down at 150 %), and a picture drawn there
  // would be blended into the pixels it half covers. It goes to the whole
  // device pixel where its shape is.
  QTransform device;
  device.scale(1 / ratio, 1 / ratio);
  device.translate(-Image1->x() * ratio, -Image1->y() * ratio);
  painter.setWorldTransform(device);
  painter.setClipRect(area);
  painter.drawImage(area.topLeft(), scaledPicture_);
}

void TForm1::ShowCounter(const std::string& text) {
  SetDisplay(Edit1, text);
}

void TForm1::ShowEnergy(const std::string& text) {
  SetDisplay(Edit2, text);
}

void TForm1::ShowCost(const std::string& text) {
  SetDisplay(Edit3, text);
}

void TForm1::SetDisplay(QLineEdit* display, const std::string& text) {
  const QString value = QString::fromUtf8(text);
  if (display->text() == value) return;
  display->setText(value);
  display->setCursorPosition(0);
  // A display has no white pixel (ApplySchemeColours): its text changes no shape.
}

void TForm1::ApplySchemeColours() {
  // The displays: the scheme's 3-D light face with a one-pixel border, and
  // text and selection readable on it, none of them the see-through white.
  const QPalette& scheme = palette();
  const tovrel::DisplayColours colours = tovrel::ChooseDisplayColours(
      Rgb(scheme, QPalette::Midlight), Rgb(scheme, QPalette::WindowText),
      Rgb(scheme, QPalette::Highlight), Rgb(scheme, QPalette::HighlightedText));
  const QString sheet =
      QStringLiteral(
          "QLineEdit { background: %1; color: %2; border: 1px solid %3; padding: 0px 1px; "
          "selection-background-color: %4; selection-color: %5; }")
          .arg(Hex(colours.face), Hex(colours.text), Hex(colours.border),
               Hex(colours.selectionFace), Hex(colours.selectionText));
  for (QLineEdit* display : {Edit1, Edit2, Edit3})
    if (display->styleSheet() != sheet) display->setStyleSheet(sheet);
}

void TForm1::FrameLookChanged() {
  frameShapeDirty_ = true;
  ScheduleMaskUpdate();
}

void TForm1::ScheduleMaskUpdate() {
  maskDirty_ = true;
  if (maskUpdatePending_ || !isVisible()) return;
  maskUpdatePending_ = true;
  // After the changed widgets have taken their new look, once per event round.
  QTimer::singleShot(0, this, [this] {
    maskUpdatePending_ = false;
    UpdateMask();
  });
}

void TForm1::UpdateMask() {
  if (!maskDirty_) return;
  maskDirty_ = false;
  // Everything in the window system's pixels: at a display scale of 150 % or
  // 200 % Qt draws the window at that ratio, and the shapes follow what is drawn.
  const qreal ratio = devicePixelRatioF();
  ScalePicture();
  if (frameShapeDirty_ || ratio != frameRatio_) {
    frameShapeDirty_ = false;
    frameRatio_ = ratio;
    QImage rendered(tovrel::ToDevicePixels(rect(), ratio).size(), QImage::Format_RGB32);
    rendered.setDevicePixelRatio(ratio);
    rendered.fill(Qt::white);
    drawingFrame_ = true;
    if (eraser_ != nullptr) eraser_->Paused = true;
    render(&rendered, QPoint(), QRegion(),
           QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    if (eraser_ != nullptr) eraser_->Paused = false;
    drawingFrame_ = false;
    frameShape_ = tovrel::NonWhiteRegion(rendered) -
                  QRegion(tovrel::ToDevicePixels(Image1->geometry(), ratio));
  }
  // The shapes are sent to the window system only when they change.
  const QRegion shape = frameShape_ | pictureShape_;
  if (eraser_ != nullptr && shape != eraser_->Kept()) {
    // The pixels that turn see-through or back are drawn again.
    update(tovrel::LayoutRegionCovering((shape ^ eraser_->Kept()).boundingRect(), ratio));
    eraser_->Keep(shape);
  }
  shape_ = shape;
  if (tovrel::OnX11()) {
    const QRegion bounding = cutByShape_ ? shape : QRegion();
    if (bounding != boundingShape_) {
      boundingShape_ = bounding;
      tovrel::SetBoundingShape(this, bounding);
    }
    if (shape != inputShape_) {
      inputShape_ = shape;
      tovrel::SetInputShape(this, shape);
    }
  } else {
    // Elsewhere the mask is in layout pixels (on Qt's Wayland platform the
    // surface's input region): each that holds a drawn device pixel.
    const QRegion mask = cutByShape_ ? tovrel::LayoutRegionCovering(shape, ratio) : QRegion();
    if (mask != this->mask()) setMask(mask);
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  tovrel::SkipTaskbarPagerAndSwitcher(this);
  tovrel::SetKeepAbove(this, keptAbove_);
  FormShow();
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
  FrameLookChanged();
  UpdateMask();
}

void TForm1::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The user cannot move the window. A move that leaves it partly off the
  // screen comes from the window manager keeping its own order after a change
  // of the screen, and may come after Qt has told of that change: the window
  // goes back to its corner as after the change itself.
  if (!activated_ || !event->spontaneous() || QGuiApplication::primaryScreen() == nullptr) return;
  const QPoint kept = tovrel::KeptOnPrimaryScreen(frameGeometry(), tovrel::kMainWindowRightGap,
                                                  tovrel::kMainWindowBottomGap);
  if (kept != frameGeometry().topLeft()) move(kept);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window, however asked for, ends the program; nothing is saved.
  event->accept();
  QCoreApplication::quit();
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ActivationChange:
      if (event->type() == QEvent::PaletteChange && Edit1 != nullptr) ApplySchemeColours();
      FrameLookChanged();
      if (event->type() == QEvent::ActivationChange)
        lackOfTray_.ActivationChanged(isActiveWindow());
      break;
    default:
      break;
  }
  tovrel::ReportErrors([&] {
    if (event->type() == QEvent::LocaleChange) {
      tovrel::SetRegionalSeparators(tovrel::ReadLocaleSeparators());
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
      // A minimise command hides the window as "Skryť" does. Without an icon
      // to come back through, the window is brought back instead: minimised,
      // without a taskbar entry, it would be out of reach. A window manager
      // may report a switch to another desktop the same way; that is left be.
      QTimer::singleShot(0, this, [this] {
        if (!isMinimized() || tovrel::OnAnotherDesktop(this)) return;
        if (trayIcon_ && trayIcon_->InTray()) {
          setWindowState(windowState() & ~Qt::WindowMinimized);
          HideToTray();
        } else {
          tovrel::RestoreIfMinimised(this);
        }
      });
    }
  });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::Paint) {
    PaintPicture();
    return true;  // the label itself would draw the picture smoothed at a ratio above 1
  }
  // A press of a mouse button or a key in the window is the user's: a window
  // shown for lack of a tray is then theirs to hide. (The window's own white
  // background is see-through; its controls take every press.)
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
    lackOfTray_.Touched();
  if (event->type() == QEvent::Paint && !drawingFrame_ &&
      (watched == Button1 || watched == Button2 || watched == Button3)) {
    FrameLookChanged();
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      (watched == Edit1 || watched == Edit2 || watched == Edit3)) {
    Edit2Click();
  }
  return QWidget::eventFilter(watched, event);
}
