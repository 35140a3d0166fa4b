#include "model/min_sec.h"

#include <cmath>

#include "console/fatal.h"
#include "console/number_form.h"
#include "model/single_precision.h"

namespace velmora {
namespace {

// A time sum stored in single precision; a sum too large for it is an
// arithmetic overflow like any other.
float StoredSum(double a, double b) {
  const std::optional<float> sum = StoredValue(a + b);
  if (!sum) FatalError(ErrorKind::Overflow);
  return *sum;
}

}  // namespace

MinSec AddMinSec(MinSec a, MinSec b) {
  MinSec sum{a.Minutes, StoredSum(a.Seconds, b.Seconds)};
  if (sum.Seconds >= kSecondsPerMinute) {
    sum.Seconds = StoredSum(sum.Seconds, -kSecondsPerMinute);
    sum.Minutes = StoredSum(sum.Minutes, 1);
  }
  sum.Minutes = StoredSum(sum.Minutes, b.Minutes);
  return sum;
}

std::string MinSecText(MinSec time) {
  const float seconds = time.Seconds;
  const bool two_digits = seconds >= 0 && seconds < kSecondsPerMinute && std::floor(seconds) == seconds;
  std::string shown_seconds = BareNumberText(seconds);
  if (two_digits && seconds < 10) shown_seconds = "0" + shown_seconds;
  return BareNumberText(time.Minutes) + ":" + shown_seconds;
}

}  // namespace velmora
