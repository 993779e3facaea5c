#include "settings_file.h"

#include <string>
#include <string_view>

#include "errors.h"
#include "file_number.h"
#include "premene.h"
#include "settings_file_io.h"

namespace tovrel {
namespace {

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

}  // namespace

bool LoadSettings() {
  if (!SettingsFileExists()) return false;

  const std::string data = ReadSettingsFile();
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
  std::string content = FileNumberText(premene::UnitPrice);
  content += "\r\n";
  content += FileNumberText(premene::TotalWatts);
  content += "\r\n";
  content += premene::CurrencyText;
  content += "\r\n";
  WriteSettingsFile(content);
}

}  // namespace tovrel
