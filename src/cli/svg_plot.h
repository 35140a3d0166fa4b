// A board's month as an SVG picture: the budget so far as a step line, the
// on-line total as a line through the days that were logged, each day's
// on-line time as a bar, and a mark at today; minutes up, the days of the
// month along, in the colours of the PC screen. Every figure it draws is a
// figure of the chart: the budget of days 1 to d across day d, and the
// on-line total each logged day holds.
//
// The elements carry what they stand for (class "online" bars with
// data-day and data-minutes, the "budget" path, the "total" line and its
// points, the "tick" lines of the axis with data-minutes, the "today"
// line), so that a script can read the picture as well as look at it.
#pragma once

#include <optional>
#include <string>

#include "model/bbs_record.h"

namespace velmora {

struct PlotPicture {
  std::string Board;  // UTF-8
  std::string Month;  // "January, 1994", UTF-8
  int Days = 31;
  BbsRecord Record;
  std::optional<int> Today;  // the day to mark, in the current month only
};

std::string PlotSvg(const PlotPicture& picture);

}  // namespace velmora
