// The JSON texts of the export (RFC 8259): strings with every character
// that must be escaped escaped, and numbers in the shortest form that reads
// back as the same value.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A quoted string of UTF-8 text: the quote and the backslash escaped, and
// every control character as \uXXXX.
std::string JsonString(std::string_view utf8);
// The shortest text that reads back as the same single or double; "null"
// for a value JSON has no number for (an infinity, not a number).
std::string JsonNumber(float value);
std::string JsonNumber(double value);
// A whole number of any size without a fraction or an exponent; "null" as
// above.
std::string JsonWholeNumber(double value);

}  // namespace velmora
