// The CSV and the JSON carry the same figures under the same names, so a
// script can move from one to the other. A date is ISO 8601 where the
// month is one of the calendar's; the CSV then gives the day number in its
// place, the JSON a null beside the day number it always gives.
#include "cli/export_rows.h"

#include <cmath>

#include "cli/csv.h"
#include "cli/json.h"
#include "console/pc_charset.h"
#include "model/calendar_month.h"
#include "model/min_sec.h"
#include "model/month_figures.h"

namespace velmora {
namespace {

// The four times of a day, in the order of the chart's columns.
constexpr const char* kTimeNames[] = {"daily_budget", "cumulative_budget", "online", "online_total"};
// Sizes both the name list and ExportRow::Times, so a name added above also needs its own
// assignment in RowsOf.
constexpr std::size_t kTimes = std::size(kTimeNames);

struct ExportRow {
  int Day = 0;
  std::optional<std::string> Date;
  MinSec Times[kTimes];
};

// Both formats take their rows from here, which keeps their figures alike. When the roster's month
// name and year give no calendar month, Date stays empty in every row.
std::vector<ExportRow> RowsOf(const ExportedMonth& month, const BbsRecord& record) {
  const std::optional<CalendarMonth> calendar =
      CalendarMonthOf(month.MonthRoster.MonthName, month.MonthRoster.YearText);
  std::vector<ExportRow> rows;
  for (int day = 1; day <= month.Days; ++day) {
    ExportRow& row = rows.emplace_back();
    row.Day = day;
    if (calendar) row.Date = DateIsoText(*calendar, day);
    // The indexes follow the order of kTimeNames; a swap here would put figures under the wrong
    // names in both formats. DayLog and DayTotal are indexed by the day number itself, from 1.
    row.Times[0] = record.DailyBudget;
    row.Times[1] = CumulativeBudget(record, day);
    row.Times[2] = record.DayLog[day];
    row.Times[3] = record.DayTotal[day];
  }
  return rows;
}

// The columns must keep the order in which ExportCsv pushes its fields: board and date, a seconds
// and a text column for each of the four times, then the monthly budget, 11 in all.
std::string CsvHeader() {
  std::vector<std::string> names = {"board", "date"};
  for (const char* time : kTimeNames) {
    names.push_back(std::string(time) + "_seconds");
    names.push_back(time);
  }
  names.push_back("monthly_budget_minutes");
  return CsvRecord(names);
}

std::string JsonDay(const ExportRow& row) {
  std::string day = "{\"day\": " + std::to_string(row.Day) + ", \"date\": " + (row.Date ? JsonString(*row.Date) : "null");
  for (std::size_t i = 0; i < kTimes; ++i) {
    day += ", \"" + std::string(kTimeNames[i]) + "_seconds\": " + JsonWholeNumber(WholeSeconds(row.Times[i]));
    day += ", \"" + std::string(kTimeNames[i]) + "\": " + JsonString(MinSecText(row.Times[i]));
  }
  return day + "}";
}

std::string JsonBoard(const ExportedMonth& month, const BoardMonth& board) {
  std::string text = "    {\n      \"board\": " + JsonString(PcTextToUtf8(board.Name)) + ",\n";
  text += "      \"monthly_budget_minutes\": " + JsonNumber(board.Record.MonthlyBudgetMinutes) + ",\n";
  text += "      \"days\": [";
  const std::vector<ExportRow> rows = RowsOf(month, board.Record);
  // The comma goes before each day but the first, since JSON allows none after the last.
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n        " : "\n        ") + JsonDay(rows[i]);
  return text + (rows.empty() ? "]\n" : "\n      ]\n") + "    }";
}

}  // namespace

// The minutes are widened to double before the multiplication, so the sum is worked out in double:
// 36:15 gives 36 * 60 + 15 = 2175. In the default rounding mode a half goes to the even second, so
// 90.5 gives 90.
double WholeSeconds(MinSec time) {
  return std::nearbyint(static_cast<double>(time.Minutes) * kSecondsPerMinute + static_cast<double>(time.Seconds));
}

std::string ExportCsv(const ExportedMonth& month) {
  std::string text = CsvHeader();
  for (const BoardMonth& board : month.Boards) {
    const std::string name = PcTextToUtf8(board.Name);
    for (const ExportRow& row : RowsOf(month, board.Record)) {
      std::vector<std::string> fields = {name, row.Date.value_or(std::to_string(row.Day))};
      for (const MinSec& time : row.Times) {
        fields.push_back(JsonWholeNumber(WholeSeconds(time)));
        fields.push_back(MinSecText(time));
      }
      // A CSV row stands alone, so the board's one monthly budget is repeated on each of its days;
      // JsonBoard writes it once.
      fields.push_back(JsonNumber(board.Record.MonthlyBudgetMinutes));
      text += CsvRecord(fields);
    }
  }
  return text;
}

// Roster texts are turned into UTF-8 before JsonString, which copies bytes from 0x80 up as they
// are. The year stays a string because the roster holds it as text. Without boards the list closes
// at once as [].
std::string ExportJson(const ExportedMonth& month) {
  const Roster& roster = month.MonthRoster;
  std::string text = "{\n";
  text += "  \"month\": " + JsonString(PcTextToUtf8(roster.MonthName)) + ",\n";
  text += "  \"year\": " + JsonString(PcTextToUtf8(WithoutBlanks(roster.YearText))) + ",\n";
  text += "  \"kept\": " + (month.Kept ? JsonString(*month.Kept) : std::string("null")) + ",\n";
  text += "  \"days\": " + std::to_string(month.Days) + ",\n";
  text += "  \"boards\": [";
  for (std::size_t i = 0; i < month.Boards.size(); ++i) text += (i ? ",\n" : "\n") + JsonBoard(month, month.Boards[i]);
  return text + (month.Boards.empty() ? "]\n" : "\n  ]\n") + "}\n";
}

}  // namespace velmora
