// The settings file's behaviour under POSIX conditions: file modes and the
// umask, folders an ordinary user may not write, descriptor and file-size
// limits, a really full file system, and other programs' flock() locks.
#include <fcntl.h>         // open
#include <sched.h>         // unshare
#include <signal.h>        // signal, SIGXFSZ
#include <sys/file.h>      // flock
#include <sys/mount.h>     // mount
#include <sys/resource.h>  // setrlimit
#include <sys/stat.h>      // chmod, umask
#include <sys/wait.h>      // waitpid
#include <unistd.h>        // fork, pipe, setuid

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>  // strerror
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/premene.h"
#include "core/settings_file.h"
#include "settings_file_fixture.h"

namespace tovrel {
namespace {

// Runs `op` in a child process, so that the limits and the identity it changes
// stay there, and returns the line it reports.
std::string InChild(const std::function<std::string()>& op) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    const std::string line = op();
    const bool sent = ::write(channel[1], line.data(), line.size()) == ssize_t(line.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string line;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) line.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + line;
  return line;
}

TEST_F(SettingsFileTest, SavedFileKeepsTheOldModeOrFollowsTheUmask) {
  struct Row {
    const char* name;
    int oldMode;  // -1: no file yet
    mode_t umask;
    fs::perms mode;
  };
  const Row rows[] = {
      {"a new file follows the umask 022", -1, 022, fs::perms(0644)},
      {"a new file follows the umask 077", -1, 077, fs::perms(0600)},
      {"a new file with no umask", -1, 0, fs::perms(0666)},
      {"an existing file keeps its mode", 0604, 077, fs::perms(0604)},
  };
  const mode_t previous = ::umask(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (row.oldMode >= 0) {
      WriteSettings("old");
      fs::permissions(Path(), fs::perms(row.oldMode));
    }
    ::umask(row.umask);
    EXPECT_EQ(Save(), "saved");
    EXPECT_EQ(fs::status(Path()).permissions(), row.mode);
  }
  ::umask(previous);
}

// A file without write permission is refused even for root, as a read-only
// file is for every user.
TEST_F(SettingsFileTest, ReadOnlyFileIsRefusedAndKept) {
  WriteSettings("1\r\n2\r\nold\r\n");
  fs::permissions(Path(), fs::perms(0444));
  SetState(0.15, 230, "Sk");
  EXPECT_EQ(Save(), kAccessDeniedText);
  EXPECT_EQ(ReadSettings(), "1\r\n2\r\nold\r\n");
  EXPECT_EQ(FolderEntries(), kOnlySettings);
  ExpectState(0.15, 230, "Sk");
}

TEST_F(SettingsFileTest, FolderThatCannotBeWrittenIsRefused) {
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"with a writable file in it", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (row.oldFile) {
      WriteSettings("old");
      fs::permissions(Path(), fs::perms(0666));
    }
    fs::permissions(Folder(), fs::perms(0555));
    // Root writes anywhere; an ordinary user is what the folder refuses.
    EXPECT_EQ(InChild([] {
                if (::getuid() == 0 && ::setuid(65534) != 0) return std::string("setuid failed");
                return Save();
              }),
              kAccessDeniedText);
    fs::permissions(Folder(), fs::perms(0700));
    EXPECT_EQ(FolderEntries(), row.oldFile ? kOnlySettings : std::vector<std::string>{});
    if (row.oldFile) {
      EXPECT_EQ(ReadSettings(), "old");
    }
  }
}

TEST_F(SettingsFileTest, TooManyOpenFiles) {
  struct Row {
    const char* name;
    int spare;  // descriptors left free
    std::function<std::string()> op;
  };
  const Row rows[] = {
      {"load", 0, Load},
      {"save", 0, Save},
      {"save, once the old file is held", 1, Save},
  };
  WriteSettings("1\r\n2\r\nold\r\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(InChild([&] {
                // UBSan's type check probes memory through a pipe the first time
                // it meets a type, so let it meet the error before the
                // descriptors run out.
                Outcome([]() -> std::string { throw EInOutError(kTooManyOpenFiles); });
                // Every descriptor below the lowest free one is in use.
                const int lowestFree = ::dup(0);
                ::close(lowestFree);
                const rlim_t limit = rlim_t(lowestFree + row.spare);
                rlimit limits;
                ::getrlimit(RLIMIT_NOFILE, &limits);
                limits.rlim_cur = limit;
                if (::setrlimit(RLIMIT_NOFILE, &limits) != 0)
                  return std::string("setrlimit failed");
                return row.op();
              }),
              "EInOutError 4: Too many open files");
    EXPECT_EQ(ReadSettings(), "1\r\n2\r\nold\r\n");
    EXPECT_EQ(FolderEntries(), kOnlySettings);
  }
}

// The write fails after the temporary file has been begun. SIGXFSZ is ignored
// here as the program's signal set-up ignores it from its start (the core itself
// never touches signals); file_size_limit_e2e shows that on the real program.
TEST_F(SettingsFileTest, FileSizeLimitKeepsTheOldFile) {
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"over an old file", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fs::remove(Path());
    if (row.oldFile) WriteSettings("1\r\n2\r\nold\r\n");
    SetState(0.15, 230, "Sk");
    EXPECT_EQ(InChild([] {
                // Files may grow to 30 bytes; the write past that fails with EFBIG.
                ::signal(SIGXFSZ, SIG_IGN);
                rlimit limits;
                ::getrlimit(RLIMIT_FSIZE, &limits);
                limits.rlim_cur = 30;
                if (::setrlimit(RLIMIT_FSIZE, &limits) != 0) return std::string("setrlimit failed");
                return Save();
              }),
              "EInOutError 27: I/O error 27");
    if (row.oldFile) {
      EXPECT_EQ(ReadSettings(), "1\r\n2\r\nold\r\n");
      EXPECT_EQ(FolderEntries(), kOnlySettings);
    } else {
      EXPECT_EQ(FolderEntries(), std::vector<std::string>{});
    }
  }
}

// Gives this process a mount namespace of its own, so that what it mounts
// stays with it: as root directly, otherwise in a user namespace of its own
// where it is root. An empty text on success, else why not.
std::string PrivateMountNamespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("no mount namespace: ") + std::strerror(errno);
    const auto put = [](const char* path, const std::string& text) { std::ofstream(path) << text; };
    put("/proc/self/setgroups", "deny");
    put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
    put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
  }
  // Mounts made here must not reach the namespace this one was copied from.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  return "";
}

// A really full file system: a small tmpfs as the program folder, filled up
// after the old file was written. The save must fail with ENOSPC and leave the
// old file whole, with no temporary file beside it.
TEST_F(SettingsFileTest, FullDiskKeepsTheOldFile) {
  struct Row {
    const char* name;
    bool oldFile;
  };
  const Row rows[] = {{"with no file yet", false}, {"over an old file", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetState(0.15, 230, "Sk");
    // The tmpfs lives and dies with the child, which reports what it found there.
    const std::string report = InChild([&] {
      const std::string why = PrivateMountNamespace();
      if (!why.empty()) return "skip: " + why;
      if (::mount("tovrel-full", folder_.c_str(), "tmpfs", 0, "size=64k") != 0)
        return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
      if (row.oldFile) WriteSettings("1\r\n2\r\nold\r\n");
      {
        std::ofstream filler(folder_ + "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
      }
      const std::string outcome = Save();
      std::string names;
      for (const std::string& name : FolderEntries()) names += " " + name;
      return outcome + " |" + names + " | " + ReadSettings();
    });
    if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, row.oldFile
                          ? "EInOutError 28: I/O error 28 | filler set.dat | 1\r\n2\r\nold\r\n"
                          : "EInOutError 28: I/O error 28 | filler | ");
  }
}

// flock() locks belong to an open file description, so a second open() in this
// process stands for another program.
TEST_F(SettingsFileTest, AnotherProgramsLockIsASharingViolation) {
  struct Row {
    const char* name;
    int lock;
    std::function<std::string()> op;
    std::string outcome;
  };
  const Row rows[] = {
      {"load while another program writes", LOCK_EX, Load, kSharingViolationText},
      {"load while another program reads", LOCK_SH, Load, "true"},
      {"save while another program reads", LOCK_SH, Save, kSharingViolationText},
      {"save while another program writes", LOCK_EX, Save, kSharingViolationText},
  };
  const std::string old = " 1.00000000000000E+0000\r\n 2.00000000000000E+0000\r\nold\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSettings(old);
    const int other = ::open(Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, row.lock), 0);
    SetState(0.15, 230, "Sk");
    EXPECT_EQ(row.op(), row.outcome);
    ::close(other);
    EXPECT_EQ(FolderEntries(), kOnlySettings);
    EXPECT_EQ(ReadSettings(), old);
    if (row.outcome == "true") {
      ExpectState(1, 2, "old");
    } else {
      ExpectState(0.15, 230, "Sk");
    }
  }
  // Released, the file can be written again.
  EXPECT_EQ(Save(), "saved");
}

}  // namespace
}  // namespace tovrel
