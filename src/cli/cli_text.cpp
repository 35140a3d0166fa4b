#include "cli/cli_text.h"

#include <algorithm>
#include <cmath>

#include "console/line_items.h"
#include "console/number_form.h"
#include "console/pc_charset.h"

namespace velmora {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr std::size_t kNameColumnWidth = 8;  // the set-up asks for up to 8 letters
constexpr std::size_t kMonthlyColumnWidth = 15;
constexpr std::size_t kDailyColumnWidth = 10;
constexpr std::size_t kOnlineColumnWidth = 10;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A part holds a number only when it holds more than blanks and a sign;
// the chart's line input would read an empty part as 0.
bool HoldsNumber(std::string_view part) { return part.find_first_not_of(" \t+-") != std::string_view::npos; }

std::size_t CodePoints(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string text, std::size_t width) {
  const std::size_t shown = CodePoints(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t shown = CodePoints(text);
  return shown < width ? std::string(width - shown, ' ') + text : " " + text;
}

std::string PlainNumber(float value) { return std::string(Trimmed(NumberText(value))); }

// The next code point of `utf8` from `pos`, which it moves past it; nothing
// for a byte sequence that is no UTF-8 (overlong forms and surrogates too).
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos++]);
  if (lead < 0x80) return lead;
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || pos + static_cast<std::size_t>(length - 1) > utf8.size()) return std::nullopt;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[pos++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (next & 0x3F);
  }
  constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeastOfLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return code;
}

std::string BoardLine(const ListedBoard& board, std::size_t name_width) {
  std::string line = PadRight(PcTextToUtf8(board.Name), name_width);
  if (!board.Record) return line + "  record file unreadable";
  const BbsRecord& record = *board.Record;
  line += PadLeft(PlainNumber(record.MonthlyBudgetMinutes), kMonthlyColumnWidth);
  line += PadLeft(MinSecText(record.DailyBudget), kDailyColumnWidth);
  line += PadLeft(MinSecText(record.TotalOnline), kOnlineColumnWidth);
  return line;
}

}  // namespace

std::optional<int> ParseDayArgument(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int day = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    day = day * 10 + (c - '0');
  }
  if (day < 1 || day > kMaxDays) return std::nullopt;
  return day;
}

std::optional<MinSec> ParseTimeArgument(std::string_view text) {
  const std::size_t separator = text.find_first_of(":,");
  if (separator == std::string_view::npos) return std::nullopt;
  if (!HoldsNumber(text.substr(0, separator)) || !HoldsNumber(text.substr(separator + 1))) return std::nullopt;
  std::string line(text);
  line[separator] = ',';
  const LineSplit split = SplitLineItems(line, {ItemKind::Number, ItemKind::Number});
  if (split.Verdict != LineVerdict::Accepted) return std::nullopt;
  return MinSec{split.Items[0].Number, split.Items[1].Number};
}

std::string MinSecText(MinSec time) {
  const float seconds = time.Seconds;
  const bool two_digits = seconds >= 0 && seconds < kSecondsPerMinute && std::floor(seconds) == seconds;
  std::string shown_seconds = PlainNumber(seconds);
  if (two_digits && seconds < 10) shown_seconds.insert(0, "0");
  return PlainNumber(time.Minutes) + ":" + shown_seconds;
}

std::optional<std::string> PcTextFromUtf8(std::string_view utf8) {
  std::string pc;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::optional<char32_t> code = NextCodePoint(utf8, pos);
    if (!code) return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToPcChar(*code);
    if (!byte) return std::nullopt;
    pc += static_cast<char>(*byte);
  }
  return pc;
}

std::string ListText(const Roster& roster, const std::vector<ListedBoard>& boards) {
  std::size_t name_width = kNameColumnWidth;
  for (const ListedBoard& board : boards) name_width = std::max(name_width, CodePoints(PcTextToUtf8(board.Name)));

  std::string text = PcTextToUtf8(roster.MonthName) + ", " + PcTextToUtf8(Trimmed(roster.YearText)) + "\n";
  text += PadRight("BBS", name_width) + PadLeft("Minutes/month", kMonthlyColumnWidth) +
          PadLeft("Daily", kDailyColumnWidth) + PadLeft("On-line", kOnlineColumnWidth) + "\n";
  for (const ListedBoard& board : boards) text += BoardLine(board, name_width) + "\n";
  return text;
}

std::string ShownRow(std::string_view pc_row) {
  const std::size_t end = pc_row.find_last_not_of(' ');
  return PcTextToUtf8(end == std::string_view::npos ? std::string_view{} : pc_row.substr(0, end + 1));
}

}  // namespace velmora
