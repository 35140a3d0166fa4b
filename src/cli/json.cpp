/*
 * Turns single values into JSON text; the number functions share NumberText, which catches values
 * JSON cannot express.
 */
#include "cli/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora {
namespace {

constexpr const char* kNull = "null";

template <typename Number, typename... Format>
std::string NumberText(Number value, Format... format) {
  if (!std::isfinite(value)) return kNull;
  // The largest double has 309 digits in fixed form, so any result fits.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, format...);
  return std::string(text, result.ptr);
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string quoted = "\"";
  for (char c : utf8) {
    // As a signed char, a UTF-8 byte from 0x80 up would be negative and pass for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// Kept apart from double: 0.1f widened first would print as 0.10000000149011612.
std::string JsonNumber(float value) { return NumberText(value); }
std::string JsonNumber(double value) { return NumberText(value); }

std::string JsonWholeNumber(double value) {
  return NumberText(std::nearbyint(value), std::chars_format::fixed, 0);
}

}  // namespace velmora
