// The text forms of single-precision numbers, decided on the exact decimal
// value of the stored number: the plain form (a sign position, at most 7
// significant digits, fixed or exponent notation) and the field forms "##",
// "###" and "####". Both round halves away from zero, which printf's
// round-half-to-even does not.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The sign position and the digits, without the trailing blank:
// NumberText(1994) is " 1994", NumberText(-0.5f) is "-.5".
std::string NumberText(float value);

// NumberText without the blank that stands for a plus sign: "1994", "-.5".
inline std::string BareNumberText(float value) {
  std::string text = NumberText(value);
  if (text.front() == ' ') text.erase(0, 1);
  return text;
}

// What PrintNumber prints: NumberText and one trailing blank.
inline std::string PrintedNumber(float value) { return NumberText(value) + ' '; }

// The field form for "##", "###" or "####": right-aligned in the field,
// "%" and the whole text when it is too wide. `field` must be one of the three.
std::string FieldText(std::string_view field, float value);

// The largest whole number not above the value.
double Floor(double value);

}  // namespace velmora
