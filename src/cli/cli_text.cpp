/*
 * Turns command-line words into days and times, and figures into aligned text. The parsers answer
 * with nothing instead of throwing, so the caller words the refusal. The list goes from ListText
 * through BoardLine to the padding helpers, which count characters rather than bytes because names
 * are converted from PC bytes to UTF-8 first. No state is kept between calls.
 */
#include "cli/cli_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "console/line_items.h"
#include "console/number_form.h"
#include "console/pc_charset.h"
#include "model/calendar_month.h"

namespace velmora {
namespace {

constexpr std::size_t kNameColumnWidth = 8;  // the set-up asks for up to 8 letters
// Header and rows are padded with the same widths, so changing one here moves both together.
constexpr std::size_t kMonthlyColumnWidth = 15;
constexpr std::size_t kDailyColumnWidth = 10;
constexpr std::size_t kOnlineColumnWidth = 10;
constexpr std::size_t kLeftNowColumnWidth = 10;
constexpr std::size_t kLeftMonthColumnWidth = 12;
constexpr std::size_t kForecastColumnWidth = 10;

// The second code resets only the foreground colour, leaving other terminal attributes as they
// are.
constexpr std::string_view kOverColour = "\x1b[31m";
constexpr std::string_view kPlainColour = "\x1b[39m";

// A part holds a number only when it holds more than blanks and a sign;
// the chart's line input would read an empty part as 0.
bool HoldsNumber(std::string_view part) { return part.find_first_not_of(" \t+-") != std::string_view::npos; }

// Text that fills or exceeds its column still gets one blank in front, so neighbouring figures
// never run together: "25:40" in width 10 gets five blanks, a 12-character figure gets one.
std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t shown = CodePoints(text);
  return shown < width ? std::string(width - shown, ' ') + text : " " + text;
}

// A figure right-aligned in its column; one over the budget in red when
// `colour`, the padding left plain.
std::string FigureColumn(const std::string& figure, std::size_t width, bool over, bool colour) {
  const std::string padded = PadLeft(figure, width);
  if (!over || !colour) return padded;
  // Both sizes are in bytes, so the difference is exactly the blanks added. The colour codes go in
  // after padding, since they would otherwise count towards the width.
  const std::size_t pad = padded.size() - figure.size();
  return padded.substr(0, pad) + std::string(kOverColour) + figure + std::string(kPlainColour);
}

std::string BoardLine(const ListedBoard& board, std::size_t name_width, ListedDays days, bool colour) {
  std::string line = PadRight(PcTextToUtf8(board.Name), name_width);
  // The board keeps its line in the list; returning here also keeps the empty Record from being
  // read below.
  if (!board.Record) return line + "  record file unreadable";
  const BbsRecord& record = *board.Record;
  line += PadLeft(BareNumberText(record.MonthlyBudgetMinutes), kMonthlyColumnWidth);
  line += PadLeft(MinSecText(record.DailyBudget), kDailyColumnWidth);
  line += PadLeft(MinSecText(record.TotalOnline), kOnlineColumnWidth);
  const int days_in_month = DayCount(days.DaysInMonth);
  const MonthStanding standing = StandingOf(record, days.CurrentMonth ? days.Today : days_in_month, days_in_month,
                                            days.CurrentMonth);
  line += FigureColumn(SignedTimeText(standing.LeftSoFar), kLeftNowColumnWidth, standing.LeftSoFar < 0, colour);
  line += FigureColumn(SignedTimeText(standing.LeftOfMonth), kLeftMonthColumnWidth, standing.LeftOfMonth < 0, colour);
  if (standing.Forecast) {
    const bool over = standing.ForecastOver();
    std::string forecast = over ? "+" : "";
    forecast += SignedTimeText(*standing.Forecast);
    line += FigureColumn(forecast, kForecastColumnWidth, over, colour);
  }
  return line;
}

}  // namespace

std::size_t CodePoints(std::string_view utf8) {
  // UTF-8 continuation bytes have 10 as their top two bits, so counting the other bytes counts
  // characters: the two bytes C3 A9 count as one.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string text, std::size_t width) {
  const std::size_t shown = CodePoints(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

std::optional<int> ParseDayArgument(std::string_view text) {
  // Two characters at most keep the sum below at 99 or less, so it cannot overflow. "07" gives 7,
  // while "0", "32" and "+5" give nothing.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int day = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    day = day * 10 + (c - '0');
  }
  if (day < 1 || day > kMaxDays) return std::nullopt;
  return day;
}

// Checks form, not range: "-1:0" passes here and is turned down later by RequireLoggedTime.
std::optional<MinSec> ParseTimeArgument(std::string_view text) {
  const std::size_t separator = text.find_first_of(":,");
  if (separator == std::string_view::npos) return std::nullopt;
  if (!HoldsNumber(text.substr(0, separator)) || !HoldsNumber(text.substr(separator + 1))) return std::nullopt;
  std::string line(text);
  // The line splitter takes commas between items, so "25:40" becomes "25,40" and yields 25 and 40.
  // Only the first separator is replaced.
  line[separator] = ',';
  const LineSplit split = SplitLineItems(line, {ItemKind::Number, ItemKind::Number});
  // Items may be indexed only once the verdict is Accepted.
  if (split.Verdict != LineVerdict::Accepted) return std::nullopt;
  return MinSec{split.Items[0].Number, split.Items[1].Number};
}

std::string MonthText(const Roster& roster) {
  return PcTextToUtf8(roster.MonthName) + ", " + PcTextToUtf8(WithoutBlanks(roster.YearText));
}

// Kept gives an empty text; the refusals ask for a text only after a rule was broken.
std::string TimeRuleText(TimeRule rule) {
  switch (rule) {
    case TimeRule::Negative: return "minutes and seconds cannot be below 0";
    case TimeRule::Fraction: return "give whole minutes and seconds";
    case TimeRule::SecondsPast59: return "seconds go from 0 to 59";
    case TimeRule::MinutesPastMost: return "at most " + BareNumberText(kMostLoggedMinutes) + " minutes";
    case TimeRule::Kept: break;
  }
  return "";
}

std::string SignedTimeText(double seconds) {
  // Rounding comes before the split into minutes and seconds, so 59.6 becomes 60 and prints
  // "1:00", not "0:60". The sign is dropped here and put back below: -185 gives 3 and 5, printed
  // "-3:05".
  const double whole = std::round(std::fabs(seconds));
  const double minutes = std::floor(whole / kSecondsPerMinute);
  char text[64];
  // The minus needs a rounded value above 0, so -0.4 prints "0:00" without a sign.
  std::snprintf(text, sizeof text, "%s%.0f:%02d", seconds < 0 && whole > 0 ? "-" : "", minutes,
                static_cast<int>(whole - minutes * kSecondsPerMinute));
  return text;
}

std::string LeftText(const MonthStanding& standing) {
  return "left so far " + SignedTimeText(standing.LeftSoFar) + ", left of the month " +
         SignedTimeText(standing.LeftOfMonth);
}

std::string ListText(const Roster& roster, const std::vector<ListedBoard>& boards, ListedDays days, bool colour) {
  // The longest name sets the column for header and rows alike, measured after conversion to
  // UTF-8, with 8 as the least.
  std::size_t name_width = kNameColumnWidth;
  for (const ListedBoard& board : boards) name_width = std::max(name_width, CodePoints(PcTextToUtf8(board.Name)));

  std::string text = MonthText(roster);
  if (days.CurrentMonth) {
    text += ": day " + std::to_string(days.Today) + " of " + std::to_string(DayCount(days.DaysInMonth));
  }
  text += "\n";
  text += PadRight("BBS", name_width) + PadLeft("Minutes/month", kMonthlyColumnWidth) +
          PadLeft("Daily", kDailyColumnWidth) + PadLeft("On-line", kOnlineColumnWidth) +
          PadLeft("Left now", kLeftNowColumnWidth) + PadLeft("Left month", kLeftMonthColumnWidth);
  if (days.CurrentMonth) text += PadLeft("Forecast", kForecastColumnWidth);
  text += "\n";
  for (const ListedBoard& board : boards) text += BoardLine(board, name_width, days, colour) + "\n";
  return text;
}

std::string ShownRow(std::string_view pc_row) {
  // A row of blanks alone has no last character to keep, and gives an empty text.
  const std::size_t end = pc_row.find_last_not_of(' ');
  return PcTextToUtf8(end == std::string_view::npos ? std::string_view{} : pc_row.substr(0, end + 1));
}

}  // namespace velmora
