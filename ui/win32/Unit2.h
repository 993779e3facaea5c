#pragma once
// The settings dialog: the price of one kilowatt-hour, the total power of the
// appliances and the currency text, stored in the meter state and in the
// settings file by its OK button.

#include <windows.h>

#include <string>

#include "ui/win32/form.h"

class TForm2 : public tovrel::Form {
 public:
  TForm2();
  ~TForm2() override;

  HWND Label1 = nullptr;
  HWND Edit1 = nullptr;  ///< price of one kilowatt-hour
  HWND Label2 = nullptr;
  HWND Edit2 = nullptr;  ///< total power in watts
  HWND Button1 = nullptr;
  HWND Label3 = nullptr;
  HWND Edit3 = nullptr;  ///< currency text

  /// Refills the fields from the settings file, if there is one; runs at every
  /// opening before the dialog becomes visible.
  void FormShow();
  /// Stores the three values, saves them and closes; an error ends it where it arises.
  void Button1Click();
  /// The key filter of Edit1: may replace Key or discard it by emptying it.
  void Edit1KeyPress(std::u16string& Key);
  /// Enables OK exactly while both number fields hold text; serves both fields.
  void Edit1Change();
  void FormCreate();
  /// The key filter of Edit2.
  void Edit2KeyPress(std::u16string& Key);

  /// Places the dialog against the bottom-right corner of the primary display.
  void PlaceAtCorner();
  /// Opens the dialog and returns when it has closed; the program's other
  /// windows take no input meanwhile, and their timers go on.
  void ShowModal();

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  /// Scales the layout to `dpi`: the window's size, its controls and font.
  void Layout(int dpi);
  void Close();
  LRESULT FilterNumberChar(HWND field, WPARAM wParam, LPARAM lParam);

  bool open_ = false;  // between the opening and the closing of a modal run
};

extern TForm2* Form2;
