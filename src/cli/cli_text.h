// What the commands of the command line read from their arguments and the
// text forms they print: pure functions, no files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/bbs_record.h"
#include "model/roster.h"

namespace velmora {

// A day of the month as typed after `log`: digits only, 1 to 31.
std::optional<int> ParseDayArgument(std::string_view text);

// A logged time as typed after `log`: minutes and seconds with ":" or ","
// between them, each read as the chart's time prompt reads it (so "25:40",
// "25,40", " 5 : 3.5" and "-1:0" are taken), except that neither part may
// be left out.
std::optional<MinSec> ParseTimeArgument(std::string_view text);

// One line of `velmora list` for a board.
struct ListedBoard {
  std::string Name;                 // PC bytes, as the roster holds it
  std::optional<BbsRecord> Record;  // nothing when its record file could not be read
};

// The month and year as the list heads them: "January, 1994", in UTF-8,
// the year without the blanks around it.
std::string MonthText(const Roster& roster);

// The lines of `velmora list`, each ending in '\n': the month and year, a
// header, and one line per board with its monthly budget in minutes, its
// daily budget and its on-line total so far.
std::string ListText(const Roster& roster, const std::vector<ListedBoard>& boards);

// The characters of UTF-8 text, as a terminal lines them up.
std::size_t CodePoints(std::string_view utf8);
// The text with blanks after it up to `width` characters.
std::string PadRight(std::string text, std::size_t width);

// A screen row as UTF-8 without its trailing blanks.
std::string ShownRow(std::string_view pc_row);

}  // namespace velmora
