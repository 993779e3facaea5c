// Arbitrary bytes as "set.dat". LoadSettings must read them exactly as an
// independent reader of the format below does, or fail the same way: only
// EInOutError 106 (an invalid number) or EOverflow, with the fields read before
// the failure assigned and those after it untouched. After a successful load,
// SaveSettings writes the values back, and loading that file gives the same
// 15 significant digits and the same currency text. The file is always closed
// and no temporary file is left.

#include <dirent.h>  // opendir, readdir
#include <fcntl.h>   // open
#include <unistd.h>  // write, close, unlink, rmdir

#include <cstddef>
#include <cstdint>
#include <cstdlib>  // mkdtemp, atexit, getenv
#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/file_number.h"
#include "core/premene.h"
#include "core/settings_file.h"
#include "fuzz_check.h"
#include "reference_number.h"

namespace tovrel::fuzz {
namespace {

// Values that no file gives by chance, so that an assignment that should not
// have happened shows.
constexpr double kPriceBefore = -7777.125;
constexpr double kWattsBefore = 31.0625;
constexpr char kCurrencyBefore[] = "\x01untouched\x02";

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string SettingsPath() {
  return Folder() + kSettingsFileName;
}

void RemoveFolder() {
  ::unlink(SettingsPath().c_str());
  ::rmdir(Folder().c_str());
}

// ---- The reader of the format, written apart from the core's -------------

// kSystemError: the operating system refused the file (a full disk, say); that
// says nothing of the content, so such a run checks nothing more.
enum class Outcome { kLoaded, kInvalid, kOverflow, kSystemError };

struct Expected {
  Outcome outcome = Outcome::kLoaded;
  double price = kPriceBefore;
  double watts = kWattsBefore;
  std::string currency = kCurrencyBefore;
  bool priceMayChange = false;  // the field whose invalid text ended the read
  bool wattsMayChange = false;
};

bool IsBlankByte(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool IsDigitByte(char c) {
  return c >= '0' && c <= '9';
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : data_(bytes.substr(0, bytes.find('\x1a'))) {}

  // Blank bytes, then a run of at most 64 bytes above 32: [+|-] d* [. d*] [(E|e) [+|-] d+].
  Outcome Number(double& value) {
    while (pos_ < data_.size() && IsBlankByte(data_[pos_])) ++pos_;
    std::string_view text;
    const std::size_t start = pos_;
    while (pos_ < data_.size() && !IsBlankByte(data_[pos_]) && pos_ - start < 64) ++pos_;
    text = data_.substr(start, pos_ - start);
    if (text.empty()) {
      value = 0;
      return Outcome::kLoaded;
    }

    std::size_t i = 0;
    const auto digits = [&] {
      const std::size_t from = i;
      while (i < text.size() && IsDigitByte(text[i])) ++i;
      return text.substr(from, i - from);
    };
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
      negative = text[0] == '-';
      if (text.size() == 1) return Outcome::kInvalid;
      i = 1;
    }
    const std::string_view integerDigits = digits();
    std::string_view fractionDigits;
    if (i < text.size() && text[i] == '.') {
      ++i;
      fractionDigits = digits();
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
      ++i;
      bool negativeExponent = false;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativeExponent = text[i] == '-';
        ++i;
      }
      const std::string_view exponentDigits = digits();
      if (exponentDigits.empty()) return Outcome::kInvalid;
      for (const char c : exponentDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > kReferenceExponentClamp) exponent = kReferenceExponentClamp;
      }
      if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return Outcome::kInvalid;

    const ReferenceValue converted =
        ReferenceDecimal(negative, integerDigits, fractionDigits, exponent);
    if (converted.range != ReferenceRange::kDouble) return Outcome::kOverflow;
    value = converted.value;
    return Outcome::kLoaded;
  }

  void SkipLine() {
    const std::size_t lf = data_.find('\n', pos_);
    pos_ = lf == std::string_view::npos ? data_.size() : lf + 1;
  }

  std::string TextLine() {
    std::string text;
    for (; pos_ < data_.size(); ++pos_) {
      const char c = data_[pos_];
      if (c == '\n') break;
      if (c == '\r') {
        if (pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') break;
        continue;  // a lone CR is left out
      }
      text += c;
    }
    return text;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

Expected ReadByTheFormat(std::string_view bytes) {
  Expected expected;
  Reader reader(bytes);
  double value = 0;

  expected.outcome = reader.Number(value);
  if (expected.outcome != Outcome::kLoaded) {
    expected.priceMayChange = expected.outcome == Outcome::kInvalid;
    return expected;
  }
  expected.price = value;
  reader.SkipLine();

  expected.outcome = reader.Number(value);
  if (expected.outcome != Outcome::kLoaded) {
    expected.wattsMayChange = expected.outcome == Outcome::kInvalid;
    return expected;
  }
  expected.watts = value;
  reader.SkipLine();

  expected.currency = reader.TextLine();
  return expected;
}

// ---- Driving the core ------------------------------------------------------

void ResetState() {
  premene::UnitPrice = kPriceBefore;
  premene::TotalWatts = kWattsBefore;
  premene::CurrencyText = kCurrencyBefore;
}

void WriteSettingsFile(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(SettingsPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("the harness can write set.dat", SettingsPath());
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) Fail("the harness can write set.dat", SettingsPath());
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

std::string ReadSettingsFile() {
  std::string bytes;
  const int fd = ::open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<cannot open>";
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

// The names in the folder other than set.dat: leftovers of a save.
std::string StrayFiles() {
  std::string stray;
  DIR* dir = ::opendir(Folder().c_str());
  if (dir == nullptr) return "<cannot list the folder>";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && name != kSettingsFileName) stray.append(name).append(" ");
  }
  ::closedir(dir);
  return stray;
}

std::string StateText() {
  return "UnitPrice " + Described(premene::UnitPrice) + "\nTotalWatts " +
         Described(premene::TotalWatts) + "\nCurrencyText " + Quoted(premene::CurrencyText);
}

// What LoadSettings did: Outcome, or a failure of the property for anything else.
Outcome Load(const std::string& input) {
  try {
    if (!LoadSettings()) Fail("LoadSettings finds the file that is there", input);
    return Outcome::kLoaded;
  } catch (const EInOutError& e) {
    if (e.Message() != InOutErrorMessage(e.ErrorCode())) {
      Fail("EInOutError has the message of its code",
           input + "\nEInOutError " + std::to_string(e.ErrorCode()) + ": " + e.what());
    }
    return e.ErrorCode() == kInvalidNumericInput ? Outcome::kInvalid : Outcome::kSystemError;
  } catch (const EOverflow& e) {
    if (e.Message() != "Floating point overflow") Fail("EOverflow has its message", e.what());
    return Outcome::kOverflow;
  } catch (const std::exception& e) {
    Fail("LoadSettings throws only EInOutError or EOverflow", input + "\nthrew: " + e.what());
  } catch (...) {
    Fail("LoadSettings throws only EInOutError or EOverflow", input + "\nthrew a non-exception");
  }
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kLoaded:
      return "loaded";
    case Outcome::kInvalid:
      return "EInOutError 106";
    case Outcome::kOverflow:
      return "EOverflow";
    case Outcome::kSystemError:
      return "an operating-system error";
  }
  return "?";
}

void CheckAgainstReader(std::string_view bytes, const std::string& input, Outcome outcome) {
  const Expected expected = ReadByTheFormat(bytes);
  const std::string details =
      input + "\nexpected " + OutcomeName(expected.outcome) + "\nUnitPrice " +
      Described(expected.price) + "\nTotalWatts " + Described(expected.watts) + "\nCurrencyText " +
      Quoted(expected.currency) + "\ngot " + OutcomeName(outcome) + "\n" + StateText();
  if (outcome != expected.outcome)
    Fail("LoadSettings succeeds or fails as the format says", details);
  const bool priceOk = expected.priceMayChange || SameBits(premene::UnitPrice, expected.price);
  const bool wattsOk = expected.wattsMayChange || SameBits(premene::TotalWatts, expected.watts);
  if (!priceOk || !wattsOk || premene::CurrencyText != expected.currency) {
    Fail("LoadSettings assigns the values the format gives, and only those read", details);
  }
}

// Saves what was loaded and loads it again: the same 15 digits and currency text.
void CheckRoundTrip(const std::string& input) {
  const double price = premene::UnitPrice;
  const double watts = premene::TotalWatts;
  const std::string currency = premene::CurrencyText;
  const std::string details = input + "\n" + StateText();
  if (currency.find_first_of("\r\n") != std::string::npos) {
    Fail("a loaded currency text holds no line end", details);
  }

  try {
    SaveSettings();
  } catch (const std::exception& e) {
    Fail("SaveSettings of loaded values succeeds", details + "\nthrew: " + e.what());
  }
  if (premene::SettingsFile != -1) Fail("SaveSettings closes the file", details);
  const std::string stray = StrayFiles();
  if (!stray.empty()) Fail("SaveSettings leaves no other file", details + "\nleft: " + stray);

  const std::string written = ReadSettingsFile();
  const std::string format =
      FileNumberText(price) + "\r\n" + FileNumberText(watts) + "\r\n" + currency + "\r\n";
  if (written != format) {
    Fail("SaveSettings writes the three lines of the format",
         details + "\nwritten " + Quoted(written) + "\nexpected " + Quoted(format));
  }

  ResetState();
  if (Load(input) != Outcome::kLoaded) Fail("a saved file loads again", details);
  if (FileNumberText(premene::UnitPrice) != FileNumberText(price) ||
      FileNumberText(premene::TotalWatts) != FileNumberText(watts) ||
      premene::CurrencyText != currency) {
    Fail("a saved file loads back to the same 15 digits and currency text",
         details + "\nreloaded:\n" + StateText());
  }
}

}  // namespace
}  // namespace tovrel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace tovrel;
  // One program folder per process, under TMPDIR.
  std::string folder = (std::filesystem::temp_directory_path() / "tovrel-settings-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) fuzz::Fail("a temporary program folder", folder);
  fuzz::Folder() = folder + "/";
  premene::ProgramFolder = fuzz::Folder();
  std::atexit(fuzz::RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tovrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string input = "set.dat: " + fuzz::Quoted(bytes);

  fuzz::WriteSettingsFile(data, size);
  fuzz::ResetState();
  const fuzz::Outcome outcome = fuzz::Load(input);
  if (premene::SettingsFile != -1) fuzz::Fail("LoadSettings closes the file", input);
  if (outcome == fuzz::Outcome::kSystemError) return 0;
  fuzz::CheckAgainstReader(bytes, input, outcome);
  if (outcome == fuzz::Outcome::kLoaded) fuzz::CheckRoundTrip(input);
  return 0;
}
