#include "model/single_precision.h"

#include <cmath>
#include <limits>

namespace velmora {

std::optional<float> StoredValue(double value) {
  // Half a unit in the last place above the largest single: from there on a
  // value rounds to infinity.
  constexpr double kOverflowEdge = double{std::numeric_limits<float>::max()} + 0x1p103;
  if (std::isnan(value) || std::fabs(value) >= kOverflowEdge) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace velmora
