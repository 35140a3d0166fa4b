// A record file holds no day count of its own, but its length tells it: a
// month of D days takes 3D + 1 lines. A file is read with the length it was
// written for, whatever month is current, so that nothing is ever read
// shifted; the days the current month shares with it are taken and the
// rest are cleared. A file that is not a record in every line is refused
// whole, with a one-line reason for the screen, and the record in memory
// stays as it was.
#include "store/record_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/fatal.h"
#include "console/file_items.h"
#include "model/bbs_name.h"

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

}  // namespace

std::optional<std::string> ReadRecordFile(const DataFolder& folder, const std::string& name, float days_in_month,
                                          BbsRecord& record) {
  if (BbsNameProblem(name)) return Problem(name, "its name cannot be a file name.");
  const FileRead read = folder.TryRead(name);
  if (auto problem = ReadProblem(read)) return Problem(name, *problem);

  const std::vector<NumberLine> lines = NumberLines(read.Bytes);
  int file_days = 0;
  if (auto problem = FileDays(lines.size(), file_days)) return Problem(name, *problem);
  BbsRecord parsed;
  if (auto problem = ParseRecord(lines, file_days, parsed)) return Problem(name, *problem);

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
  return {name, RecordFileBytes(record, days_in_month)};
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
