/*
 * Compares the bytes appended for given numbers with those the supplied function would make, for
 * codes that write numbers as digits and for one that writes them as single bytes.
 */
#include "terminal/numbered_code.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

// Asks Size for the same numbers after Append, so each comparison made through here also checks
// the stated length against the bytes.
std::string Appended(NumberedCode& code, int a, int b = 0) {
  std::string out;
  code.Append(out, a, b);
  EXPECT_EQ(code.Size(a, b), static_cast<int>(out.size())) << a << "," << b;
  return out;
}

TEST(NumberedCode, MadeFromTheDigitsOrAskedOfTheDescription) {
  // The cursor address with "%i": numbers from 0 shown from 1.
  NumberedCode address(
      [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H'; }, 2);
  EXPECT_EQ(Appended(address, 0, 0), "\x1b[1;1H");
  EXPECT_EQ(Appended(address, 9, 99), "\x1b[10;100H");
  NumberedCode right([](int n, int) { return "\x1b[" + std::to_string(n) + 'C'; }, 1);
  EXPECT_EQ(Appended(right, 5), "\x1b[5C");
  EXPECT_EQ(Appended(right, 123), "\x1b[123C");
  // Numbers as fixed-width bytes, not digits: each one asked and kept.
  NumberedCode binary(
      [](int row, int col) {
        return std::string{'\x1b', 'Y', static_cast<char>(' ' + row), static_cast<char>(' ' + col)};
      },
      2);
  // Each number is added to the blank, 32: 3 gives 35, '#', and 11 gives 43, '+'.
  EXPECT_EQ(Appended(binary, 3, 11), (std::string{'\x1b', 'Y', '#', '+'}));
  EXPECT_EQ(Appended(binary, 23, 79), (std::string{'\x1b', 'Y', '7', 'o'}));
  NumberedCode none;
  EXPECT_FALSE(none.Exists());
}

}  // namespace
}  // namespace velmora
