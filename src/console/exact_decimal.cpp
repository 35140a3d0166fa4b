// A float is m times a power of two, so its decimal expansion is finite,
// and std::to_chars with a precision writes it correctly rounded from that
// exact value (ties to even), or whole when the precision is large enough.
// Rounding to seven digits with halves away from zero needs the exact value
// only when the digits after the seventh stand at one half.
#include "console/exact_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace velmora {
namespace {

constexpr int kKeptDigits = 7;
constexpr std::uint32_t kLowestSeven = 1'000'000;
constexpr std::uint32_t kBeyondSeven = 10'000'000;
// Two digits past the seventh, correctly rounded, settle every value whose
// tail is not within a hundredth of one half.
constexpr int kGuardDigits = 2;
constexpr int kGuardHalf = 50;
// More digits than any float's exact decimal expansion holds (at most 112
// significant digits, for the denormals).
constexpr int kExactDigits = 150;

struct Scientific {
  std::array<char, kExactDigits + 16> Text{};
  std::string_view Digits;  // the significant digits, without the point
  int Exponent = 0;         // the power of ten of the first digit
};

// `magnitude` in the form d.ddd...e±x with `digits` significant digits.
void Write(double magnitude, int digits, Scientific& out) {
  char* const begin = out.Text.data();
  const std::to_chars_result result =
      std::to_chars(begin, begin + out.Text.size(), magnitude, std::chars_format::scientific, digits - 1);
  const std::string_view text(begin, static_cast<std::size_t>(result.ptr - begin));
  const std::size_t e = text.find('e');
  // The digits stand at 0 and from 2 on; the point between them is moved
  // out of the way so that they can be read as one run.
  out.Text[1] = out.Text[0];
  out.Digits = text.substr(1, digits > 1 ? e - 1 : 1);
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  out.Exponent = exponent;
}

std::uint32_t Leading(std::string_view digits, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
  return value;
}

}  // namespace

DecimalDigits RoundToSevenDigits(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0) return {};

  Scientific guarded;
  Write(magnitude, kKeptDigits + kGuardDigits, guarded);
  std::uint32_t digits = Leading(guarded.Digits, kKeptDigits);
  const auto guard = static_cast<int>(Leading(guarded.Digits.substr(kKeptDigits), kGuardDigits));
  bool up = guard > kGuardHalf;
  if (guard == kGuardHalf) {
    // Near one half: the eighth digit of the exact expansion decides, a
    // half itself going up, away from zero.
    Scientific exact;
    Write(magnitude, kExactDigits, exact);
    digits = Leading(exact.Digits, kKeptDigits);
    guarded.Exponent = exact.Exponent;
    up = exact.Digits[kKeptDigits] >= '5';
  }
  int exponent = guarded.Exponent - (kKeptDigits - 1);
  if (up) ++digits;
  if (digits == kBeyondSeven) {
    digits = kLowestSeven;
    ++exponent;
  }
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace velmora
