#include "console/exact_decimal.h"

#include <array>
#include <bit>
#include <cmath>

namespace velmora {
namespace {

constexpr std::uint32_t kLowestSeven = 1'000'000;
constexpr std::uint32_t kBeyondSeven = 10'000'000;

// Powers of ten as doubles for the scaling estimate. Literals are correctly
// rounded, so each entry is within half an ulp of the true power.
constexpr std::array<double, 61> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
    1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38,
    1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51,
    1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59, 1e60};

// value / 10^k, correct to a few ulps of a double. For every float, 10^k lies
// within the table (k runs from -51 for the smallest denormal to 32).
double ScaleDown(double value, int k) {
  return k >= 0 ? value / kPowersOfTen[static_cast<std::size_t>(k)]
                : value * kPowersOfTen[static_cast<std::size_t>(-k)];
}

// An unsigned integer wide enough for the exact half-way comparison (the
// operands stay below 2^150).
class WideInteger {
 public:
  explicit WideInteger(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  void MultiplyByPowerOfFive(int count) {
    constexpr std::uint32_t kFiveToThirteen = 1'220'703'125;
    for (; count >= 13; count -= 13) MultiplyBy(kFiveToThirteen);
    for (; count > 0; --count) MultiplyBy(5);
  }

  void ShiftLeft(int bits) {
    for (; bits >= 32; bits -= 32) {
      for (std::size_t i = kLimbs - 1; i > 0; --i) limbs_[i] = limbs_[i - 1];
      limbs_[0] = 0;
    }
    if (bits == 0) return;
    for (std::size_t i = kLimbs - 1; i > 0; --i)
      limbs_[i] = (limbs_[i] << bits) | (limbs_[i - 1] >> (32 - bits));
    limbs_[0] <<= bits;
  }

  friend bool operator>=(const WideInteger& a, const WideInteger& b) {
    for (std::size_t i = kLimbs; i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    return true;
  }

 private:
  static constexpr std::size_t kLimbs = 8;
  std::array<std::uint32_t, kLimbs> limbs_{};
};

// Whether m * 2^q / 10^k is at least whole + 1/2, decided exactly: both
// sides of 2 * m * 2^q * 10^-k >= 2 * whole + 1 are brought to integers.
bool ReachesHalf(std::uint32_t m, int q, int k, std::uint32_t whole) {
  WideInteger left(m);
  WideInteger right(2 * std::uint64_t{whole} + 1);
  if (k < 0) left.MultiplyByPowerOfFive(-k); else right.MultiplyByPowerOfFive(k);
  const int twos = q + 1 - k;
  if (twos > 0) left.ShiftLeft(twos); else right.ShiftLeft(-twos);
  return left >= right;
}

}  // namespace

DecimalDigits RoundToSevenDigits(float value) {
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0) return {};

  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  auto m = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  int q = binary_exponent - 24;
  const int trailing = std::countr_zero(m);
  m >>= trailing;
  q += trailing;

  // k is the power of ten of the seventh significant digit.
  int k = static_cast<int>(std::floor(std::log10(magnitude))) - 6;
  double scaled = ScaleDown(magnitude, k);
  if (scaled >= kBeyondSeven) scaled = ScaleDown(magnitude, ++k);
  else if (scaled < kLowestSeven) scaled = ScaleDown(magnitude, --k);

  // scaled is within 1e-8 of the true quotient; only a fraction near one
  // half needs the exact comparison.
  const double whole = std::floor(scaled);
  const double rest = scaled - whole;
  auto digits = static_cast<std::uint32_t>(whole);
  const bool up = std::fabs(rest - 0.5) > 1e-6 ? rest > 0.5 : ReachesHalf(m, q, k, digits);
  if (up) ++digits;
  if (digits == kBeyondSeven) {
    digits = kLowestSeven;
    ++k;
  }
  while (digits % 10 == 0) {
    digits /= 10;
    ++k;
  }
  return {digits, k};
}

}  // namespace velmora
