// A record file holds no day count of its own, but its length tells it: a
// month of D days takes 3D + 1 lines. A file is read with the length it was
// written for, whatever month is current, so that nothing is ever read
// shifted; the days the current month shares with it are taken and the
// rest are cleared. A file that is not a record in every line is refused
// whole, with a one-line reason for the screen, and the record in memory
// stays as it was.
//
// The file is named in UTF-8. A folder copied from a PC names it in the PC's
// own bytes; such a file is read while no UTF-8 one stands beside it, and
// the next save writes the UTF-8 name and leaves the PC-named file as it
// was, so that a save that fails loses nothing.
#include "store/record_file.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "console/fatal.h"
#include "console/file_items.h"
#include "model/bbs_name.h"
#include "store/file_names.h"

namespace velmora {
namespace {

constexpr int kShortestMonth = 28;
constexpr int kLongestMonth = kMaxDays;
constexpr std::size_t kHeaderFigures = 5;

int LinesFor(int days) { return 3 * days + 1; }

std::string Problem(const std::string& name, const std::string& what) {
  return "BBS " + ShownName(name) + ": " + what;
}

using NumberLine = std::vector<FileNumber>;

std::vector<NumberLine> NumberLines(std::string_view bytes) {
  FileReader reader(bytes);
  std::vector<NumberLine> lines;
  for (;;) {
    NumberLine line;
    while (std::optional<FileNumber> number = reader.NextNumber()) {
      line.push_back(*number);
      if (reader.LineEnded()) break;
    }
    if (line.empty()) return lines;
    lines.push_back(std::move(line));
  }
}

std::size_t FiguresOnLine(std::size_t line, int days) {
  if (line == 0) return kHeaderFigures;
  return line <= static_cast<std::size_t>(2 * days) ? 1 : 2;
}

// The record the lines hold, or the reason they hold none.
std::optional<std::string> ParseRecord(const std::vector<NumberLine>& lines, int days, BbsRecord& parsed) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool clean = std::all_of(lines[i].begin(), lines[i].end(), [](const FileNumber& n) { return n.Clean; });
    if (!clean || lines[i].size() != FiguresOnLine(i, days)) {
      return "line " + std::to_string(i + 1) + " of its record file is damaged.";
    }
  }
  const NumberLine& head = lines[0];
  parsed.TotalOnline = {head[0].Value, head[1].Value};
  parsed.DailyBudget = {head[2].Value, head[3].Value};
  parsed.MonthlyBudgetMinutes = head[4].Value;
  for (int d = 1; d <= days; ++d) {
    parsed.DayLog[d] = {lines[2 * d - 1][0].Value, lines[2 * d][0].Value};
    const NumberLine& total = lines[2 * days + d];
    parsed.DayTotal[d] = {total[0].Value, total[1].Value};
  }
  return std::nullopt;
}

// The days the file was written for, or the reason it is no record file.
std::optional<std::string> FileDays(std::size_t line_count, int& days) {
  if (line_count < static_cast<std::size_t>(LinesFor(kShortestMonth))) {
    return "its record file is too short (" + std::to_string(line_count) + " lines).";
  }
  for (days = kShortestMonth; days <= kLongestMonth; ++days) {
    if (line_count == static_cast<std::size_t>(LinesFor(days))) return std::nullopt;
  }
  return "its record file has " + std::to_string(line_count) + " lines, not 85, 88, 91 or 94.";
}

std::optional<std::string> ReadProblem(const FileRead& read) {
  switch (read.Outcome) {
    case FileRead::Status::Read: return std::nullopt;
    case FileRead::Status::Missing: return "its record file is missing.";
    case FileRead::Status::NotAFile: return "its record file is not a plain file.";
    case FileRead::Status::TooLarge: return "its record file is far too large.";
    case FileRead::Status::Failed: break;
  }
  return std::string("its record file cannot be read (") + ErrorMessage(FileErrorKind(read.Error)) + ").";
}

// The record the bytes hold and the month length they were written for, or
// the reason they hold none.
std::optional<std::string> ParseRecordBytes(std::string_view bytes, int& file_days, BbsRecord& parsed) {
  const std::vector<NumberLine> lines = NumberLines(bytes);
  if (auto problem = FileDays(lines.size(), file_days)) return problem;
  return ParseRecord(lines, file_days, parsed);
}

// The file the store keeps for the BBS `name` (its UTF-8 name, or the PC
// bytes of a folder copied from a PC while no UTF-8 one exists), and the
// record it holds as written, for a month of `file_days` days.
std::optional<std::string> ReadParsedRecordFile(const DataFolder& folder, const std::string& name, StoredFile& file,
                                                BbsRecord& parsed, int& file_days) {
  if (BbsNameProblem(name)) return Problem(name, "its name cannot be a file name.");
  std::string file_name;
  FileRead read = ReadRecordFileBytes(folder, name, &file_name);
  if (auto problem = ReadProblem(read)) return Problem(name, *problem);
  if (auto problem = ParseRecordBytes(read.Bytes, file_days, parsed)) return Problem(name, *problem);
  file.FileName = std::move(file_name);
  file.Bytes = std::move(read.Bytes);
  return std::nullopt;
}

}  // namespace

FileRead ReadRecordFileBytes(const DataFolder& folder, const std::string& name, std::string* file_name) {
  std::string utf8_name = RecordFileName(name);
  FileRead read = folder.TryRead(utf8_name);
  if (read.Outcome == FileRead::Status::Missing) {
    if (const std::optional<std::string> pc_name = PcRecordFileName(name)) {
      FileRead pc_read = folder.TryRead(*pc_name);
      if (pc_read.Outcome != FileRead::Status::Missing) {
        if (file_name) *file_name = *pc_name;
        return pc_read;
      }
    }
  }
  if (file_name) *file_name = std::move(utf8_name);
  return read;
}

bool IsRecordFileOrAbsent(const DataFolder& folder, const std::string& name) {
  if (BbsNameProblem(name)) return false;
  const FileRead read = folder.TryRead(RecordFileName(name));
  if (read.Outcome == FileRead::Status::Missing) return true;
  if (read.Outcome != FileRead::Status::Read) return false;
  int file_days = 0;
  BbsRecord parsed;
  return !ParseRecordBytes(read.Bytes, file_days, parsed);
}

std::optional<std::string> ReadStoredRecordFile(const DataFolder& folder, const std::string& name, StoredFile& file) {
  BbsRecord parsed;
  int file_days = 0;
  return ReadParsedRecordFile(folder, name, file, parsed, file_days);
}

std::optional<std::string> ReadRecordFile(const DataFolder& folder, const std::string& name, float days_in_month,
                                          BbsRecord& record) {
  StoredFile file;
  BbsRecord parsed;
  int file_days = 0;
  if (auto problem = ReadParsedRecordFile(folder, name, file, parsed, file_days)) return problem;

  const int days = DayCount(days_in_month);
  const int shared = std::min(days, file_days);
  record.TotalOnline = parsed.TotalOnline;
  record.DailyBudget = parsed.DailyBudget;
  record.MonthlyBudgetMinutes = parsed.MonthlyBudgetMinutes;
  std::copy_n(parsed.DayLog.begin() + 1, shared, record.DayLog.begin() + 1);
  std::copy_n(parsed.DayTotal.begin() + 1, shared, record.DayTotal.begin() + 1);
  ClearDays(record, shared + 1, days);
  return std::nullopt;
}

NewFile RecordFileOf(const std::string& name, const BbsRecord& record, float days_in_month) {
  // Never a record over the roster file, nor anywhere outside the folder.
  if (BbsNameProblem(name)) FatalError(ErrorKind::BadFileName);
  return {RecordFileName(name), RecordFileBytes(record, days_in_month)};
}

void SaveBbsRecord(DataFolder& folder, const std::string& name, const BbsRecord& record, float days_in_month) {
  folder.ReplaceAll({RecordFileOf(name, record, days_in_month)});
}

std::string RecordFileBytes(const BbsRecord& record, float days_in_month) {
  const int days = DayCount(days_in_month);
  FileWriter writer;
  writer.PrintNumber(record.TotalOnline.Minutes, Ending::NextZone);
  writer.PrintNumber(record.TotalOnline.Seconds, Ending::NextZone);
  writer.PrintNumber(record.DailyBudget.Minutes, Ending::NextZone);
  writer.PrintNumber(record.DailyBudget.Seconds, Ending::NextZone);
  writer.PrintNumber(record.MonthlyBudgetMinutes, Ending::LineEnd);
  for (int d = 1; d <= days; ++d) {
    writer.PrintNumber(record.DayLog[d].Minutes, Ending::LineEnd);
    writer.PrintNumber(record.DayLog[d].Seconds, Ending::LineEnd);
  }
  for (int d = 1; d <= days; ++d) {
    writer.PrintNumber(record.DayTotal[d].Minutes, Ending::NextZone);
    writer.PrintNumber(record.DayTotal[d].Seconds, Ending::LineEnd);
  }
  return writer.Bytes();
}

}  // namespace velmora
