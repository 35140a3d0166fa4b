// The plot read back as a picture: every bar, step and point stands where
// the axis puts the record's figure, in the day's slot that its label
// names.
#include "cli/svg_plot.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "model/month_figures.h"

namespace velmora {
namespace {

using Attributes = std::map<std::string, std::string>;

struct Element {
  Attributes Attr;
  std::string Content;  // up to the next tag
};

// The elements of one tag (with a class, when given) in order.
std::vector<Element> Elements(const std::string& svg, const std::string& tag, const std::string& cls = {}) {
  std::vector<Element> found;
  const std::regex element("<" + tag + "\\b([^>]*?)/?>([^<]*)");
  const std::regex attribute("([a-zA-Z][a-zA-Z0-9-]*)=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
    Element e;
    const std::string attributes = (*it)[1];
    for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); a != std::sregex_iterator(); ++a) {
      e.Attr[(*a)[1]] = (*a)[2];
    }
    e.Content = (*it)[2];
    if (cls.empty() || e.Attr["class"] == cls) found.push_back(e);
  }
  return found;
}

double Of(const Element& e, const std::string& name) { return std::stod(e.Attr.at(name)); }

double Minutes(MinSec t) { return t.Minutes + t.Seconds / 60.0; }

constexpr double kNear = 0.02;  // the picture's coordinates have two decimals

// What the axis and the day labels say: where minutes and days go.
struct Reading {
  explicit Reading(const std::string& svg) {
    const std::vector<Element> ticks = Elements(svg, "line", "tick");
    EXPECT_GE(ticks.size(), 3u);
    const double m0 = Of(ticks.front(), "data-minutes"), m1 = Of(ticks.back(), "data-minutes");
    const double y0 = Of(ticks.front(), "y1"), y1 = Of(ticks.back(), "y1");
    PerMinute = (y1 - y0) / (m1 - m0);
    ZeroY = y0 - m0 * PerMinute;
    for (const Element& tick : ticks) EXPECT_NEAR(Y(Of(tick, "data-minutes")), Of(tick, "y1"), kNear);
    const std::size_t from = svg.find("<g class=\"x-axis\">"), to = svg.find("</g>", from);
    for (const Element& label : Elements(svg.substr(from, to - from), "text")) DayX.push_back(Of(label, "x"));
    Slot = DayX.size() > 1 ? DayX[1] - DayX[0] : 0;
  }
  double Y(double minutes) const { return ZeroY + minutes * PerMinute; }
  double PerMinute = 0, ZeroY = 0, Slot = 0;
  std::vector<double> DayX;  // index 0 for day 1
};

BbsRecord Logged() {
  BbsRecord r;
  r.DailyBudget = {6, 26};
  r.MonthlyBudgetMinutes = 199.79f;
  const std::pair<int, MinSec> calls[] = {{1, {25, 40}}, {2, {10, 35}}, {4, {8, 5}}, {16, {31, 0}}};
  MinSec total;
  for (const auto& [day, time] : calls) {
    total = AddMinSec(total, time);
    r.DayLog[day] = time;
    r.DayTotal[day] = total;
  }
  r.TotalOnline = total;
  return r;
}

TEST(SvgPlot, EveryFigureStandsWhereTheAxisPutsIt) {
  const PlotPicture picture{"DRAGON", "January, 1994", 31, Logged(), 20};
  const std::string svg = PlotSvg(picture);
  const Reading at(svg);
  ASSERT_EQ(at.DayX.size(), 31u);
  ASSERT_LT(at.PerMinute, 0) << "minutes go up";

  // Bars: one for each day with a time, from the zero line to the minutes.
  const std::vector<Element> bars = Elements(svg, "rect", "online");
  ASSERT_EQ(bars.size(), 4u);
  for (const Element& bar : bars) {
    const int day = std::stoi(bar.Attr.at("data-day"));
    SCOPED_TRACE("day " + std::to_string(day));
    const double minutes = Minutes(picture.Record.DayLog[day]);
    EXPECT_NEAR(Of(bar, "data-minutes"), minutes, 0.005);
    EXPECT_NEAR(Of(bar, "y"), at.Y(minutes), kNear);
    EXPECT_NEAR(Of(bar, "y") + Of(bar, "height"), at.Y(0), kNear);
    EXPECT_NEAR(Of(bar, "x") + Of(bar, "width") / 2, at.DayX[day - 1], kNear);
    EXPECT_LT(Of(bar, "width"), at.Slot);
  }

  // The budget: across each day's slot, the budget of days 1 to that day.
  const std::vector<Element> budget = Elements(svg, "path", "budget");
  ASSERT_EQ(budget.size(), 1u);
  std::istringstream path(budget[0].Attr.at("d"));
  char command = 0;
  double x = 0, y = 0;
  path >> command >> x >> y;
  ASSERT_EQ(command, 'M');
  for (int day = 1; day <= 31; ++day) {
    SCOPED_TRACE("budget of day " + std::to_string(day));
    EXPECT_NEAR(y, at.Y(Minutes(CumulativeBudget(picture.Record, day))), kNear);
    EXPECT_NEAR(x, at.DayX[day - 1] - at.Slot / 2, kNear);
    double end = 0;
    path >> command >> end;
    ASSERT_EQ(command, 'H');
    EXPECT_NEAR(end, at.DayX[day - 1] + at.Slot / 2, kNear);
    x = end;
    if (day < 31) {
      path >> command >> y;
      ASSERT_EQ(command, 'V');
    }
  }

  // The total: through the logged days, at the total each of them holds.
  const std::vector<Element> points = Elements(svg, "circle", "total-point");
  ASSERT_EQ(points.size(), 4u);
  std::string expected_line;
  for (const Element& point : points) {
    const int day = std::stoi(point.Attr.at("data-day"));
    EXPECT_NEAR(Of(point, "cx"), at.DayX[day - 1], kNear);
    EXPECT_NEAR(Of(point, "cy"), at.Y(Minutes(picture.Record.DayTotal[day])), kNear);
    expected_line += (expected_line.empty() ? "" : " ") + point.Attr.at("cx") + "," + point.Attr.at("cy");
  }
  ASSERT_EQ(Elements(svg, "polyline", "total").size(), 1u);
  EXPECT_EQ(Elements(svg, "polyline", "total")[0].Attr.at("points"), expected_line);

  const std::vector<Element> today = Elements(svg, "line", "today");
  ASSERT_EQ(today.size(), 1u);
  EXPECT_NEAR(Of(today[0], "x1"), at.DayX[19], kNear);

  // The whole month fits, with room above its highest figure.
  const double top = Of(Elements(svg, "line", "tick").back(), "y1");
  EXPECT_LT(top, at.Y(Minutes(CumulativeBudget(picture.Record, 31))) - 8);
}

TEST(SvgPlot, TheMonthsOwnLengthAndFiguresBelowZero) {
  BbsRecord r;
  r.DailyBudget = {5, 20};
  r.DayLog[3] = {-4, 0};  // taken as typed
  r.DayTotal[3] = {-4, 0};
  const std::string svg = PlotSvg({"KNIGHT", "February, 1993", 28, r, std::nullopt});
  const Reading at(svg);
  EXPECT_EQ(at.DayX.size(), 28u);
  const std::vector<Element> bars = Elements(svg, "rect", "online");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_NEAR(Of(bars[0], "y"), at.Y(0), kNear);
  EXPECT_NEAR(Of(bars[0], "y") + Of(bars[0], "height"), at.Y(-4), kNear);
  EXPECT_TRUE(Elements(svg, "line", "today").empty());
  EXPECT_EQ(svg.find("today"), std::string::npos) << "no mark, no legend entry";
}

TEST(SvgPlot, NothingLoggedGivesTheBudgetAlone) {
  BbsRecord r;
  const std::string svg = PlotSvg({"EMPTY", "April, 1994", 30, r, 31});  // day 31 is no day of April
  const Reading at(svg);
  EXPECT_EQ(Of(Elements(svg, "line", "tick").front(), "data-minutes"), 0);
  EXPECT_TRUE(Elements(svg, "rect", "online").empty());
  EXPECT_TRUE(Elements(svg, "polyline", "total").empty());
  EXPECT_TRUE(Elements(svg, "line", "today").empty());
}

// Names and months are the user's text: in the picture they are text, never
// markup.
TEST(SvgPlot, TextsAreEscaped) {
  const std::string svg = PlotSvg({"<A&B>", "\"May\", '94", 31, BbsRecord{}, std::nullopt});
  EXPECT_NE(svg.find("<title>&lt;A&amp;B&gt;, &quot;May&quot;, &apos;94</title>"), std::string::npos);
  EXPECT_EQ(svg.find("<A&B>"), std::string::npos);
}

}  // namespace
}  // namespace velmora
