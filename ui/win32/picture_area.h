#pragma once
// The picture area of the main window: draws its picture at the picture's own
// size from its top-left corner, neither stretched nor centred, cut off at its
// edges, on white. On a screen of more pixels per inch the picture grows with
// the layout, each of its pixels repeated (nearest neighbour): no colour is
// mixed, so its white stays exactly the window's see-through white.

#include <windows.h>

#include "ui/win32/picture_loader.h"

namespace tovrel {

class PictureArea {
 public:
  PictureArea() = default;
  PictureArea(const PictureArea&) = delete;
  PictureArea& operator=(const PictureArea&) = delete;

  /// Creates the area as a child window; its owner places it.
  void Create(HWND parent);
  HWND Handle() const { return handle_; }
  /// Draws the picture scaled from 96 pixels per inch to `dpi`.
  void SetDpi(int dpi);

  /// Shows this picture in place of the one shown.
  void SetPicture(Picture picture);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc) const;

  HWND handle_ = nullptr;
  Picture picture_;
  int dpi_ = 96;
};

}  // namespace tovrel
