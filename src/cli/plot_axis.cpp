#include "cli/plot_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora {
namespace {

constexpr double kWantedSteps = 6;
constexpr double kEmptyRange = 10;  // a month with nothing to show still gets an axis
constexpr double kHeadroom = 0.25;  // of a step, above the highest figure, for its label

}  // namespace

MinutesAxis AxisFor(double low, double high) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  if (!(high > low)) high = low + kEmptyRange;
  const double raw = (high - low) / kWantedSteps;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude * 10;
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= raw) {
      step = factor * magnitude;
      break;
    }
  }
  MinutesAxis axis{std::floor(low / step) * step, std::ceil(high / step) * step, step};
  if (axis.High - high < step * kHeadroom) axis.High += step;
  return axis;
}

std::string TickText(double minutes) {
  char text[32];
  if (std::fabs(minutes) < 1e15 && minutes == std::floor(minutes)) {
    std::snprintf(text, sizeof text, "%.0f", minutes);
  } else {
    std::snprintf(text, sizeof text, "%g", minutes);
  }
  return text;
}

}  // namespace velmora
