// Values the program stores are single precision; its formulas work in
// double precision and round to single wherever a value is kept.
#pragma once

#include <optional>

namespace velmora {

// A double rounded to the nearest single, or nothing when it lies beyond
// the single range (where converting it would be undefined).
std::optional<float> StoredValue(double value);

}  // namespace velmora
