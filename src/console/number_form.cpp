#include "console/number_form.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "console/exact_decimal.h"

namespace velmora {
namespace {

// The fixed form is kept while the last digit's power of ten lies within
// these bounds and no more than this many digits stand before the point.
constexpr int kFixedExponentLimit = 7;
constexpr int kSignificantDigits = 7;
// A field text at most this much wider than its field is printed whole
// after "%"; a wider one switches to the exponent form.
constexpr std::size_t kWholeOverflowSlack = 4;

// Room for any text built here: a sign, 39 digits of the largest whole
// float, a point, and "E+38".
using TextBuffer = std::array<char, 64>;

struct TextBuilder {
  TextBuffer Buffer{};
  std::size_t Size = 0;

  void Add(char c) { Buffer[Size++] = c; }
  void Add(std::string_view text) {
    for (char c : text) Add(c);
  }
  void AddZeros(int count) {
    for (; count > 0; --count) Add('0');
  }
  std::string Text() const { return std::string(Buffer.data(), Size); }
};

// "E", the sign and at least two digits of the power of ten.
void AddExponent(TextBuilder& out, int power) {
  out.Add('E');
  out.Add(power < 0 ? '-' : '+');
  const int magnitude = std::abs(power);
  if (magnitude < 10) out.Add('0');
  std::array<char, 8> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
  out.Add(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// The first digit, then "." and the others when there are any, then the
// power of ten of the first digit.
void AddExponentForm(TextBuilder& out, std::string_view digits, int first_power) {
  out.Add(digits[0]);
  if (digits.size() > 1) {
    out.Add('.');
    out.Add(digits.substr(1));
  }
  AddExponent(out, first_power);
}

void AddPlainDigits(TextBuilder& out, DecimalDigits decimal) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), decimal.Digits).ptr;
  const std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
  const int n = static_cast<int>(text.size());
  const int e = decimal.Exponent;
  const int before_point = n + e;
  if (std::abs(e) > kFixedExponentLimit || before_point > kSignificantDigits) {
    AddExponentForm(out, text, before_point - 1);
  } else if (e >= 0) {
    out.Add(text);
    out.AddZeros(e);
  } else if (before_point > 0) {
    out.Add(text.substr(0, static_cast<std::size_t>(before_point)));
    out.Add('.');
    out.Add(text.substr(static_cast<std::size_t>(before_point)));
  } else {
    out.Add('.');
    out.AddZeros(-before_point);
    out.Add(text);
  }
}

// Values no arithmetic of the program should leave behind; shown rather
// than hidden.
void AddNonFinite(TextBuilder& out, float value) {
  out.Add(std::isnan(value) ? "NAN" : "INF");
}

// The digits of a whole, non-negative double (exact: every such value below
// 2^128 is printed digit for digit).
std::string_view WholeDigits(double whole, TextBuffer& buffer) {
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole, std::chars_format::fixed, 0);
  return std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
}

std::string_view WithoutTrailingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  return digits;
}

}  // namespace

std::string NumberText(float value) {
  TextBuilder out;
  out.Add(value < 0 ? '-' : ' ');
  if (!std::isfinite(value)) AddNonFinite(out, value);
  else AddPlainDigits(out, RoundToSevenDigits(value));
  return out.Text();
}

std::string FieldText(std::string_view field, float value) {
  assert(field == "##" || field == "###" || field == "####");
  const std::size_t width = field.size();

  TextBuilder text;
  if (value < 0) text.Add('-');
  TextBuffer digit_buffer{};
  std::string_view digits;
  if (!std::isfinite(value)) {
    AddNonFinite(text, value);
  } else {
    // The float converts to double exactly, and std::round takes halves away
    // from zero, so this is the rounding of the exact value.
    digits = WholeDigits(std::round(std::fabs(static_cast<double>(value))), digit_buffer);
    text.Add(digits);
  }

  TextBuilder out;
  if (text.Size <= width) {
    for (std::size_t pad = width - text.Size; pad > 0; --pad) out.Add(' ');
    out.Add(std::string_view(text.Buffer.data(), text.Size));
  } else if (text.Size - width <= kWholeOverflowSlack || digits.empty()) {
    out.Add('%');
    out.Add(std::string_view(text.Buffer.data(), text.Size));
  } else {
    // Every significant digit is kept, so the field form never loses one.
    out.Add('%');
    if (value < 0) out.Add('-');
    AddExponentForm(out, WithoutTrailingZeros(digits), static_cast<int>(digits.size()) - 1);
  }
  return out.Text();
}

double Floor(double value) { return std::floor(value); }

}  // namespace velmora
