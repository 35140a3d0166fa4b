// What the commands of the command line read from their arguments and the
// text forms they print: pure functions, no files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/bbs_record.h"
#include "model/log_entry.h"
#include "model/month_figures.h"
#include "model/roster.h"

namespace velmora {

// A day of the month as typed after `log`: digits only, 1 to 31.
std::optional<int> ParseDayArgument(std::string_view text);

// A logged time as typed after `log`: minutes and seconds with ":" or ","
// between them, each read as the chart's time prompt reads it (so "25:40",
// "25,40", " 5 : 3.5" and "-1:0" are taken), except that neither part may
// be left out.
std::optional<MinSec> ParseTimeArgument(std::string_view text);

// Why a time is no time the commands store, after "is no time on-line: ".
std::string TimeRuleText(TimeRule rule);

// A number of seconds to the nearest second as minutes ":" two-digit
// seconds, with "-" in front when below 0: "25:40", "-3:05", "0:00".
std::string SignedTimeText(double seconds);

// "left so far 6:52, left of the month 173:25", as `call` prints it.
std::string LeftText(const MonthStanding& standing);

// One line of `velmora list` for a board.
struct ListedBoard {
  std::string Name;                 // PC bytes, as the roster holds it
  std::optional<BbsRecord> Record;  // nothing when its record file could not be read
};

// The month and year as the list heads them: "January, 1994", in UTF-8,
// the year without the blanks around it.
std::string MonthText(const Roster& roster);

// Which days of the month `velmora list` counts as gone.
struct ListedDays {
  float DaysInMonth = 31;     // of the roster's month
  bool CurrentMonth = false;  // the roster's month is today's
  int Today = 0;              // today's day of the month, when it is
};

// The lines of `velmora list`, each ending in '\n': the month and year (and
// today's day in it, when it is the current month), a header, and one line
// per board with its monthly budget in minutes, its daily budget, its
// on-line total, what is left of the budget through today (the whole month
// when it is not the current one), what is left of the month's budget and,
// in the current month only, the on-line total the month ends with at the
// pace so far. A figure over the budget (a left below 0, a forecast above
// the monthly budget) carries a sign ("-12:08", "+250:10"), and is red when
// `colour`.
std::string ListText(const Roster& roster, const std::vector<ListedBoard>& boards, ListedDays days, bool colour);

// The characters of UTF-8 text, as a terminal lines them up.
std::size_t CodePoints(std::string_view utf8);
// The text with blanks after it up to `width` characters.
std::string PadRight(std::string text, std::size_t width);

// A screen row as UTF-8 without its trailing blanks.
std::string ShownRow(std::string_view pc_row);

}  // namespace velmora
