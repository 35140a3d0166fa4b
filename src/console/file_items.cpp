/*
 * Builds a data file's content in memory and takes such content apart again. On the writing side
 * each print appends its text, advances the column and lets Finish add the line end or the zone
 * padding. On the reading side one position moves forward through the bytes: a read skips leading
 * blanks, takes its item, then FinishItem consumes the separator and records whether the line
 * ended, so LineEnded describes the latest item only.
 */
#include "console/file_items.h"

#include <cmath>
#include <limits>

#include "console/fatal.h"
#include "console/number_form.h"
#include "console/number_read.h"

namespace velmora {
namespace {

constexpr char kDosEndOfFile = '\x1a';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlankOrLineEnd(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The sign of the scanned value survives an overflow, so it picks which end of the range to clamp
// to.
float ToSingle(const NumberScan& scan) {
  if (scan.Overflow || std::fabs(scan.Value) > std::numeric_limits<float>::max()) {
    const float largest = std::numeric_limits<float>::max();
    return scan.Value < 0 ? -largest : largest;
  }
  return static_cast<float>(scan.Value);
}

}  // namespace

void FileWriter::PrintText(std::string_view text, Ending ending) {
  Bytes_ += text;
  Column_ += text.size();
  Finish(ending);
}

void FileWriter::PrintNumber(float value, Ending ending) {
  // A file line has no width, so a number never moves to a new line first.
  PrintText(PrintedNumber(value), ending);
}

void FileWriter::Finish(Ending ending) {
  switch (ending) {
    case Ending::LineEnd:
      Bytes_ += "\r\n";
      Column_ = 0;
      break;
    case Ending::StayOnLine:
      break;
    case Ending::NextZone: {
      const std::size_t zone = kZoneWidth;
      // At least one blank is always added: column 5 gets 9, but column 14 already starts a zone
      // and gets a full 14.
      const std::size_t blanks = zone - Column_ % zone;
      Bytes_.append(blanks, ' ');
      Column_ += blanks;
      break;
    }
  }
}

// The reader holds a view, so the caller's bytes must outlive it.
FileReader::FileReader(std::string_view bytes) : Bytes_(bytes) {
  if (!Bytes_.empty() && Bytes_.back() == kDosEndOfFile) Bytes_.remove_suffix(1);
  LfLines_ = Bytes_.find('\r') == std::string_view::npos;
}

bool FileReader::IsLineEnd(char c) const { return c == '\r' || (LfLines_ && c == '\n'); }

bool FileReader::OnlyBlankLinesLeft() const {
  for (std::size_t i = Pos_; i < Bytes_.size(); ++i) {
    if (!IsBlankOrLineEnd(Bytes_[i])) return false;
  }
  return true;
}

std::size_t FileReader::LineCount() const {
  std::size_t last = Bytes_.size();
  while (last > 0 && IsBlankOrLineEnd(Bytes_[last - 1])) --last;
  if (last == 0) return 0;
  std::size_t lines = 1;
  for (std::size_t i = 0; i < last; ++i) {
    // A CR LF pair counts once, by its CR: "a", an empty line and "b" give two line ends before
    // the last text, hence 3.
    if (IsLineEnd(Bytes_[i])) ++lines;
  }
  return lines;
}

bool FileReader::SkipToItem() {
  while (Pos_ < Bytes_.size() && Bytes_[Pos_] == ' ') ++Pos_;
  return Pos_ < Bytes_.size();
}

// Takes at most one separator. With "1 2" it stops at the 2 without finding one, so blanks alone
// also part numbers.
void FileReader::FinishItem() {
  LineEnded_ = false;
  if (Pos_ < Bytes_.size() && Bytes_[Pos_] == ',') {
    ++Pos_;
    return;
  }
  while (Pos_ < Bytes_.size() && Bytes_[Pos_] == ' ') ++Pos_;
  if (Pos_ >= Bytes_.size()) {
    LineEnded_ = true;
  } else if (Bytes_[Pos_] == ',') {
    ++Pos_;
  } else if (Bytes_[Pos_] == '\r') {
    ++Pos_;
    if (Pos_ < Bytes_.size() && Bytes_[Pos_] == '\n') ++Pos_;
    LineEnded_ = true;
  } else if (IsLineEnd(Bytes_[Pos_])) {
    ++Pos_;
    LineEnded_ = true;
  }
}

std::optional<FileNumber> FileReader::NextNumber() {
  if (!SkipToItem()) return std::nullopt;
  const std::size_t start = Pos_;
  while (Pos_ < Bytes_.size() && Bytes_[Pos_] != ' ' && Bytes_[Pos_] != ',' && !IsLineEnd(Bytes_[Pos_])) ++Pos_;
  // The item is cut out before scanning because ScanNumber ignores blanks inside a number and
  // would read "1 2" as 12.
  const std::string_view item = Bytes_.substr(start, Pos_ - start);
  const NumberScan scan = ScanNumber(item);
  FileNumber number;
  number.Value = ToSingle(scan);
  bool has_digit = false;
  for (char c : item) has_digit = has_digit || IsDigit(c);
  // An empty item or a lone "-" scans to its end as 0, so a digit is required too; "12x" fails
  // because the scan stops at 2 of 3.
  number.Clean = has_digit && !scan.Overflow && scan.End >= item.size();
  FinishItem();
  return number;
}

float FileReader::ReadNumber() {
  const std::optional<FileNumber> number = NextNumber();
  if (!number) FatalError(ErrorKind::InputPastEnd);
  return number->Value;
}

std::string FileReader::ReadText() {
  SkipToItem();
  while (Pos_ < Bytes_.size() && (Bytes_[Pos_] == ' ' || Bytes_[Pos_] == '\t')) ++Pos_;
  if (Pos_ >= Bytes_.size()) FatalError(ErrorKind::InputPastEnd);
  std::string text;
  if (Bytes_[Pos_] == '"') {
    // A quoted text runs to the closing quote, line ends included.
    const std::size_t close = Bytes_.find('"', Pos_ + 1);
    const std::size_t end = close == std::string_view::npos ? Bytes_.size() : close;
    text = Bytes_.substr(Pos_ + 1, end - Pos_ - 1);
    Pos_ = close == std::string_view::npos ? end : end + 1;
  } else {
    for (; Pos_ < Bytes_.size() && Bytes_[Pos_] != ',' && !IsLineEnd(Bytes_[Pos_]); ++Pos_) {
      // Inside a CR LF line a lone line feed is no line end and is dropped.
      if (Bytes_[Pos_] != '\n') text += Bytes_[Pos_];
    }
  }
  // For a text of blanks only, the search gives npos, and npos + 1 wraps to 0, which erases
  // everything. Quoted texts lose their trailing blanks too.
  text.erase(text.find_last_not_of(' ') + 1);
  FinishItem();
  return text;
}

}  // namespace velmora
