#include <windows.h>  // CreateFileW, ReadFile, WriteFile, SetFileInformationByHandle, ReplaceFileW

#include <cstddef>  // offsetof
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "held_file_retry.h"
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
  void Reset(HANDLE handle) {
    if (IsOpen()) Close();
    handle_ = handle;
    if (settingsFile_ && IsOpen()) premene::SettingsFile = reinterpret_cast<std::intptr_t>(handle_);
  }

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

// Creates a file of a name not yet taken in the folder: ".set.dat.<process>.<n>".
HANDLE CreateTempFile(const std::wstring& folder, std::wstring& path, DWORD attributes) {
  static unsigned counter = 0;
  for (int attempt = 0;; ++attempt) {
    path = folder + L".set.dat." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::to_wstring(++counter);
    const HANDLE file = OpenShared(path, GENERIC_WRITE, CREATE_NEW, attributes);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || attempt == 100) {
      return file;
    }
  }
}

// Runs an attempt again while it fails because another program holds the file
// for a moment; 0 or the last error.
template <typename Attempt>
DWORD RetryWhileHeld(Attempt attempt) {
  for (int n = 0;; ++n) {
    const DWORD error = attempt();
    if (error == ERROR_SUCCESS) return error;
    const int delay = HeldFileRetryDelayMs(static_cast<int>(error), n);
    if (delay < 0) return error;
    Sleep(static_cast<DWORD>(delay));
  }
}

// The rename by handle of Windows 10 1809 and later. The headers declare it only
// for a _WIN32_WINNT of Windows 10, which would let in calls that Windows 7
// lacks as well, so its parts are spelt out here with the Windows SDK's values:
// FILE_RENAME_INFO with a DWORD of flags in place of its BOOLEAN ReplaceIfExists
// (a union of the two there), and the information class 22.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
constexpr DWORD kRenameReplaceIfExists = 0x1;  // FILE_RENAME_FLAG_REPLACE_IF_EXISTS
constexpr DWORD kRenamePosixSemantics = 0x2;   // FILE_RENAME_FLAG_POSIX_SEMANTICS
struct RenameInfoEx {
  DWORD flags;
  HANDLE rootDirectory;
  DWORD fileNameLength;  // in bytes, without a terminating null
  WCHAR fileName[1];
};
static_assert(offsetof(RenameInfoEx, rootDirectory) == offsetof(FILE_RENAME_INFO, RootDirectory));
static_assert(offsetof(RenameInfoEx, fileNameLength) == offsetof(FILE_RENAME_INFO, FileNameLength));
static_assert(offsetof(RenameInfoEx, fileName) == offsetof(FILE_RENAME_INFO, FileName));

// Renames a file over the file at an absolute path with POSIX semantics: the
// old file's name goes at once even while other programs hold it open with
// delete sharing. NTFS on Windows 10 1809 and later; elsewhere the call fails
// (87 before 1809 and under Wine) and the caller goes on to the next way.
DWORD RenameWithPosixSemantics(const std::wstring& from, std::wstring_view to) {
  const HANDLE file = CreateFileW(from.c_str(), DELETE | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  const DWORD nameBytes = static_cast<DWORD>(to.size() * sizeof(WCHAR));
  const DWORD size = static_cast<DWORD>(sizeof(RenameInfoEx)) + nameBytes;
  // Whole pointers, so that the structure's handle is aligned.
  std::vector<void*> buffer((size + sizeof(void*) - 1) / sizeof(void*));
  auto* info = reinterpret_cast<RenameInfoEx*>(buffer.data());
  info->flags = kRenameReplaceIfExists | kRenamePosixSemantics;
  info->rootDirectory = nullptr;  // a full path; a bare name is taken from the current folder
  info->fileNameLength = nameBytes;
  to.copy(info->fileName, to.size());
  const DWORD error = SetFileInformationByHandle(file, kFileRenameInfoEx, info, size)
                          ? ERROR_SUCCESS
                          : GetLastError();
  CloseHandle(file);
  return error;
}

// ReplaceFileW and the rename by handle want an absolute path; the program
// folder is one unless the system did not tell it.
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD n = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (n == 0 || n >= size) return path;
  full.resize(n);
  return full;
}

// One attempt to put the complete temporary file in place of the settings file:
// 0 or the error. The old file stays whole and under its name whenever it fails.
DWORD PutInPlace(const std::wstring& temp, const std::wstring& path, const std::wstring& backup) {
  if (RenameWithPosixSemantics(temp, path) == ERROR_SUCCESS) return ERROR_SUCCESS;

  // ReplaceFileW moves the old file to the backup name, which Windows allows
  // while others hold it with delete sharing, and the new one into its place.
  // Without a backup name a failure of the second step would leave no file of
  // the old name.
  if (ReplaceFileW(path.c_str(), temp.c_str(), backup.c_str(),
                   REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                   nullptr)) {
    return ERROR_SUCCESS;
  }
  switch (GetLastError()) {
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
      // The old file went to the backup name, the new one did not go in: the old one goes back.
      if (!MoveFileExW(backup.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return GetLastError();
      }
      break;
    default:
      // ERROR_UNABLE_TO_REMOVE_REPLACED and ERROR_UNABLE_TO_MOVE_REPLACEMENT
      // leave both files under their own names; ERROR_FILE_NOT_FOUND: no old file yet.
      break;
  }

  // The plain replace: a first save, and file systems that know neither of the above.
  if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return ERROR_SUCCESS;
  }
  return GetLastError();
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
  const std::wstring path = FullPath(WideFromUtf8(SettingsPath()));

  // A read-only file and a directory of that name are refused at once (5).
  // Windows would refuse to open a read-only file for writing below; Wine run
  // by root opens it all the same, and the replace would go through.
  const DWORD present = GetFileAttributesW(path.c_str());
  if (present != INVALID_FILE_ATTRIBUTES &&
      (present & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    throw EInOutError(kAccessDenied);
  }

  // Opening the present file for writing refuses a file another program
  // writes or holds without letting others write (32) before anything is
  // written, once that program has had a moment to let go.
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  {
    Handle old(INVALID_HANDLE_VALUE, false);
    const DWORD error = RetryWhileHeld([&]() -> DWORD {
      old.Reset(OpenShared(path, GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
      return old.IsOpen() ? ERROR_SUCCESS : GetLastError();
    });
    if (old.IsOpen()) {
      BY_HANDLE_FILE_INFORMATION info;
      if (!GetFileInformationByHandle(old.get(), &info)) ThrowLastError();
      attributes = info.dwFileAttributes & kKeptAttributes;
      if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    } else if (error != ERROR_FILE_NOT_FOUND) {
      throw EInOutError(static_cast<int>(error));
    }
    // Closed again before the replace, which needs the file not to be open for writing.
  }

  // The new content goes to a temporary file in the same folder and replaces
  // the old file only once it is complete on disk.
  // Windows deletes no file that is open: the handle is closed before the
  // temporary file's guard deletes it.
  std::wstring tempPath;
  const HANDLE tempHandle =
      CreateTempFile(path.substr(0, path.rfind(L'\\') + 1), tempPath, attributes);
  if (tempHandle == INVALID_HANDLE_VALUE) ThrowLastError();
  TempFile temp(std::move(tempPath));
  Handle file(tempHandle, true);

  WriteAll(file.get(), content);
  if (!FlushFileBuffers(file.get())) ThrowLastError();
  if (!file.Close()) ThrowLastError();

  const std::wstring backup = temp.path() + L".old";
  const DWORD error = RetryWhileHeld([&] { return PutInPlace(temp.path(), path, backup); });
  if (error != ERROR_SUCCESS) throw EInOutError(static_cast<int>(error));
  temp.Keep();
  // The old file, where ReplaceFileW moved it aside. A program that still holds
  // it keeps it, under that name, until it lets go.
  DeleteFileW(backup.c_str());
}

}  // namespace tovrel
