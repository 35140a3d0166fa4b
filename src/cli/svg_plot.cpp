// One picture of 880 by 540 pixels: the heading and the legend above, the
// plot of the month below them, its days in equal slots from left to
// right. The lines are drawn over the bars, and the mark of today under
// both, so that no figure hides another's.
#include "cli/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "cli/pc_palette.h"
#include "cli/plot_axis.h"
#include "console/number_form.h"
#include "model/min_sec.h"
#include "model/month_figures.h"

namespace velmora {
namespace {

constexpr double kWidth = 880, kHeight = 540;
constexpr double kLeft = 72, kRight = 852, kTop = 104, kBottom = 476;
constexpr double kBarShare = 0.6;  // of a day's slot
constexpr double kLineWidth = 3, kPointRadius = 4;
// A label over a line keeps a rim of the background around its letters.
constexpr std::string_view kHalo = " stroke=\"#000000\" stroke-width=\"4\" paint-order=\"stroke\"";
constexpr std::string_view kFont = "DejaVu Sans Mono, Menlo, Consolas, monospace";

// At most two decimals, with trailing zeros and then a bare point cut: 72 becomes "72.00" and ends
// as "72", 12.5 stays "12.5". The zeros of 540 survive because the cutting stops at the point. A
// tiny negative such as -0.001 prints as "-0.00" and would end as "-0", so it is shown as "0".
std::string Num(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  return shown == "-0" ? "0" : shown;
}

// Escapes both quote marks as well as the markup characters, so the result fits in attributes and
// in element text. Other bytes pass unchanged, which keeps UTF-8 sequences whole.
std::string Xml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Colour(PcPaletteColour colour) { return std::string(kPcPalette[colour]); }

// Seconds become a fraction: 5 minutes 30 seconds gives 5.5.
double Minutes(MinSec time) { return static_cast<double>(time.Minutes) + static_cast<double>(time.Seconds) / 60; }

// Either figure is enough: a day with no time of its own but a total that is not zero still gets a
// point on the total line, though no bar.
bool Logged(const BbsRecord& record, int day) { return record.DayLog[day] != MinSec{} || record.DayTotal[day] != MinSec{}; }

// Where a day and a number of minutes stand in the picture.
struct Frame {
  MinutesAxis Axis;
  // Must be at least 1, because SlotWidth divides by it; FrameFor sees to that.
  int Days;
  // A month of 31 days gives 780 / 31, about 25.16 pixels a day.
  double SlotWidth() const { return (kRight - kLeft) / Days; }
  double DayLeft(int day) const { return kLeft + (day - 1) * SlotWidth(); }
  double DayCentre(int day) const { return DayLeft(day) + SlotWidth() / 2; }
  // SVG's y grows downward, so the share of the axis is taken off the bottom edge: on an axis of 0
  // to 100, 25 minutes stands at 476 - 0.25 * 372 = 383. The axis must have High above Low, or
  // this divides by zero.
  double Y(double minutes) const { return kBottom - (minutes - Axis.Low) / (Axis.High - Axis.Low) * (kBottom - kTop); }
};

// Scans all three plotted figures over the whole month, so that one scale holds the budget line,
// the bars and the total line together. Both ends start at 0, so a month without figures passes 0
// and 0 to AxisFor, which still returns a usable range.
Frame FrameFor(const PlotPicture& picture) {
  double low = 0, high = 0;
  for (int day = 1; day <= picture.Days; ++day) {
    for (double minutes : {Minutes(CumulativeBudget(picture.Record, day)), Minutes(picture.Record.DayLog[day]),
                           Minutes(picture.Record.DayTotal[day])}) {
      low = std::min(low, minutes);
      high = std::max(high, minutes);
    }
  }
  return {AxisFor(low, high), std::max(picture.Days, 1)};
}

// `text` is escaped here, so callers pass it raw. `extra` goes in as it stands and must be
// finished attributes with a leading blank. `y` is the baseline of the letters, not their top.
std::string Text(double x, double y, std::string_view anchor, int size, PcPaletteColour colour, std::string_view text,
                 std::string_view extra = {}) {
  return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + std::string(anchor) + "\" font-size=\"" +
         std::to_string(size) + "\" fill=\"" + Colour(colour) + "\"" + std::string(extra) + ">" + Xml(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, PcPaletteColour colour, double width,
                 std::string_view extra = {}) {
  return "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
         "\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" + Num(width) + "\"" + std::string(extra) + "/>\n";
}

// `today` must be the same decision that draws the mark, so that the legend names it only when it
// is in the picture; PlotSvg passes one flag for both.
std::string Heading(const PlotPicture& picture, bool today) {
  const BbsRecord& r = picture.Record;
  std::string svg = "<text x=\"" + Num(kLeft) + "\" y=\"36\" font-size=\"22\" font-weight=\"bold\">";
  // These two spans do not go through Text, so the names are escaped here.
  svg += "<tspan fill=\"" + Colour(kPcYellow) + "\">" + Xml(picture.Board) + "</tspan>";
  svg += "<tspan fill=\"" + Colour(kPcWhite) + "\" dx=\"16\">" + Xml(picture.Month) + "</tspan></text>\n";
  svg += Text(kLeft, 60, "start", 13, kPcLightGrey,
              "Budget " + MinSecText(r.DailyBudget) + " a day, " + BareNumberText(r.MonthlyBudgetMinutes) +
                  " minutes a month; on-line " + MinSecText(r.TotalOnline) + " in all");
  // The legend: each figure's mark and its name, in the order they are
  // read, at fixed places.
  const double y = 84;
  const double marks[] = {kLeft, kLeft + 158, kLeft + 316, kLeft + 494};
  svg += Line(marks[0], y - 4, marks[0] + 24, y - 4, kPcLightGreen, kLineWidth);
  svg += Text(marks[0] + 30, y, "start", 13, kPcLightGrey, "budget so far");
  svg += Line(marks[1], y - 4, marks[1] + 24, y - 4, kPcLightRed, kLineWidth);
  svg += "<circle cx=\"" + Num(marks[1] + 12) + "\" cy=\"" + Num(y - 4) + "\" r=\"" + Num(kPointRadius) +
         "\" fill=\"" + Colour(kPcLightRed) + "\"/>\n";
  svg += Text(marks[1] + 30, y, "start", 13, kPcLightGrey, "on-line total");
  // Set in by 5, the 14-pixel square is centred at 12, in line with the middle of the sample
  // lines.
  svg += "<rect x=\"" + Num(marks[2] + 5) + "\" y=\"" + Num(y - 12) + "\" width=\"14\" height=\"14\" fill=\"" +
         Colour(kPcCyan) + "\"/>\n";
  svg += Text(marks[2] + 30, y, "start", 13, kPcLightGrey, "on-line that day");
  if (today) {
    svg += Line(marks[3] + 12, y - 12, marks[3] + 12, y + 2, kPcYellow, 2, " stroke-dasharray=\"4 3\"");
    svg += Text(marks[3] + 30, y, "start", 13, kPcLightGrey, "today");
  }
  return svg;
}

std::string Axes(const Frame& frame) {
  std::string svg = "<g class=\"y-axis\">\n";
  const MinutesAxis& axis = frame.Axis;
  // Rounded rather than cut off, since a division of fractional steps may land just below a whole
  // number. An axis of 0 to 120 in steps of 20 gives 6, and the loop draws 7 lines because both
  // ends count.
  const int ticks = static_cast<int>(std::lround((axis.High - axis.Low) / axis.Step));
  for (int i = 0; i <= ticks; ++i) {
    const double minutes = axis.Low + i * axis.Step;
    const double y = frame.Y(minutes);
    // The axis starts at a whole multiple of its step, so the tick at zero comes out as exactly 0
    // and gets the lighter line even when the axis begins below it.
    svg += Line(kLeft, y, kRight, y, minutes == 0 ? kPcLightGrey : kPcDarkGrey, 1,
                " class=\"tick\" data-minutes=\"" + TickText(minutes) + "\"");
    svg += Text(kLeft - 8, y + 4, "end", 12, kPcLightGrey, TickText(minutes));
  }
  svg += "</g>\n";
  // The rotation turns about the text's own position, (20, 290); a different centre would swing
  // the word away from its place.
  svg += Text(20, (kTop + kBottom) / 2, "middle", 13, kPcLightGrey, "minutes",
              " transform=\"rotate(-90 20 " + Num((kTop + kBottom) / 2) + ")\"");
  svg += "<g class=\"x-axis\">\n";
  for (int day = 1; day <= frame.Days; ++day) {
    svg += Text(frame.DayCentre(day), kBottom + 18, "middle", 11, kPcLightGrey, std::to_string(day));
  }
  svg += "</g>\n";
  svg += Text((kLeft + kRight) / 2, kBottom + 44, "middle", 13, kPcLightGrey, "day of the month");
  svg += Line(kLeft, kTop, kLeft, kBottom, kPcLightGrey, 1);
  return svg;
}

std::string Bars(const Frame& frame, const BbsRecord& record) {
  std::string svg = "<g class=\"bars\" fill=\"" + Colour(kPcCyan) + "\">\n";
  const double width = frame.SlotWidth() * kBarShare;
  for (int day = 1; day <= frame.Days; ++day) {
    // A day without time gets no element at all, so a script finds bars only for days that have
    // one.
    if (record.DayLog[day] == MinSec{}) continue;
    const double minutes = Minutes(record.DayLog[day]);
    // An SVG height must not be negative, so the ends are sorted: a positive figure rises from the
    // zero line, and one below zero hangs from it.
    const double top = std::min(frame.Y(minutes), frame.Y(0)), bottom = std::max(frame.Y(minutes), frame.Y(0));
    svg += "<rect class=\"online\" data-day=\"" + std::to_string(day) + "\" data-minutes=\"" + Num(minutes) +
           "\" x=\"" + Num(frame.DayCentre(day) - width / 2) + "\" y=\"" + Num(top) + "\" width=\"" + Num(width) +
           "\" height=\"" + Num(bottom - top) + "\"><title>day " + std::to_string(day) + ": " +
           MinSecText(record.DayLog[day]) + " on-line</title></rect>\n";
  }
  return svg + "</g>\n";
}

// Across each day's slot, the budget of days 1 to that day.
std::string Budget(const Frame& frame, const BbsRecord& record) {
  std::string path = "M";
  path += Num(kLeft) + " " + Num(frame.Y(Minutes(CumulativeBudget(record, 1))));
  // H crosses a day's slot at its height and V steps to the next day's. With two days the slots
  // are 390 wide, so the path starts at 72, runs H462, steps V to the second budget and ends with
  // H852. The last day adds no V, so no budget beyond the month is asked for.
  for (int day = 1; day <= frame.Days; ++day) {
    path += " H" + Num(frame.DayLeft(day) + frame.SlotWidth());
    if (day < frame.Days) path += " V" + Num(frame.Y(Minutes(CumulativeBudget(record, day + 1))));
  }
  const MinSec month = CumulativeBudget(record, frame.Days);
  return "<path class=\"budget\" d=\"" + path + "\" fill=\"none\" stroke=\"" + Colour(kPcLightGreen) +
         "\" stroke-width=\"" + Num(kLineWidth) + "\" stroke-linejoin=\"miter\"/>\n" +
         Text(kRight, frame.Y(Minutes(month)) - 8, "end", 12, kPcLightGreen, MinSecText(month), kHalo);
}

// The last total, on the side of its point away from the budget line, so
// that it hides no step of it.
std::string TotalLabel(const Frame& frame, const BbsRecord& record, int day) {
  const double total = Minutes(record.DayTotal[day]);
  const bool below_budget = total < Minutes(CumulativeBudget(record, day));
  // A smaller y is higher up, so +20 puts the label under the point and -10 above it. A total of
  // 90 against a budget of 120 is labelled below; an equal total is labelled above.
  const double y = frame.Y(total) + (below_budget ? 20 : -10);
  return Text(frame.DayCentre(day), y, "middle", 12, kPcLightRed, MinSecText(record.DayTotal[day]), kHalo);
}

// The total each logged day holds, as the chart's last column shows it.
std::string Total(const Frame& frame, const BbsRecord& record) {
  std::string points, marks;
  int last = 0;
  for (int day = 1; day <= frame.Days; ++day) {
    // Days not logged leave no point, so the line runs straight from one logged day to the next
    // instead of dropping to zero.
    if (!Logged(record, day)) continue;
    last = day;
    const std::string x = Num(frame.DayCentre(day)), y = Num(frame.Y(Minutes(record.DayTotal[day])));
    points += (points.empty() ? "" : " ") + x + "," + y;
    marks += "<circle class=\"total-point\" data-day=\"" + std::to_string(day) + "\" data-minutes=\"" +
             Num(Minutes(record.DayTotal[day])) + "\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"" + Num(kPointRadius) +
             "\"><title>day " + std::to_string(day) + ": on-line total " + MinSecText(record.DayTotal[day]) +
             "</title></circle>\n";
  }
  // With no logged day `last` is still 0, which is no day of the month, so this return must come
  // before TotalLabel is called.
  if (points.empty()) return {};
  // The points follow the line in the document and so are painted over it, and the label comes
  // after both.
  return "<polyline class=\"total\" points=\"" + points + "\" fill=\"none\" stroke=\"" + Colour(kPcLightRed) +
         "\" stroke-width=\"" + Num(kLineWidth) + "\" stroke-linejoin=\"round\"/>\n<g fill=\"" +
         Colour(kPcLightRed) + "\">\n" + marks + "</g>\n" +
         TotalLabel(frame, record, last);
}

std::string Today(const Frame& frame, int day) {
  const double x = frame.DayCentre(day);
  return Line(x, kTop, x, kBottom, kPcYellow, 2,
              " class=\"today\" data-day=\"" + std::to_string(day) + "\" stroke-dasharray=\"6 4\"") +
         Text(x, kTop - 6, "middle", 12, kPcYellow, "today");
}

}  // namespace

// SVG paints elements in document order, so the order of these calls is the layering. The
// background has to come first, and moving a call changes what covers what.
std::string PlotSvg(const PlotPicture& picture) {
  const Frame frame = FrameFor(picture);
  // A day outside the frame counts as no mark: day 31 in a month of 30 would otherwise stand right
  // of the plot.
  const bool today = picture.Today && *picture.Today >= 1 && *picture.Today <= frame.Days;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
         "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) + "\" font-family=\"" + std::string(kFont) + "\">\n";
  svg += "<title>" + Xml(picture.Board + ", " + picture.Month) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + Colour(kPcBlack) + "\"/>\n";
  svg += Heading(picture, today);
  svg += Axes(frame);
  if (today) svg += Today(frame, *picture.Today);
  svg += Bars(frame, picture.Record);
  svg += Budget(frame, picture.Record);
  svg += Total(frame, picture.Record);
  return svg + "</svg>\n";
}

}  // namespace velmora
