#include "ui/win32/Unit2.h"

#include <cstddef>
#include <vector>

#include "core/separators.h"
#include "core/win32_text.h"
#include "ui/common/corner_placement.h"
#include "ui/common/label_fit.h"
#include "ui/common/layout_scale.h"
#include "ui/common/number_key_filter.h"
#include "ui/common/settings_form.h"
#include "ui/win32/application.h"
#include "ui/win32/error_box.h"
#include "ui/win32/screen.h"
#include "ui/win32/task_windows.h"
#include "ui/win32/window_text.h"

using namespace tovrel;

TForm2* Form2 = nullptr;

namespace {

constexpr wchar_t kWindowClass[] = L"TForm2";
// A fixed dialog frame with a close button only.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
// The layout, in pixels at 96 pixels per inch; the fields and OK are made in tab order.
constexpr Rect kForm{388, 118, 240, 98};  // the client area's size
constexpr Rect kLabel1{5, 15, 175, 13};
constexpr Rect kLabel3{5, 40, 169, 13};
constexpr Rect kLabel2{5, 70, 30, 13};
constexpr Rect kEdit1{185, 10, 46, 21};
constexpr Rect kEdit2{185, 35, 46, 21};
constexpr Rect kEdit3{40, 65, 46, 21};
constexpr Rect kButton1{160, 65, 75, 25};
enum ControlId { kEdit1Id = 201, kEdit2Id, kEdit3Id, kButton1Id, kLabelId };

// The layout's one font: 8 points.
constexpr int kFont = 0;
const std::vector<LayoutFont> kFonts{{8, false}};

// The width a label's caption needs in `font`, in the screen's pixels.
int CaptionWidth(HWND label, HFONT font) {
  const std::wstring caption = WindowText(label);
  HDC dc = GetDC(label);
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  return size.cx;
}

}  // namespace

TForm2::TForm2() : Form(kFonts) {
  RegisterFormClass(kWindowClass, GetSysColorBrush(COLOR_BTNFACE));
  const SIZE outer = OuterSize(kForm.width, kForm.height, kStyle, kExStyle, kLayoutDpi);
  CreateHandle(kWindowClass, L"Nastavenia", kStyle, kExStyle,
               {kForm.left, kForm.top, outer.cx, outer.cy}, App().Handle());
  CreateControls();
  Layout(Dpi());
  FormCreate();
}

TForm2::~TForm2() {
  DestroyHandle();
}

void TForm2::Layout(int dpi) {
  ScaleLayout(dpi);
  // A caption wider than its place in another face than the layout's shows
  // whole: its label widens, and the fields, OK and the dialog make room.
  const struct {
    HWND control;
    Rect layout;
    bool label;
  } controls[] = {{Label1, kLabel1, true},   {Edit1, kEdit1, false},  {Label3, kLabel3, true},
                  {Edit2, kEdit2, false},    {Label2, kLabel2, true}, {Edit3, kEdit3, false},
                  {Button1, kButton1, false}};
  std::vector<LaidOut> laidOut;
  for (const auto& c : controls)
    laidOut.push_back(
        {ScaleToDpi(c.layout, dpi), c.label ? CaptionWidth(c.control, Font(kFont)) : 0});
  Rect client = ScaleToDpi(kForm, dpi);
  const FittedLayout fitted = FitLabels(client.width, laidOut);
  for (std::size_t i = 0; i < laidOut.size(); ++i) {
    const Rect& p = fitted.places[i];
    if (p != laidOut[i].place)
      MoveWindow(controls[i].control, p.left, p.top, p.width, p.height, TRUE);
  }
  client.width = fitted.formWidth;
  const SIZE outer = OuterSize(client.width, client.height, kStyle, kExStyle, dpi);
  SetWindowPos(Handle(), nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm2::CreateControls() {
  const DWORD label = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  const wchar_t* const caption1 = L"Jednotkova cena 1kWatt / 1Hodinu:";
  const wchar_t* const caption3 = L"Celkov\u00FD s\u00FA\u010Det spotrebi\u010Dov vo Watt:";
  const wchar_t* const caption2 = L"Mena:";
  const DWORD field = WS_TABSTOP | ES_AUTOHSCROLL;
  // Each label right before its field: a screen reader names a field by the
  // static control created last before it. The labels take no focus, so the
  // tab order stays the fields' and then OK's.
  Label1 = CreateControl(L"STATIC", caption1, label, 0, kLabel1, kLabelId, kFont);
  Edit1 = CreateControl(L"EDIT", L"", field, WS_EX_CLIENTEDGE, kEdit1, kEdit1Id, kFont);
  Label3 = CreateControl(L"STATIC", caption3, label, 0, kLabel3, kLabelId, kFont);
  Edit2 = CreateControl(L"EDIT", L"", field, WS_EX_CLIENTEDGE, kEdit2, kEdit2Id, kFont);
  Label2 = CreateControl(L"STATIC", caption2, label, 0, kLabel2, kLabelId, kFont);
  Edit3 = CreateControl(L"EDIT", L"", field, WS_EX_CLIENTEDGE, kEdit3, kEdit3Id, kFont);
  // The fields take texts of any length.
  for (HWND edit : {Edit1, Edit2, Edit3}) SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  Button1 =
      CreateControl(L"BUTTON", L"OK", WS_TABSTOP | BS_PUSHBUTTON, 0, kButton1, kButton1Id, kFont);
  Subclass(Edit1);
  Subclass(Edit2);
}

void TForm2::FormShow() {
  ReportErrors([this] {
    SettingsTexts texts;
    if (!LoadSettingsTexts(texts)) return;
    SetAnsiWindowText(Edit1, texts.price);
    SetAnsiWindowText(Edit2, texts.watts);
    SetAnsiWindowText(Edit3, texts.currency);
  });
}

void TForm2::Button1Click() {
  ReportErrors([this] {
    StoreAndSaveSettings({AnsiWindowText(Edit1), AnsiWindowText(Edit2), AnsiWindowText(Edit3)});
    Close();
  });
}

void TForm2::Edit1KeyPress(std::u16string& Key) {
  FilterNumberKey(U16FromWide(WindowText(Edit1)), Key,
                  U16FromWide(WideFromAnsi(RegionalSeparators().decimal)));
}

void TForm2::Edit1Change() {
  EnableWindow(Button1, OkEnabled(AnsiWindowText(Edit1), AnsiWindowText(Edit2)));
}

void TForm2::FormCreate() {
  Edit1Change();
}

void TForm2::Edit2KeyPress(std::u16string& Key) {
  FilterNumberKey(U16FromWide(WindowText(Edit2)), Key,
                  U16FromWide(WideFromAnsi(RegionalSeparators().decimal)));
}

void TForm2::PlaceAtCorner() {
  tovrel::PlaceAtCorner(Handle(), kDialogRightGap, kDialogBottomGap);
}

void TForm2::ShowModal() {
  FormShow();
  DisabledTaskWindows disabled(Handle());
  open_ = true;
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
  while (open_ && App().ProcessMessage()) {
  }
  open_ = false;
  // The others first, so that the activation goes back to the main window.
  disabled.Restore();
  ShowWindow(Handle(), SW_HIDE);
}

void TForm2::Close() {
  open_ = false;
}

LRESULT TForm2::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == kButton1Id && code == BN_CLICKED) {
        Button1Click();
      } else if ((id == kEdit1Id || id == kEdit2Id) && code == EN_CHANGE) {
        Edit1Change();
      }
      return 0;  // no default or cancel button: the dialog's own commands do nothing
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        RememberFocus();
      } else {
        // The first opening focuses the price, later ones the control that had
        // the focus; a field gets the focus with its whole text selected, as at
        // a Tab. (A click in a field places the caret after this.)
        RestoreFocus(Edit1);
        const HWND focus = GetFocus();
        if (focus == Edit1 || focus == Edit2 || focus == Edit3) {
          SendMessageW(focus, EM_SETSEL, 0, -1);
        }
      }
      return 0;
    case WM_CLOSE:
      // The close button and Alt+F4 store nothing; the texts stay in the fields.
      Close();
      return 0;
    case WM_DPICHANGED: {
      // On a screen of another scale: the layout follows, where the system suggests.
      Layout(LOWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      break;
  }
  return Form::WndProc(message, wParam, lParam);
}

LRESULT TForm2::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && (control == Edit1 || control == Edit2)) {
    return FilterNumberChar(control, wParam, lParam);
  }
  return DefaultControlProc(control, message, wParam, lParam);
}

LRESULT TForm2::FilterNumberChar(HWND field, WPARAM wParam, LPARAM lParam) {
  std::u16string key(1, static_cast<char16_t>(wParam));
  if (field == Edit1) {
    Edit1KeyPress(key);
  } else {
    Edit2KeyPress(key);
  }
  // What the filter lets through reaches the field as typed characters; a
  // discarded one never does.
  for (const char16_t character : key) {
    DefaultControlProc(field, WM_CHAR, static_cast<WPARAM>(character), lParam);
  }
  return 0;
}
