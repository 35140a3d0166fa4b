// The minutes axis of the plot: round steps of 1, 2 or 5 times a power of
// ten, from at most the lowest figure to above the highest.
#pragma once

#include <string>

namespace velmora {

struct MinutesAxis {
  double Low = 0;
  double High = 10;
  double Step = 1;
};

// An axis that holds `low` to `high` (with 0 always on it) in about six
// steps, with a quarter of a step at least above the highest figure, so
// that no line runs along the frame and its label fits above it.
MinutesAxis AxisFor(double low, double high);

// A tick's label: a whole number where the step is one, else the shortest
// text of the value.
std::string TickText(double minutes);

}  // namespace velmora
