// What the display end-to-end test changes and reads inside Wine, as another
// program on the same desktop would. Prints UTF-8, one line per item:
//   display_probe fonts HEIGHT             for each of the two faces the layout
//                                          could use, at HEIGHT pixels: the face
//                                          Wine gives, the letters it lacks, the
//                                          captions' widths
//   display_probe set-colours INDEX=RRGGBB...  SetSysColors for the session
//   display_probe colour INDEX             a system colour as RRGGBB
//   display_probe resolution WIDTH HEIGHT  ChangeDisplaySettings for the primary screen
//   display_probe counter-fit              for 100, 150 and 200 %: the width of
//                                          a year's counter (11 digits of each
//                                          kind) in a display as the main
//                                          window makes it, in the layout's
//                                          face; ends with 1 where one is cut
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "probe_output.h"
#include "ui/common/layout_scale.h"
#include "ui/common/longest_counter.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/form.h"

namespace {

// The captions of both windows, in the 8-point font, with the width of their place.
const struct {
  const wchar_t* text;
  int place;
} kCaptions[] = {
    {L"Skry\u0165", 165},
    {L"Koniec", 75},
    {L"Nastavenia", 76},
    {L"Jednotkova cena 1kWatt / 1Hodinu:", 175},
    {L"Celkov\u00FD s\u00FA\u010Det spotrebi\u010Dov vo Watt:", 169},
    {L"Mena:", 30},
    {L"OK", 75},
};
constexpr wchar_t kSlovakLetters[] = L"\u0165\u010D\u00FA\u00FD\u0161\u017E\u013E\u0148";

int Fonts(int height) {
  HDC dc = GetDC(nullptr);
  for (const wchar_t* face : {L"MS Sans Serif", L"Microsoft Sans Serif"}) {
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t given[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, given);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    WORD glyphs[16] = {};
    const int letters = static_cast<int>(wcslen(kSlovakLetters));
    GetGlyphIndicesW(dc, kSlovakLetters, letters, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    std::wstring missing;
    for (int i = 0; i < letters; ++i) {
      if (glyphs[i] == 0xFFFF) missing += kSlovakLetters[i];
    }
    wchar_t line[256];
    swprintf(line, 256, L"face %ls: given %ls, %ls, height %ld, missing letters [%ls]", face, given,
             (metrics.tmPitchAndFamily & TMPF_TRUETYPE) ? L"TrueType" : L"raster",
             static_cast<long>(metrics.tmHeight), missing.c_str());
    PrintLine(line);
    for (const auto& caption : kCaptions) {
      SIZE size{};
      GetTextExtentPoint32W(dc, caption.text, static_cast<int>(wcslen(caption.text)), &size);
      swprintf(line, 256, L"  %ls: %ld of %d", caption.text, static_cast<long>(size.cx),
               caption.place);
      PrintLine(line);
    }
    SelectObject(dc, old);
    DeleteObject(font);
  }
  ReleaseDC(nullptr, dc);
  return 0;
}

int SetColours(int count, wchar_t** items) {
  std::vector<int> indices;
  std::vector<COLORREF> colours;
  for (int i = 0; i < count; ++i) {
    int index = 0;
    unsigned rgb = 0;
    if (swscanf(items[i], L"%d=%x", &index, &rgb) != 2) return 2;
    indices.push_back(index);
    colours.push_back(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  }
  return SetSysColors(count, indices.data(), colours.data()) ? 0 : 1;
}

int Colour(const wchar_t* item) {
  const COLORREF colour = GetSysColor(_wtoi(item));
  wchar_t line[16];
  swprintf(line, 16, L"%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  PrintLine(line);
  return 0;
}

int Resolution(int width, int height) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(width);
  mode.dmPelsHeight = static_cast<DWORD>(height);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  const LONG result = ChangeDisplaySettingsW(&mode, 0);
  wchar_t line[64];
  swprintf(line, 64, L"ChangeDisplaySettings: %ld", static_cast<long>(result));
  PrintLine(line);
  return result == DISP_CHANGE_SUCCESSFUL ? 0 : 1;
}

// A year's counter in a display of the main window's size, style and font at
// each scale: the text's width against the edit's text area.
int CounterFit() {
  int cut = 0;
  for (const int dpi : {96, 144, 192}) {
    HFONT font = tovrel::CreateLayoutFont(tovrel::kDisplayLayoutFont, dpi);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | tovrel::kDisplayStyle, 0, 0,
                                tovrel::ScaleToDpi(tovrel::kDisplayLayoutWidth, dpi),
                                tovrel::ScaleToDpi(tovrel::kDisplayLayoutHeight, dpi), nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    if (edit == nullptr) return 2;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT area{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC dc = GetDC(edit);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t given[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, given);
    for (char digit = '0'; digit <= '9'; ++digit) {
      const std::string text = tovrel::CounterTextOf(digit);
      const std::wstring wide(text.begin(), text.end());  // ASCII
      SIZE size{};
      GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
      const long room = area.right - area.left;
      if (size.cx > room) ++cut;
      wchar_t line[160];
      swprintf(line, 160, L"%d dpi, %ls (given %ls): %ls %ld of %ld%ls", dpi, tovrel::LayoutFace(),
               given, wide.c_str(), static_cast<long>(size.cx), room,
               size.cx > room ? L" CUT" : L"");
      PrintLine(line);
    }
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    DestroyWindow(edit);
    DeleteObject(font);
  }
  return cut == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"fonts" && argc == 3) return Fonts(_wtoi(argv[2]));
  if (command == L"set-colours") return SetColours(argc - 2, argv + 2);
  if (command == L"colour" && argc == 3) return Colour(argv[2]);
  if (command == L"resolution" && argc == 4) return Resolution(_wtoi(argv[2]), _wtoi(argv[3]));
  if (command == L"counter-fit" && argc == 2) return CounterFit();
  return 2;
}
