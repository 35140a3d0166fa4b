// Helpers for the chart, logging and roster tests: rosters set up in
// memory and on disk, record files written by hand in the file format, and
// pieces of screen rows.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "screens/session.h"
#include "support/program_fixture.h"

namespace velmora::chart_test {

// A whole number as the data files hold it: sign position, digits, blank.
inline std::string FileNumber(float value) {
  const long whole = std::lround(value);
  return (whole < 0 ? "-" : " ") + std::to_string(std::labs(whole)) + " ";
}

// Blanks up to the next 14-column zone, as the files pad their line 1.
inline std::string Zoned(const std::string& item) {
  return item + std::string(14 - item.size() % 14, ' ');
}

// A record file written the way the program writes one, for records whose
// figures are whole numbers.
inline std::string HandRecordFile(const BbsRecord& r, int days) {
  std::string bytes = Zoned(FileNumber(r.TotalOnline.Minutes)) + Zoned(FileNumber(r.TotalOnline.Seconds)) +
                      Zoned(FileNumber(r.DailyBudget.Minutes)) + Zoned(FileNumber(r.DailyBudget.Seconds)) +
                      FileNumber(r.MonthlyBudgetMinutes) + "\r\n";
  for (int d = 1; d <= days; ++d) {
    bytes += FileNumber(r.DayLog[d].Minutes) + "\r\n" + FileNumber(r.DayLog[d].Seconds) + "\r\n";
  }
  for (int d = 1; d <= days; ++d) {
    bytes += Zoned(FileNumber(r.DayTotal[d].Minutes)) + FileNumber(r.DayTotal[d].Seconds) + "\r\n";
  }
  return bytes;
}

// `length` characters of a screen row from column `col` on.
inline std::string Piece(const Screen& screen, int row, int col, std::size_t length) {
  return RowText(screen, row).substr(static_cast<std::size_t>(col - 1), length);
}

}  // namespace velmora::chart_test
