// The number forms over every finite single-precision value (the first four
// bytes are the value's bits). The plain form read back gives the value
// rounded to 7 significant digits, halves away from zero, and printing that
// again gives the same text; each field form holds every digit of the value
// rounded to a whole number, halves away from zero.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/number_form.h"
#include "console/number_read.h"
#include "fuzz_support.h"

namespace {

using velmora::fuzz::Require;

// The value rounded to 7 significant digits by its exact decimal expansion
// (printf prints a float's exact value when asked for enough digits).
float SevenDigits(float value) {
  char exact[256];
  std::snprintf(exact, sizeof exact, "%.120e", std::fabs(static_cast<double>(value)));
  // d.ddd...de±x: 1 digit, point, 120 digits.
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 120);
  const int power = std::atoi(std::strchr(exact, 'e') + 1);
  std::string kept = digits.substr(0, 7);
  const bool up = digits[7] >= '5';  // halves away from zero
  int carry_power = power;
  if (up) {
    int i = 6;
    for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      kept = "1" + kept.substr(0, 6);
      ++carry_power;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  const std::string text = kept.substr(0, 1) + "." + kept.substr(1) + "e" + std::to_string(carry_power);
  const float magnitude = std::strtof(text.c_str(), nullptr);
  return value < 0 ? -magnitude : magnitude;
}

void CheckField(const char* field, float value) {
  const std::string text = velmora::FieldText(field, value);
  const std::size_t width = std::strlen(field);
  const double whole = std::round(static_cast<double>(value));  // halves away from zero
  std::string digits = text;
  if (!digits.empty() && digits[0] == '%') {
    digits.erase(0, 1);
    Require(digits.size() > width, "overflow form for a text that fits: " + text);
  } else {
    Require(text.size() == width, "field of the wrong width: " + text);
  }
  Require(std::strtod(digits.c_str(), nullptr) == whole, "field lost digits: " + text);
  Require((value < 0) == (digits.find('-') != std::string::npos), "field lost its sign: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::uint32_t bits;
  std::memcpy(&bits, data, sizeof bits);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  if (!std::isfinite(value)) return 0;

  const std::string text = velmora::NumberText(value);
  Require(text[0] == (value < 0 ? '-' : ' '), "sign position wrong: " + text);
  Require(text.size() <= 14, "plain form longer than a zone: " + text);
  const float back = velmora::NumberValue(text);
  Require(back == SevenDigits(value), "plain form does not read back as 7 digits: " + text);
  Require(velmora::NumberText(back) == text || (value < 0 && back == 0), "plain form unstable: " + text);
  Require(velmora::PrintedNumber(value) == text + " ", "printed form is not the text and a blank");

  CheckField("##", value);
  CheckField("###", value);
  CheckField("####", value);
  return 0;
}
