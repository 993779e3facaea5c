#include "ui/win32/Unit1.h"

#include "core/premene.h"
#include "core/program_folder.h"
#include "core/separators.h"
#include "core/settings_file.h"
#include "core/uptime_clock.h"
#include "core/win32_text.h"
#include "ui/common/accessible_names.h"
#include "ui/common/corner_placement.h"
#include "ui/common/error_report_gate.h"
#include "ui/common/lack_of_tray.h"
#include "ui/common/layout_scale.h"
#include "ui/win32/Unit2.h"
#include "ui/win32/application.h"
#include "ui/win32/classic_button.h"
#include "ui/win32/error_box.h"
#include "ui/win32/screen.h"
#include "ui/win32/selection_paint.h"
#include "ui/win32/single_instance.h"
#include "ui/win32/tray_icon.h"
#include "ui/win32/window_text.h"

#include <commctrl.h>

using namespace tovrel;

TForm1* Form1 = nullptr;

namespace {

// The layout, in pixels at 96 pixels per inch; the controls are made in tab order.
constexpr Rect kForm{192, 114, 173, 262};  // no frame: the client is the whole window
constexpr Rect kImage1{40, 5, 90, 90};
constexpr Rect kButton1{5, 230, 165, 25};
constexpr Rect kButton2{95, 200, 75, 25};
constexpr Rect kButton3{5, 200, 76, 25};
constexpr Rect kEdit1{5, 105, kDisplayLayoutWidth, kDisplayLayoutHeight};
constexpr Rect kEdit2{5, 135, kDisplayLayoutWidth, kDisplayLayoutHeight};
constexpr Rect kEdit3{5, 165, kDisplayLayoutWidth, kDisplayLayoutHeight};
enum ControlId { kButton1Id = 101, kButton2Id, kButton3Id, kEdit1Id, kEdit2Id, kEdit3Id };

// The layout's fonts: the buttons' 8 points, the displays' 12 points bold.
enum FontId { kFont, kDisplayFont };
const std::vector<LayoutFont> kFonts{{8, false}, kDisplayLayoutFont};
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A screen reader names an edit by the static control created last before it,
// shown or not: the displays' names, never shown.
void CreateName(HWND parent, const char* name) {
  CreateWindowExW(0, L"STATIC", WideFromUtf8(name).c_str(), WS_CHILD | SS_NOPREFIX, 0, 0, 0, 0,
                  parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Messages after which an edit may have drawn a new selection by itself, not
// through WM_PAINT (the system's edit draws some changes at once).
bool MaySelect(UINT message) {
  switch (message) {
    case WM_SETFOCUS:
    case EM_SETSEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      return true;
    default:
      return false;
  }
}

}  // namespace

TForm1::TForm1() : Form(kFonts) {
  RegisterFormClass(kMainWindowClass, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Borderless and layered: every pure white pixel is left out, and the
  // pointer goes through it to what lies below. The minimise box, which has
  // no caption to show in, lets the system's minimise commands (minimise all,
  // a window manager's under Wine) reach the window, which hides.
  CreateHandle(kMainWindowClass, kMainWindowCaption, WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX,
               WS_EX_LAYERED, kForm, App().Handle());
  SetLayeredWindowAttributes(Handle(), kWhite, 255, LWA_COLORKEY);
  CreateControls();
  Layout(Dpi());
  FormCreate();
}

TForm1::~TForm1() {
  // Destroying a shown window hides it first, so FormHide stops the timer.
  Hide();
  FormDestroy();
  DestroyHandle();
  if (displayBrush_ != nullptr) DeleteObject(displayBrush_);
}

void TForm1::CreateControls() {
  Image1.Create(Handle());
  AddToLayout(Image1.Handle(), kImage1);
  const DWORD button = WS_TABSTOP | kClassicButtonStyle;
  Button1 = CreateControl(L"BUTTON", L"Skry\u0165", button, 0, kButton1, kButton1Id, kFont);
  Button2 = CreateControl(L"BUTTON", L"Koniec", button, 0, kButton2, kButton2Id, kFont);
  Button3 = CreateControl(L"BUTTON", L"Nastavenia", button, 0, kButton3, kButton3Id, kFont);
  // Read-only and flat: a single-line border instead of the sunken edge.
  const DWORD display = kDisplayStyle;
  CreateName(Handle(), kCounterName);
  Edit1 = CreateControl(L"EDIT", L"", display, 0, kEdit1, kEdit1Id, kDisplayFont);
  CreateName(Handle(), kEnergyName);
  Edit2 = CreateControl(L"EDIT", L"", display, 0, kEdit2, kEdit2Id, kDisplayFont);
  CreateName(Handle(), kCostName);
  Edit3 = CreateControl(L"EDIT", L"", display, 0, kEdit3, kEdit3Id, kDisplayFont);
  for (HWND edit : {Edit1, Edit2, Edit3}) Subclass(edit);
}

void TForm1::Layout(int dpi) {
  ScaleLayout(dpi);
  Image1.SetDpi(dpi);
  const Rect outer = ScaleToDpi(kForm, dpi);
  SetWindowPos(Handle(), nullptr, 0, 0, outer.width, outer.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (noTrayTip_ != nullptr) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = Handle();
    tool.uId = 1;
    tool.rect = Button1Rect();
    SendMessageW(noTrayTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The rectangle of "Skryť" within the window, where the no-tray tip shows.
RECT TForm1::Button1Rect() const {
  RECT rect;
  GetWindowRect(Button1, &rect);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void TForm1::FormCreate() {
  ReportErrors([&] {
    SetRegionalSeparators(ReadLocaleSeparators());
    premene::ProgramFolder = ExecutableFolder();
    TrayIconData = TrayIconRecord(Handle(), App().Icon(), App().Title());
    // Run as administrator, the window hears the shell's TaskbarCreated only so.
    HearTaskbarCreated(Handle());
    // A press of a mouse button or a key in the window makes a window shown
    // for lack of the icon the user's.
    App().WatchInput([this](const MSG& input) {
      if (input.hwnd != nullptr && GetAncestor(input.hwnd, GA_ROOT) == Handle()) {
        lackOfTray_.Touched();
      }
    });
    AddTrayIcon();
    FollowTray();
    // The application window, owner of all the others, becomes a tool window:
    // no taskbar button and no Alt+Tab entry for any window of the program.
    SetWindowLongPtrW(App().Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    if (!LoadSettings()) ApplyDefaultSettings();
  });
}

void TForm1::AddTrayIcon() {
  const bool wasInTray = iconInTray_;
  iconInTray_ = PutTrayIcon(TrayIconData);
  if (iconInTray_) {
    // The shell holds the version per add: an icon added anew speaks version 0.
    iconVersion_ = SetTrayIconVersion(TrayIconData);
    trayRetry_.SetEnabled(Handle(), false);
  } else if (!trayRetry_.Enabled()) {
    // Refused, or timed out while the shell is busy starting: tried again for
    // a while. With no icon to press, the window is the way in after a grace.
    iconOutSince_ = GetTickCount64();
    graceOver_ = false;
    trayRetry_.SetEnabled(Handle(), true);
  }
  if (iconInTray_ != wasInTray) FollowTray();
}

void TForm1::RetryTrayIcon() {
  ReportErrors([&] {
    AddTrayIcon();
    if (iconInTray_) return;
    const ULONGLONG out = GetTickCount64() - iconOutSince_;
    if (!graceOver_ && out >= kNoTrayGraceMs) {
      graceOver_ = true;
      ShowForLackOfTray();
    }
    if (out >= kTrayRetryForMs) trayRetry_.SetEnabled(Handle(), false);
  });
}

void TForm1::CreateNoTrayTip() {
  // The common controls are loaded for this tip alone, which only a refused
  // icon needs: a run with its icon in the tray never maps them.
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const HMODULE commonControls = LoadLibraryW(L"comctl32.dll");
  const auto init = commonControls == nullptr
                        ? nullptr
                        : reinterpret_cast<InitFunction>(reinterpret_cast<void (*)()>(
                              GetProcAddress(commonControls, "InitCommonControlsEx")));
  if (init == nullptr) return;
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
  init(&classes);
  noTrayTip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, App().Instance(), nullptr);
  if (noTrayTip_ == nullptr) return;
  // A disabled button gets no mouse messages: they go to the window, and the
  // tip watches the button's place there.
  std::wstring text = WideFromUtf8(kNoTrayTip);  // the tip keeps a copy
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // what every version of the common controls takes
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = 1;
  tool.rect = Button1Rect();
  tool.lpszText = text.data();
  SendMessageW(noTrayTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TForm1::FollowTray() {
  // "Skryť" is disabled while there is no icon to come back through; the
  // focus moves on from it first.
  if (!iconInTray_ && noTrayTip_ == nullptr) CreateNoTrayTip();
  if (!iconInTray_ && GetFocus() == Button1) FocusControl(Button2);
  EnableWindow(Button1, iconInTray_);
  if (noTrayTip_ != nullptr) SendMessageW(noTrayTip_, TTM_ACTIVATE, !iconInTray_, 0);
  // A window that came up only because there was no icon goes back into the
  // tray, unless the user took it up.
  if (iconInTray_ && lackOfTray_.IconInTray() && IsWindowVisible(Handle())) HideToTray();
}

HWND TForm1::FirstFocus() const {
  return IsWindowEnabled(Button1) ? Button1 : Button2;
}

void TForm1::FormShow() {
  ReportErrors([&] {
    BringToFront();
    Timer1.SetEnabled(Handle(), true);
  });
}

void TForm1::FormDestroy() {
  ReportErrors([&] { Shell_NotifyIconW(NIM_DELETE, &TrayIconData); });
}

void TForm1::Button1Click() {
  ReportErrors([&] { HideToTray(); });
}

void TForm1::Button2Click() {
  ReportErrors([&] { SendMessageW(Handle(), WM_CLOSE, 0, 0); });
}

void TForm1::FormActivate() {
  ReportErrors([&] {
    ResetPictureCycle();
    Timer1.SetEnabled(Handle(), true);
    PlaceAtCorner(Handle(), kMainWindowRightGap, kMainWindowBottomGap);
  });
}

void TForm1::Timer1Timer() {
  std::string message;
  try {
    MeterTick(*this, UptimeClock);
    ErrorReports().TickSucceeded();
    return;
  } catch (const std::exception& error) {
    message = error.what();
  }
  // A lasting cause fails every tick; the gate lets one box through at a time
  // and the same error only once, so that the user can still act. The ticks go
  // on under the box.
  if (ErrorReports().MayReportTickError(message)) ShowErrorBox(message);
}

void TForm1::FormHide() {
  ReportErrors([&] { Timer1.SetEnabled(Handle(), false); });
}

void TForm1::Button3Click() {
  ReportErrors([&] {
    if (Form2 == nullptr) return;
    Form2->PlaceAtCorner();
    Form2->ShowModal();
  });
}

void TForm1::Edit2Click() {
  // While "Skryť" is disabled it cannot take the focus; the next button does.
  ReportErrors([&] { FocusControl(FirstFocus()); });
}

void TForm1::ShowFromTray() {
  lackOfTray_.Touched();  // the user asked for the window
  if (IsWindowVisible(Handle())) {
    // Minimised by another program: back to its normal state.
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    BringToFront();
    return;
  }
  FormShow();
  // The first showing places the window before it appears, so that it never
  // shows at its layout position first.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
  ShowWindow(Handle(), SW_SHOWNORMAL);
  BringToFront();
}

void TForm1::ShowForLackOfTray() {
  const bool wasHidden = !IsWindowVisible(Handle());
  ShowFromTray();
  lackOfTray_.ShownForLackOfTray(wasHidden);
}

void TForm1::Hide() {
  if (!IsWindowVisible(Handle())) return;
  ShowWindow(Handle(), SW_HIDE);
  FormHide();
}

void TForm1::HideToTray() {
  // Without an icon to come back through, hiding would leave the program
  // unreachable: the window stays.
  if (iconInTray_) Hide();
}

void TForm1::BringToFront() {
  // An open error box comes to the front instead of the window it blocks, and
  // takes the activation: it may have come up while another program was in
  // front, and so never have been active.
  HWND front = IsWindowEnabled(Handle()) ? nullptr : OpenErrorBox();
  if (front == nullptr) {
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // While the settings dialog is open, it stays in front of the window it
    // blocks, and takes the activation.
    front = Handle();
    if (!IsWindowEnabled(Handle())) {
      // The dialog by name where the system keeps no last popup of the
      // application window (Wine keeps it per window, not per owner).
      HWND popup = GetLastActivePopup(App().Handle());
      if ((popup == App().Handle() || popup == Handle()) && Form2 != nullptr)
        popup = Form2->Handle();
      if (popup != nullptr && popup != App().Handle() && IsWindowVisible(popup)) front = popup;
    }
  }
  if (front != Handle()) SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(front);
}

void TForm1::ShowPicture(const std::string& path) {
  Image1.SetPicture(LoadBitmapFile(path));
}

void TForm1::ShowCounter(const std::string& text) {
  SetDisplay(Edit1, displayed_[0], text);
}

void TForm1::ShowEnergy(const std::string& text) {
  SetDisplay(Edit2, displayed_[1], text);
}

void TForm1::ShowCost(const std::string& text) {
  SetDisplay(Edit3, displayed_[2], text);
}

void TForm1::SetDisplay(HWND display, std::string& displayed, const std::string& text) {
  // A text that did not change is not set again: the energy and the cost change
  // far less often than every tick.
  if (text == displayed) return;
  displayed = text;
  SetWindowTextW(display, WideFromAnsi(text).c_str());
  // The caret stays at the start, so that the start of a long text shows.
  SendMessageW(display, EM_SETSEL, 0, 0);
}

LRESULT TForm1::DisplayColors(HDC dc) {
  // The displays: black on the system's 3-D light colour, never the see-through white.
  // The brush is made again only when the system's colour has changed.
  const COLORREF background = DrawnSysColor(COLOR_3DLIGHT);
  if (displayBrush_ == nullptr || background != displayBrushColour_) {
    if (displayBrush_ != nullptr) DeleteObject(displayBrush_);
    displayBrush_ = CreateSolidBrush(background);
    displayBrushColour_ = background;
  }
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, background);
  return reinterpret_cast<LRESULT>(displayBrush_);
}

void TForm1::ScreenChanged() {
  // A window that was never placed is placed at its first showing.
  if (activated_) KeepInWorkArea(Handle(), kMainWindowRightGap, kMainWindowBottomGap);
}

LRESULT TForm1::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case kButton1Id:
            Button1Click();
            return 0;
          case kButton2Id:
            Button2Click();
            return 0;
          case kButton3Id:
            Button3Click();
            return 0;
          default:
            break;
        }
      }
      return 0;
    case WM_DRAWITEM:
      DrawClassicButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const auto control = reinterpret_cast<HWND>(lParam);
      if (control == Edit1 || control == Edit2 || control == Edit3) {
        return DisplayColors(reinterpret_cast<HDC>(wParam));
      }
      break;
    }
    case WM_TIMER:
      if (wParam == Timer1.Id()) Timer1Timer();
      if (wParam == trayRetry_.Id()) RetryTrayIcon();
      return 0;
    case WM_SYSCOMMAND:
      // A minimise command hides the window as "Skryť" does; the default
      // processing would minimise it.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        Button1Click();
        return 0;
      }
      break;
    case kTrayIconMessage:
      if (TrayIconCallback(message, wParam, lParam, iconVersion_) == TrayIconAction::kShow) {
        ShowFromTray();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        RememberFocus();
      } else {
        RestoreFocus(FirstFocus());
      }
      lackOfTray_.ActivationChanged(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_CLOSE:
      // Closing the main window, however asked for, ends the program; nothing is saved.
      App().Terminate();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) ScreenChanged();
      ReportErrors([] { SetRegionalSeparators(ReadLocaleSeparators()); });
      break;
    case WM_DISPLAYCHANGE:
      ScreenChanged();
      break;
    case WM_DPICHANGED:
      // Moved to a screen of another scale, or its scale changed: the layout
      // follows, and a placed window goes back to its corner.
      Layout(LOWORD(wParam));
      if (activated_) PlaceAtCorner(Handle(), kMainWindowRightGap, kMainWindowBottomGap);
      return 0;
    default:
      if (message == ShowRequestMessage() && message != 0) {
        // A second start of the program in this session.
        ShowFromTray();
        return kShownAnswer;
      }
      if (message == TaskbarCreatedMessage() && message != 0) {
        // The shell's taskbar was made anew (Explorer restarted), or only its
        // scale changed or a remote session connected, the icon kept: the icon
        // goes in again, or is found there.
        ReportErrors([&] { AddTrayIcon(); });
        return 0;
      }
      break;
  }
  return Form::WndProc(message, wParam, lParam);
}

LRESULT TForm1::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCPAINT) {
    // A display's single-line border, in the window frame's colour, as the
    // system draws it, but never in the see-through white.
    HDC dc = GetWindowDC(control);
    RECT border;
    GetWindowRect(control, &border);
    OffsetRect(&border, -border.left, -border.top);
    SetDCBrushColor(dc, DrawnSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &border, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    ReleaseDC(control, dc);
    return 0;
  }
  // A display's selected text, in the system's highlight colours, never see-through.
  if (message == WM_PAINT && ShowsSelection(control)) {
    PaintAwayFromColourKey(control);
    return 0;
  }
  const LRESULT result = DefaultControlProc(control, message, wParam, lParam);
  if (MaySelect(message) && ShowsSelection(control)) InvalidateRect(control, nullptr, FALSE);
  // A click on a display (a press and its release on it) moves the focus to "Skryť".
  if (message == WM_LBUTTONUP) Edit2Click();
  return result;
}
