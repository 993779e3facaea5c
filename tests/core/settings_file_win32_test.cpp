// The settings file under Windows conditions: other programs' share modes, the
// read-only and hidden attributes, a folder of the file's name, a folder name
// outside the code page and a full disk.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>  // getenv
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/premene.h"
#include "core/program_folder.h"
#include "core/settings_file.h"
#include "core/win32_text.h"
#include "settings_file_fixture.h"

namespace tovrel {
namespace {

const std::string kOldFile = " 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\nold\r\n";
const std::string kNewFile = " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n";

class SettingsFileWin32Test : public SettingsFileTest {
 protected:
  std::wstring WidePath() const { return WideFromUtf8(Path()); }

  // The folder's names once a file that another process let go of has gone
  // (a file deleted while held stays until the holder closes it).
  std::vector<std::string> SettledFolderEntries() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<std::string> names = FolderEntries();
    while (names != kOnlySettings && std::chrono::steady_clock::now() < end) {
      Sleep(20);
      names = FolderEntries();
    }
    return names;
  }
};

// Another program holding a file open for reading: file_holder.exe, built
// beside this test, with the share mode given as letters ("rwd").
class Holder {
 public:
  Holder(const std::wstring& path, const std::wstring& sharing) {
    static int counter = 0;
    const std::wstring events = L"Local\\tovrel-holder-" + std::to_wstring(GetCurrentProcessId()) +
                                L"-" + std::to_wstring(++counter);
    held_ = CreateEventW(nullptr, TRUE, FALSE, (events + L".held").c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, (events + L".release").c_str());
    std::wstring command = L"\"" + WideFromUtf8(ExecutableFolder()) + L"file_holder.exe\" \"" +
                           path + L"\" " + sharing + L" " + events;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      return;
    }
    CloseHandle(process.hThread);
    process_ = process.hProcess;
    const HANDLE ends[] = {held_, process_};
    holds_ = WaitForMultipleObjects(2, ends, FALSE, 60000) == WAIT_OBJECT_0;
  }
  ~Holder() {
    LetGo();
    CloseHandle(held_);
    CloseHandle(release_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  bool Holds() const { return holds_; }

  // Returns once the holder has closed the file and ended.
  void LetGo() {
    if (process_ == nullptr) return;
    SetEvent(release_);
    WaitForSingleObject(process_, 60000);
    CloseHandle(process_);
    process_ = nullptr;
    holds_ = false;
  }

 private:
  HANDLE held_ = nullptr;
  HANDLE release_ = nullptr;
  HANDLE process_ = nullptr;
  bool holds_ = false;
};

// Search indexers, virus scanners and sync clients read the file while they let
// others write and delete it: the save replaces it all the same. A program that
// lets no one else write it keeps it.
TEST_F(SettingsFileWin32Test, AFileAnotherProcessHoldsIsReplacedWhereItsSharingAllows) {
  struct Row {
    const char* name;
    const wchar_t* sharing;
    std::string outcome;
    std::string file;
  };
  const Row rows[] = {
      {"reading, sharing reading, writing and deleting", L"rwd", "saved", kNewFile},
      {"reading, sharing reading only", L"r", kSharingViolationText, kOldFile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(kOldFile);
    SetState(0.15, 230, "Sk");
    Holder holder(WidePath(), row.sharing);
    ASSERT_TRUE(holder.Holds());
    EXPECT_EQ(Save(), row.outcome);
    EXPECT_EQ(ReadSettings(), row.file);
    holder.LetGo();
    EXPECT_EQ(SettledFolderEntries(), kOnlySettings);
    EXPECT_EQ(ReadSettings(), row.file);
  }
}

// A program that shares reading and writing but not deleting: no replace can
// pass it, so the save waits a moment for it to let go.
TEST_F(SettingsFileWin32Test, ASaveWaitsForAProgramThatLetsGoInAMoment) {
  WriteSettings(kOldFile);
  SetState(0.15, 230, "Sk");
  Holder holder(WidePath(), L"rw");
  ASSERT_TRUE(holder.Holds());
  // The save runs beside the test, which lets the holder go meanwhile.
  std::string outcome;
  const HANDLE save = CreateThread(
      nullptr, 0,
      [](void* result) -> DWORD {
        *static_cast<std::string*>(result) = Save();
        return 0;
      },
      &outcome, 0, nullptr);
  ASSERT_NE(save, nullptr);
  // The temporary file complete and closed beside the held one: the save is at
  // the replace. While the save writes it, it lets no one else write it.
  const auto closed = [&] {
    for (const auto& entry : fs::directory_iterator(Folder())) {
      if (entry.path().filename() == kSettingsFileName) continue;
      const HANDLE temp = CreateFileW(entry.path().wstring().c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (temp != INVALID_HANDLE_VALUE) {
        CloseHandle(temp);
        return true;
      }
    }
    return false;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (WaitForSingleObject(save, 0) == WAIT_TIMEOUT && !closed() &&
         std::chrono::steady_clock::now() < end) {
    Sleep(0);
  }
  holder.LetGo();
  WaitForSingleObject(save, INFINITE);
  CloseHandle(save);
  EXPECT_EQ(outcome, "saved");
  EXPECT_EQ(ReadSettings(), kNewFile);
  EXPECT_EQ(SettledFolderEntries(), kOnlySettings);
}

// Share modes belong to each open handle, so a second handle in this process
// stands for another program.
TEST_F(SettingsFileWin32Test, AFileAnotherProgramHoldsIsRefusedAndKept) {
  struct Row {
    const char* name;
    DWORD access;
    DWORD share;
    std::function<std::string()> op;
    std::string outcome;
  };
  const Row rows[] = {
      {"load while another program writes", GENERIC_WRITE, FILE_SHARE_READ, Load,
       kSharingViolationText},
      {"load while another program reads and shares nothing", GENERIC_READ, 0, Load,
       kSharingViolationText},
      {"load while another program reads and lets others read", GENERIC_READ, FILE_SHARE_READ, Load,
       "true"},
      {"save while another program reads and lets others read", GENERIC_READ, FILE_SHARE_READ, Save,
       kSharingViolationText},
      {"save while another program writes", GENERIC_WRITE, FILE_SHARE_READ, Save,
       kSharingViolationText},
      // Opening it for writing works then, but no file that is open can be replaced.
      {"save while another program reads and shares reading and writing", GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE, Save, kAccessDeniedText},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(kOldFile);
    const HANDLE other = CreateFileW(WidePath().c_str(), row.access, row.share, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    SetState(0.15, 230, "Sk");
    EXPECT_EQ(row.op(), row.outcome);
    CloseHandle(other);
    EXPECT_EQ(FolderEntries(), kOnlySettings);
    EXPECT_EQ(ReadSettings(), kOldFile);
    if (row.outcome == "true") {
      ExpectState(1, 2, "old");
    } else {
      ExpectState(0.15, 230, "Sk");
    }
  }
  // Released, the file can be written again.
  EXPECT_EQ(Save(), "saved");
}

TEST_F(SettingsFileWin32Test, AReadOnlyFileIsRefusedAndKept) {
  WriteSettings(kOldFile);
  ASSERT_TRUE(SetFileAttributesW(WidePath().c_str(), FILE_ATTRIBUTE_READONLY));
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), kAccessDeniedText);
  EXPECT_EQ(ReadSettings(), kOldFile);
  EXPECT_EQ(FolderEntries(), kOnlySettings);
  EXPECT_TRUE(GetFileAttributesW(WidePath().c_str()) & FILE_ATTRIBUTE_READONLY);
  ExpectState(0.15, 230, "Sk");
  EXPECT_EQ(Load(), "true");  // reading it is fine
  ExpectState(1, 2, "old");
}

TEST_F(SettingsFileWin32Test, AFolderNamedLikeTheFileIsRefusedAtSave) {
  ASSERT_TRUE(CreateDirectoryW(WidePath().c_str(), nullptr));
  EXPECT_EQ(Load(), "false");
  EXPECT_EQ(Save(), kAccessDeniedText);
  EXPECT_EQ(FolderEntries(), kOnlySettings);
  EXPECT_TRUE(GetFileAttributesW(WidePath().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(SettingsFileWin32Test, AHiddenFileStaysHidden) {
  WriteSettings(kOldFile);
  ASSERT_TRUE(SetFileAttributesW(WidePath().c_str(), FILE_ATTRIBUTE_HIDDEN));
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(ReadSettings(), " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n");
  EXPECT_TRUE(GetFileAttributesW(WidePath().c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// The program folder is UTF-8 in the core and reaches the system as UTF-16, so
// a name that no ANSI code page holds whole works.
TEST_F(SettingsFileWin32Test, AFolderNameOutsideTheCodePageWorks) {
  const std::string folder = folder_ + "\xCE\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xC4\x8D";  // Ω 日本 č
  ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr));
  premene::ProgramFolder = folder + kPathSeparator;
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), "saved");
  SetState(kOldPrice, kOldWatts, kOldCurrency);
  EXPECT_EQ(Load(), "true");
  ExpectState(0.15, 230, "Sk");
  std::ifstream in(PathFromUtf8(premene::ProgramFolder + kSettingsFileName), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            " 1.50000000000000E-0001\r\n 2.30000000000000E+0002\r\nSk\r\n");
}

// TOVREL_FULL_DISK names a small drive of its own (tests/core/wine_full_disk.sh),
// which the test fills before the save.
TEST_F(SettingsFileWin32Test, AFullDiskKeepsTheOldFile) {
  const char* drive = std::getenv("TOVREL_FULL_DISK");
  if (drive == nullptr || GetFileAttributesA(drive) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "no small drive to fill: mounting one needs root";
  }
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"over an old file", true}};
  const fs::path folder = fs::path(drive) / "tovrel";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove_all(folder);
    fs::create_directory(folder);
    premene::ProgramFolder = Utf8(folder) + kPathSeparator;
    if (row.oldFile) {
      std::ofstream(folder / kSettingsFileName, std::ios::binary) << kOldFile;
    }
    {
      // Every byte that still fits, in smaller and smaller pieces.
      std::ofstream filler(folder / "filler", std::ios::binary);
      filler.rdbuf()->pubsetbuf(nullptr, 0);
      for (std::size_t piece = 4096; piece > 0; piece /= 2) {
        const std::string bytes(piece, 'x');
        while (filler.write(bytes.data(), bytes.size())) {
        }
        filler.clear();
      }
    }
    SetState(0.15, 230, "Sk");
    EXPECT_EQ(Save(), "EInOutError 112: I/O error 112");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(Utf8(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    if (row.oldFile) {
      EXPECT_EQ(names, (std::vector<std::string>{"filler", kSettingsFileName}));
      std::ifstream in(folder / kSettingsFileName, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kOldFile);
    } else {
      EXPECT_EQ(names, std::vector<std::string>{"filler"});
    }
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tovrel
