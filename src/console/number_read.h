// Reading numbers out of text by the item syntax of typed lines and data
// files: an optional sign, digits with at most one point, an exponent with
// "E" or "D"; blanks, tabs, line feeds and carriage returns inside the
// number are ignored; "&H" hexadecimal, "&O" or "&" octal. No digits at all
// read as 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

struct NumberScan {
  double Value = 0;       // exact enough to round to single precision once
  std::size_t End = 0;    // index of the first character that cannot continue the
                          // number (blanks after it are taken with it)
  bool Overflow = false;  // rounds past the largest single; value is then that
                          // largest single, with the number's sign
};

// Applies the number syntax at `start` (after the leading blanks, tabs and
// line feeds, which it skips itself).
NumberScan ScanNumber(std::string_view text, std::size_t start = 0);

// The number at the start of the text, rounded to single precision; 0 when
// the text holds no number. Whatever follows the number is ignored. A value
// too large for single precision gives the largest single of its sign.
float NumberValue(std::string_view text);

// The text with a-z replaced by A-Z, every other byte unchanged.
std::string UpperCase(std::string_view text);

}  // namespace velmora
