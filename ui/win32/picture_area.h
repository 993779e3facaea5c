#pragma once
// The picture area of the main window: draws its picture at the picture's own
// size from its top-left corner, neither stretched nor centred, cut off at its
// edges, on white.

#include <windows.h>

#include "ui/win32/picture_loader.h"

namespace tovrel {

class PictureArea {
 public:
  PictureArea() = default;
  PictureArea(const PictureArea&) = delete;
  PictureArea& operator=(const PictureArea&) = delete;

  /// Creates the area as a child window at its place.
  void Create(HWND parent, int left, int top, int width, int height);
  HWND Handle() const { return handle_; }

  /// Shows this picture in place of the one shown.
  void SetPicture(Picture picture);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc) const;

  HWND handle_ = nullptr;
  Picture picture_;
};

}  // namespace tovrel
