#include "settings_file.h"

#include <fcntl.h>     // open
#include <sys/file.h>  // flock
#include <sys/stat.h>  // stat, fstat, fchmod, umask
#include <unistd.h>    // read, write, fsync, close, unlink

#include <cerrno>
#include <cstdio>   // rename
#include <cstdlib>  // mkstemp
#include <string>
#include <string_view>

#include "errors.h"
#include "file_number.h"
#include "premene.h"

namespace tovrel {
namespace {

constexpr char kTempFileTemplate[] = ".set.dat.XXXXXX";

std::string SettingsPath() {
  return premene::ProgramFolder + kSettingsFileName;
}

// True when ProgramFolder itself is not there, as opposed to only the file in it.
bool FolderMissing() {
  struct stat st;
  return ::stat(premene::ProgramFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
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

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

// The file's bytes up to the end of the data, read in the order of the format.
class SettingsReader {
 public:
  explicit SettingsReader(std::string_view data) : data_(data.substr(0, data.find(kEndOfData))) {}

  // The next number, 0 at the end of the data.
  double Number() {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (pos_ < data_.size() && pos_ - start < kMaxNumberBytes && !IsBlank(data_[pos_])) ++pos_;
    if (pos_ == start) return 0;

    const FileNumber number = ParseFileNumber(data_.substr(start, pos_ - start));
    switch (number.status) {
      case FileNumberStatus::kOk:
        break;
      case FileNumberStatus::kInvalid:
        throw EInOutError(kInvalidNumericInput);
      case FileNumberStatus::kOverflow:
        throw EOverflow();
    }
    return number.value;
  }

  // Passes over the rest of the line and its LF; a lone CR does not end a line.
  void SkipLine() {
    const std::size_t lf = data_.find('\n', pos_);
    pos_ = lf == std::string_view::npos ? data_.size() : lf + 1;
  }

  // The bytes up to the LF, or the CR of a CR LF; a lone CR is left out.
  std::string TextLine() {
    std::string text;
    for (; pos_ < data_.size() && data_[pos_] != '\n'; ++pos_) {
      if (data_[pos_] != '\r') {
        text += data_[pos_];
      } else if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') {
        break;
      }
    }
    return text;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Reads the whole file under a shared lock; the file is closed when this returns or throws.
std::string ReadSettingsFile(const std::string& path) {
  // Non-blocking, so that a FIFO of that name cannot hang the program.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK), true);
  if (file.get() < 0) ThrowOsError(errno);
  Lock(file.get(), LOCK_SH);
  return ReadAll(file.get());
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

// Makes the rename itself durable; the save has already succeeded, so failures are ignored.
void SyncFolder() {
  const int fd = ::open(premene::ProgramFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool LoadSettings() {
  const std::string path = SettingsPath();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;

  const std::string data = ReadSettingsFile(path);
  SettingsReader reader(data);
  premene::UnitPrice = reader.Number();
  reader.SkipLine();
  premene::TotalWatts = reader.Number();
  reader.SkipLine();
  premene::CurrencyText = reader.TextLine();
  return true;
}

void ApplyDefaultSettings() {
  premene::UnitPrice = 1.0;
  premene::CurrencyText.clear();
}

void SaveSettings() {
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
  std::string tempPath = premene::ProgramFolder + kTempFileTemplate;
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

  std::string content = FileNumberText(premene::UnitPrice);
  content += "\r\n";
  content += FileNumberText(premene::TotalWatts);
  content += "\r\n";
  content += premene::CurrencyText;
  content += "\r\n";
  WriteAll(file.get(), content);
  if (::fsync(file.get()) != 0) ThrowOsError(errno);
  if (file.Close() != 0) ThrowOsError(errno);

  if (std::rename(temp.path().c_str(), path.c_str()) != 0) ThrowOsError(errno);
  temp.Keep();
  SyncFolder();
}

}  // namespace tovrel
