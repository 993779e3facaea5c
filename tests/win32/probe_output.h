#pragma once
// What the test probes print: UTF-8 lines on standard output, which the
// end-to-end scripts read whatever Wine's code page is.

#include <windows.h>

#include <cstddef>  // size_t
#include <string>

inline void PrintLine(const std::wstring& line) {
  const std::wstring withEnd = line + L"\n";
  const int n = WideCharToMultiByte(CP_UTF8, 0, withEnd.data(), static_cast<int>(withEnd.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, withEnd.data(), static_cast<int>(withEnd.size()), utf8.data(), n,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
            nullptr);
}
