#include <windows.h>  // CreateFileW, ReadFile, WriteFile, FlushFileBuffers, MoveFileExW

#include <string>
#include <string_view>

#include "errors.h"
#include "settings_file_io.h"
#include "win32_text.h"

namespace tovrel {
namespace {

// GetLastError() codes are the error table's own: 2, 3, 4, 5, 32 (held by
// another program), 112 (disk full) and so on.
[[noreturn]] void ThrowLastError() {
  const DWORD error = GetLastError();
  throw EInOutError(error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : static_cast<int>(error));
}

// An open handle, closed on every way out of its scope. The one through which
// the settings are read or written is also shown in premene::SettingsFile for
// as long as it is open.
class Handle {
 public:
  Handle(HANDLE handle, bool settingsFile) : handle_(handle), settingsFile_(settingsFile) {
    if (settingsFile_) premene::SettingsFile = reinterpret_cast<std::intptr_t>(handle_);
  }
  ~Handle() {
    if (IsOpen()) Close();
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  // The handle is gone even when the call reports an error.
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    if (settingsFile_) premene::SettingsFile = premene::kSettingsFileClosed;
    return closed;
  }

 private:
  HANDLE handle_;
  bool settingsFile_;
};

// Others may read the file while we have it open, but not write it.
HANDLE OpenShared(const std::wstring& path, DWORD access, DWORD creation, DWORD attributes) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, creation, attributes, nullptr);
}

std::string ReadAll(HANDLE file) {
  std::string data;
  char buffer[4096];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) ThrowLastError();
    if (n == 0) return data;
    data.append(buffer, n);
  }
}

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD n = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr)) {
      ThrowLastError();
    }
    if (n == 0) throw EInOutError(ERROR_DISK_FULL);  // no progress: never loop forever
    bytes.remove_prefix(n);
  }
}

// The temporary file is deleted unless it has been moved into place.
class TempFile {
 public:
  explicit TempFile(std::wstring path) : path_(std::move(path)) {}
  ~TempFile() {
    if (!kept_) DeleteFileW(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::wstring& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::wstring path_;
  bool kept_ = false;
};

// Attributes of the old file that its replacement keeps; read-only is refused earlier.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Creates a file of a name not yet taken in the program folder: ".set.dat.<process>.<n>".
HANDLE CreateTempFile(std::wstring& path, DWORD attributes) {
  static unsigned counter = 0;
  const std::wstring folder = WideFromUtf8(premene::ProgramFolder);
  for (int attempt = 0;; ++attempt) {
    path = folder + L".set.dat." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(++counter);
    const HANDLE file = OpenShared(path, GENERIC_WRITE, CREATE_NEW, attributes);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || attempt == 100) {
      return file;
    }
  }
}

}  // namespace

bool SettingsFileExists() {
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(SettingsPath()).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadSettingsFile() {
  Handle file(
      OpenShared(WideFromUtf8(SettingsPath()), GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL),
      true);
  if (!file.IsOpen()) ThrowLastError();
  return ReadAll(file.get());
}

void WriteSettingsFile(std::string_view content) {
  const std::wstring path = WideFromUtf8(SettingsPath());

  // Opening the present file for writing refuses a read-only file (5), a
  // directory of that name (5) and a file another program holds (32) before
  // anything is written.
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  {
    Handle old(OpenShared(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL), false);
    if (old.IsOpen()) {
      BY_HANDLE_FILE_INFORMATION info;
      if (!GetFileInformationByHandle(old.get(), &info)) ThrowLastError();
      // Windows refuses to open a read-only file for writing; Wine run by root
      // opens it all the same, and the move would replace it.
      if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) throw EInOutError(kAccessDenied);
      attributes = info.dwFileAttributes & kKeptAttributes;
      if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      ThrowLastError();
    }
    // Closed again before the move: Windows does not replace a file that is open.
  }

  // The new content goes to a temporary file in the same folder and replaces
  // the old file only once it is complete on disk.
  // Windows deletes no file that is open: the handle is closed before the
  // temporary file's guard deletes it.
  std::wstring tempPath;
  const HANDLE tempHandle = CreateTempFile(tempPath, attributes);
  if (tempHandle == INVALID_HANDLE_VALUE) ThrowLastError();
  TempFile temp(std::move(tempPath));
  Handle file(tempHandle, true);

  WriteAll(file.get(), content);
  if (!FlushFileBuffers(file.get())) ThrowLastError();
  if (!file.Close()) ThrowLastError();

  if (!MoveFileExW(temp.path().c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ThrowLastError();
  }
  temp.Keep();
}

}  // namespace tovrel
