#include "console/number_read.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace velmora {
namespace {

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsInnerBlank(char c) { return IsLeadingBlank(c) || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Walks the number's characters; blanks inside a number are not there.
class NumberCursor {
 public:
  NumberCursor(std::string_view text, std::size_t pos) : Text_(text), Pos_(pos) {}

  // The next character that counts, or 0 at the end of the text.
  char Peek() {
    while (Pos_ < Text_.size() && IsInnerBlank(Text_[Pos_])) ++Pos_;
    return Pos_ < Text_.size() ? Text_[Pos_] : '\0';
  }
  void Take() { ++Pos_; }
  bool TakeIf(char upper) {
    if (Upper(Peek()) != upper) return false;
    Take();
    return true;
  }
  std::size_t Position() const { return Pos_; }

 private:
  std::string_view Text_;
  std::size_t Pos_;
};

// The decimal digits of a number, kept as significand digits times a power
// of ten. A float needs at most 113 significant digits to tell it from its
// neighbours' midpoints, so digits past kKeptDigits only matter as "some
// were not zero", which one extra 1 records without moving the value across
// a midpoint.
class DecimalSignificand {
 public:
  void Add(char digit, bool after_point) {
    if (Count_ == 0 && digit == '0') {
      if (after_point) --Scale_;
    } else if (Count_ < kKeptDigits) {
      Digits_[Count_++] = digit;
      if (after_point) --Scale_;
    } else {
      if (!after_point) ++Scale_;
      if (digit != '0') DroppedNonZero_ = true;
    }
  }

  // The value rounded to single precision; overflow when it rounds past the
  // largest single. Values too small for a denormal become 0.
  float Round(std::int64_t exponent, bool& overflow) const {
    if (Count_ == 0) return 0;
    std::array<char, kKeptDigits + 16> text{};
    std::size_t size = Count_;
    std::copy(Digits_.begin(), Digits_.begin() + Count_, text.begin());
    std::int64_t power = Scale_ + exponent;
    if (DroppedNonZero_) {
      text[size++] = '1';
      --power;
    }
    const auto digit_count = static_cast<std::int64_t>(size);
    // No float needs a power beyond this; clamping keeps the text short.
    constexpr std::int64_t kPowerLimit = 100'000;
    power = std::clamp(power, -kPowerLimit, kPowerLimit);
    text[size++] = 'e';
    size = static_cast<std::size_t>(
        std::to_chars(text.data() + size, text.data() + text.size(), power).ptr - text.data());
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + size, value);
    if (result.ec == std::errc::result_out_of_range) {
      // Out of range either way: above the largest single, or below half the
      // smallest denormal. The power of the first digit tells which.
      overflow = power + digit_count - 1 >= 0;
      return overflow ? FLT_MAX : 0.0f;
    }
    return value;
  }

 private:
  static constexpr std::size_t kKeptDigits = 120;
  std::array<char, kKeptDigits + 1> Digits_{};
  std::size_t Count_ = 0;
  std::int64_t Scale_ = 0;
  bool DroppedNonZero_ = false;
};

// The exponent after "E" or "D": sign and digits. Beyond the clamp the
// result is out of range anyway.
std::int64_t ReadExponent(NumberCursor& cursor) {
  bool negative = false;
  if (cursor.TakeIf('-')) negative = true;
  else cursor.TakeIf('+');
  constexpr std::int64_t kClamp = 1'000'000;
  std::int64_t exponent = 0;
  for (char c = cursor.Peek(); IsDigit(c); c = cursor.Peek()) {
    exponent = std::min(exponent * 10 + (c - '0'), kClamp);
    cursor.Take();
  }
  return negative ? -exponent : exponent;
}

float ReadDecimal(NumberCursor& cursor, bool& overflow) {
  bool negative = false;
  if (cursor.TakeIf('-')) negative = true;
  else cursor.TakeIf('+');
  DecimalSignificand significand;
  bool after_point = false;
  for (char c = cursor.Peek();; c = cursor.Peek()) {
    if (IsDigit(c)) significand.Add(c, after_point);
    else if (c == '.' && !after_point) after_point = true;
    else break;
    cursor.Take();
  }
  std::int64_t exponent = 0;
  if (cursor.TakeIf('E') || cursor.TakeIf('D')) exponent = ReadExponent(cursor);
  const float magnitude = significand.Round(exponent, overflow);
  // "-0" and a negative value too small for a denormal are plain zero.
  return negative && magnitude != 0 ? -magnitude : magnitude;
}

int DigitInBase(char c, int base) {
  const char upper = Upper(c);
  int digit = 99;
  if (IsDigit(upper)) digit = upper - '0';
  else if (upper >= 'A' && upper <= 'F') digit = upper - 'A' + 10;
  return digit < base ? digit : -1;
}

// "&H" hexadecimal, "&O" or a bare "&" octal: a whole number of any length,
// rounded to single precision once. The first 40 bits are kept exactly;
// later digits only scale the value and mark whether they were zero, which
// is all the rounding to 24 bits needs.
float ReadBased(NumberCursor& cursor, bool& overflow) {
  cursor.Take();  // "&"
  int base = 8;
  int bits_per_digit = 3;
  if (cursor.TakeIf('H')) {
    base = 16;
    bits_per_digit = 4;
  } else {
    cursor.TakeIf('O');
  }
  constexpr std::uint64_t kExactBits = std::uint64_t{1} << 40;
  constexpr int kShiftLimit = 1000;
  std::uint64_t bits = 0;
  int shift = 0;
  bool dropped_non_zero = false;
  for (int digit = DigitInBase(cursor.Peek(), base); digit >= 0;
       digit = DigitInBase(cursor.Peek(), base)) {
    if (bits < kExactBits) {
      bits = (bits << bits_per_digit) | static_cast<std::uint64_t>(digit);
    } else {
      shift = std::min(shift + bits_per_digit, kShiftLimit);
      dropped_non_zero = dropped_non_zero || digit != 0;
    }
    cursor.Take();
  }
  if (dropped_non_zero) bits |= 1;  // far below the rounding bit
  const double exact = std::ldexp(static_cast<double>(bits), shift);
  // The midpoint between the largest single and 2^128 rounds up to 2^128.
  constexpr double kOverflowFrom = 0x1.ffffffp127;
  if (exact >= kOverflowFrom) {
    overflow = true;
    return FLT_MAX;
  }
  return static_cast<float>(exact);
}

}  // namespace

NumberScan ScanNumber(std::string_view text, std::size_t start) {
  std::size_t pos = start;
  while (pos < text.size() && IsLeadingBlank(text[pos])) ++pos;
  NumberScan scan;
  // A carriage return is ignored inside a number but does not lead one.
  if (pos < text.size() && text[pos] == '\r') {
    scan.End = pos;
    return scan;
  }
  NumberCursor cursor(text, pos);
  const float value = (pos < text.size() && text[pos] == '&') ? ReadBased(cursor, scan.Overflow)
                                                             : ReadDecimal(cursor, scan.Overflow);
  cursor.Peek();  // blanks after the number belong to it
  scan.Value = value;
  scan.End = cursor.Position();
  return scan;
}

float NumberValue(std::string_view text) { return static_cast<float>(ScanNumber(text).Value); }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

}  // namespace velmora
