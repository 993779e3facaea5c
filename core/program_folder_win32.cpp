#include "program_folder.h"

#include <windows.h>  // GetModuleFileNameW

#include <vector>

#include "win32_text.h"

namespace tovrel {

std::string ExecutableFolder() {
  // The name is cut to the buffer when it does not fit (and the call says so), so grow it.
  for (DWORD size = MAX_PATH; size <= 32768 * 2; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (n == 0) return {};
    if (n < size) {
      const std::wstring_view path(buffer.data(), n);
      return Utf8FromWide(path.substr(0, path.rfind(L'\\') + 1));
    }
  }
  return {};
}

}  // namespace tovrel
