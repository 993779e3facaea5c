#include "settings_file_io.h"

#include <fcntl.h>     // open
#include <sys/file.h>  // flock
#include <sys/stat.h>  // stat, fstat, fchmod, umask, mkdir
#include <unistd.h>    // read, write, fsync, close, unlink

#include <cerrno>
#include <cstdio>   // rename
#include <cstdlib>  // mkstemp
#include <string>
#include <string_view>

#include "errors.h"

namespace tovrel {
namespace {

constexpr char kTempFileTemplate[] = ".set.dat.XXXXXX";

// True when the settings folder itself is not there, as opposed to only the file in it.
bool FolderMissing() {
  struct stat st;
  return ::stat(SettingsFolder().c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

// The code of the error table for an errno.
int InOutCode(int error) {
  switch (error) {
    case ENOENT:
      return FolderMissing() ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
      return kAccessDenied;
    default:
      return error;
  }
}

[[noreturn]] void ThrowOsError(int error) {
  throw EInOutError(InOutCode(error));
}

// An open descriptor, closed on every way out of its scope. The one through
// which the settings are read or written is also shown in premene::SettingsFile
// for as long as it is open.
class Descriptor {
 public:
  Descriptor(int fd, bool settingsFile) : fd_(fd), settingsFile_(settingsFile) {
    if (settingsFile_) premene::SettingsFile = fd_;
  }
  ~Descriptor() {
    if (fd_ >= 0) Close();
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }

  // Linux releases the descriptor even when close reports an error.
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    if (settingsFile_) premene::SettingsFile = -1;
    return result;
  }

 private:
  int fd_;
  bool settingsFile_;
};

// Others may read the file while we read it and nobody may while we replace it;
// a lock already held elsewhere is the sharing violation of the error table.
void Lock(int fd, int operation) {
  if (::flock(fd, operation | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) throw EInOutError(kSharingViolation);
  ThrowOsError(errno);
}

std::string ReadAll(int fd) {
  std::string data;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) return data;
    data.append(buffer, static_cast<std::size_t>(n));
  }
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) ThrowOsError(ENOSPC);  // no progress: never loop forever
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

mode_t CurrentUmask() {
  // There is no call that only reads it; the program has a single thread.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The temporary file is removed unless it has been renamed into place.
class TempFile {
 public:
  explicit TempFile(std::string path) : path_(std::move(path)) {}
  ~TempFile() {
    if (!kept_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

// Makes the folder and the missing folders above it, private to the user as
// the XDG base-directory rules ask. Only the user's configuration folder is
// made: a missing program folder stays an error.
void MakeFolder(const std::string& folder) {
  if (folder.empty()) throw EInOutError(kPathNotFound);
  for (std::size_t end = folder.find('/', 1); end != std::string::npos;
       end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    struct stat st;
    if (::stat(part.c_str(), &st) == 0) continue;
    if (errno != ENOENT) ThrowOsError(errno);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) ThrowOsError(errno);
  }
}

// Makes the rename itself durable; the save has already succeeded, so failures are ignored.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool SettingsFileExists() {
  struct stat st;
  return ::stat(SettingsPath().c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string ReadSettingsFile() {
  // Non-blocking, so that a FIFO of that name cannot hang the program.
  Descriptor file(::open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK),
                  true);
  if (file.get() < 0) ThrowOsError(errno);
  Lock(file.get(), LOCK_SH);
  return ReadAll(file.get());
}

void WriteSettingsFile(std::string_view content) {
  const std::string folder = SettingsFolder();
  if (SettingsPlaceInUse == SettingsPlace::kConfigHome) MakeFolder(folder);
  const std::string path = SettingsPath();
  // Hold the present file, if there is one, for the whole save: a read-only file
  // is refused here, because the rename below would replace it regardless. A
  // file without any write permission counts as read-only even for root.
  Descriptor old(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK), false);
  const int openError = errno;
  mode_t mode = 0666 & ~CurrentUmask();
  struct stat st {};
  const bool exists = old.get() >= 0;
  if (exists) {
    if (::fstat(old.get(), &st) != 0) ThrowOsError(errno);
    if ((st.st_mode & 0222) == 0) throw EInOutError(kAccessDenied);
    Lock(old.get(), LOCK_EX);
    mode = st.st_mode & 0777;
  } else if (openError != ENOENT || FolderMissing()) {
    ThrowOsError(openError);
  }

  // The new content goes to a temporary file in the same folder and replaces
  // the old file only once it is complete on disk.
  std::string tempPath = folder + kTempFileTemplate;
  Descriptor file(::mkstemp(tempPath.data()), true);
  if (file.get() < 0) ThrowOsError(errno);
  TempFile temp(std::move(tempPath));

  // The old file's mode and owner where they can be kept; a failure leaves the
  // file private to us, which is safe.
  ::fchmod(file.get(), mode);
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    if (::fchown(file.get(), st.st_uid, st.st_gid) != 0) {
      // Only root may give a file away; otherwise it stays ours.
    }
  }

  WriteAll(file.get(), content);
  if (::fsync(file.get()) != 0) ThrowOsError(errno);
  if (file.Close() != 0) ThrowOsError(errno);

  if (std::rename(temp.path().c_str(), path.c_str()) != 0) ThrowOsError(errno);
  temp.Keep();
  SyncFolder(folder);
}

}  // namespace tovrel
