#pragma once
// The main window: the picture, the three displays and the three buttons, the
// notification-area icon, and the 100 ms tick while the window is shown.

#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <string>
#include <vector>

#include "core/meter_tick.h"
#include "ui/common/lack_of_tray.h"
#include "ui/win32/form.h"
#include "ui/win32/picture_area.h"
#include "ui/win32/tray_icon.h"

namespace tovrel {
/// The three displays: their size in the layout (pixels at 96 per inch), their
/// style (read-only, a flat single-line border) and their font.
inline constexpr int kDisplayLayoutWidth = 166;
inline constexpr int kDisplayLayoutHeight = 26;
inline constexpr DWORD kDisplayStyle = WS_TABSTOP | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
inline constexpr LayoutFont kDisplayLayoutFont{12, true};
}  // namespace tovrel

class TForm1 : public tovrel::Form, public tovrel::MeterView {
 public:
  TForm1();
  ~TForm1() override;

  HWND Button1 = nullptr;            ///< "Skryť"
  HWND Button2 = nullptr;            ///< "Koniec"
  tovrel::PictureArea Image1;        ///< the picture, at its own size from the top-left corner
  tovrel::FormTimer Timer1{1, 100};  ///< 100 ms, running only while the window is shown
  HWND Button3 = nullptr;            ///< "Nastavenia"
  HWND Edit1 = nullptr;              ///< milliseconds since system start
  HWND Edit2 = nullptr;              ///< energy
  HWND Edit3 = nullptr;              ///< cost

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
  /// No icon for a while: the window is shown, as the one way in left.
  void ShowForLackOfTray();
  /// Hides the window, as at exit; FormHide stops the ticks.
  void Hide();

  // tovrel::MeterView
  void ShowPicture(const std::string& path) override;
  void ShowCounter(const std::string& text) override;
  void ShowEnergy(const std::string& text) override;
  void ShowCost(const std::string& text) override;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  /// Scales the layout to `dpi`: the window's size, its controls, fonts and picture.
  void Layout(int dpi);
  /// The primary screen's size or work area changed: keeps the window in reach.
  void ScreenChanged();
  void AddTrayIcon();
  void RetryTrayIcon();
  void FollowTray();
  void CreateNoTrayTip();
  RECT Button1Rect() const;
  HWND FirstFocus() const;
  void HideToTray();
  void BringToFront();
  LRESULT DisplayColors(HDC dc);
  void SetDisplay(HWND display, std::string& displayed, const std::string& text);

  NOTIFYICONDATAW TrayIconData{};
  bool iconInTray_ = false;  // the shell took the icon
  UINT iconVersion_ = 0;     // how the shell packs the icon's callback
  // While the shell refuses the icon: the add is tried again from time to time.
  tovrel::FormTimer trayRetry_{2, tovrel::kTrayRetryMs};
  ULONGLONG iconOutSince_ = 0;  // when the icon was found out of the tray
  bool graceOver_ = false;      // the window has come up for lack of the icon since
  tovrel::LackOfTrayWindow lackOfTray_;
  HWND noTrayTip_ = nullptr;       // the tooltip of "Skryť" while it is disabled
  bool activated_ = false;         // FormActivate has run in this run
  std::string displayed_[3];       // the texts set into Edit1, Edit2, Edit3
  HBRUSH displayBrush_ = nullptr;  // the displays' background
  COLORREF displayBrushColour_ = 0;
};

extern TForm1* Form1;
