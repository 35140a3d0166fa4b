// Rounding a single-precision number to a few decimal digits on its exact
// value. A float is m times a power of two, so its decimal expansion is
// finite and every rounding decision can be made without error; the halves
// go away from zero. printf rounds the same ties to even, which is why the
// number forms do not use it.
#pragma once

#include <cstdint>

namespace velmora {

// A positive decimal: Digits times ten to the power Exponent. The digits
// carry no trailing zeros (except for zero itself, Digits 0 and Exponent 0).
struct DecimalDigits {
  std::uint32_t Digits = 0;
  int Exponent = 0;
};

// The magnitude of a finite value rounded to 7 significant digits, halves
// away from zero, trailing zeros removed.
DecimalDigits RoundToSevenDigits(float value);

}  // namespace velmora
