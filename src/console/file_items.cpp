#include "console/file_items.h"

#include <cmath>
#include <limits>

#include "console/fatal.h"
#include "console/number_form.h"
#include "console/number_read.h"

namespace velmora {
namespace {

constexpr std::size_t kZoneWidth = 14;
constexpr char kDosEndOfFile = '\x1a';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

float ToSingle(const NumberScan& scan) {
  if (scan.overflow || std::fabs(scan.value) > std::numeric_limits<float>::max()) {
    const float largest = std::numeric_limits<float>::max();
    return scan.value < 0 ? -largest : largest;
  }
  return static_cast<float>(scan.value);
}

}  // namespace

void FileWriter::PrintText(std::string_view text, Ending ending) {
  bytes_ += text;
  column_ += text.size();
  Finish(ending);
}

void FileWriter::PrintNumber(float value, Ending ending) {
  // A file line has no width, so a number never moves to a new line first.
  PrintText(PrintedNumber(value), ending);
}

void FileWriter::Finish(Ending ending) {
  switch (ending) {
    case Ending::LineEnd:
      bytes_ += "\r\n";
      column_ = 0;
      break;
    case Ending::StayOnLine:
      break;
    case Ending::NextZone: {
      const std::size_t blanks = kZoneWidth - column_ % kZoneWidth;
      bytes_.append(blanks, ' ');
      column_ += blanks;
      break;
    }
  }
}

FileReader::FileReader(std::string_view bytes) : bytes_(bytes) {
  if (!bytes_.empty() && bytes_.back() == kDosEndOfFile) bytes_.remove_suffix(1);
}

bool FileReader::SkipToItem() {
  while (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;
  return pos_ < bytes_.size();
}

void FileReader::FinishItem() {
  line_ended_ = false;
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
    ++pos_;
    return;
  }
  while (pos_ < bytes_.size() && bytes_[pos_] == ' ') ++pos_;
  if (pos_ >= bytes_.size()) {
    line_ended_ = true;
  } else if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (bytes_[pos_] == '\r') {
    ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    line_ended_ = true;
  }
}

std::optional<FileNumber> FileReader::NextNumber() {
  if (!SkipToItem()) return std::nullopt;
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ' ' && bytes_[pos_] != ',' && bytes_[pos_] != '\r') ++pos_;
  const std::string_view item = bytes_.substr(start, pos_ - start);
  const NumberScan scan = ScanNumber(item);
  FileNumber number;
  number.value = ToSingle(scan);
  bool has_digit = false;
  for (char c : item) has_digit = has_digit || IsDigit(c);
  number.clean = has_digit && !scan.overflow && scan.end >= item.size();
  FinishItem();
  return number;
}

float FileReader::ReadNumber() {
  const std::optional<FileNumber> number = NextNumber();
  if (!number) FatalError(ErrorKind::InputPastEnd);
  return number->value;
}

std::string FileReader::ReadText() {
  SkipToItem();
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
  if (pos_ >= bytes_.size()) FatalError(ErrorKind::InputPastEnd);
  std::string text;
  if (bytes_[pos_] == '"') {
    // A quoted text runs to the closing quote, line ends included.
    const std::size_t close = bytes_.find('"', pos_ + 1);
    const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
    text = bytes_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string_view::npos ? end : end + 1;
  } else {
    for (; pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r'; ++pos_) {
      if (bytes_[pos_] != '\n') text += bytes_[pos_];
    }
  }
  text.erase(text.find_last_not_of(' ') + 1);
  FinishItem();
  return text;
}

}  // namespace velmora
