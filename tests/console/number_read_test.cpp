/*
 * Checks the reading of a number from the start of a text. NumberValue gives the value as a
 * single, 0 when there is no number and the largest single when it is too big; ScanNumber tells
 * where the number stops and whether it overflowed. Tables cover the accepted spellings, and
 * further tests work at the exact midpoints between neighbouring singles, where one wrong or
 * repeated rounding shows. Random decimal texts are compared with strtof.
 */
#include "console/number_read.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace velmora {
namespace {

struct ValueCase {
  const char* Text;
  float Value;
};

TEST(NumberValue, ReadsTheNumberAtTheStart) {
  // Blanks, tabs and line ends inside a number are skipped, so "12 34" is 1234. An exponent
  // without digits is ignored. Reading stops at the first character that does not fit: "&18" is 1
  // because 8 is no octal digit, and "-&H10" is 0 because no sign may stand before the &.
  const ValueCase cases[] = {
      {" 12", 12},
      {"1993abc", 1993},
      {"-5", -5},
      {"+5", 5},
      {"1 000", 1000},
      {"", 0},
      {"X", 0},
      {"-", 0},
      {".", 0},
      {"12.5", 12.5f},
      {".25", 0.25f},
      {"-.5", -0.5f},
      {"1.2.3", 1.2f},
      {"\t\n 7", 7},
      {"12 34", 1234},
      {"1 2.5", 12.5f},
      {"- 1\t2\r\n.5", -12.5f},
      {"1E3", 1000},
      {"1e3", 1000},
      {"1D3", 1000},
      {"1d-2", 0.01f},
      {"2.5E+1", 25},
      {"1 E 2", 100},
      {"1E", 1},
      {"1E+", 1},
      {"1.234568E+07", 12345680},
      {"00012", 12},
      {"0.000", 0},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&HFF FF", 65535},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&18", 1},
      {"&H", 0},
      {"&", 0},
      {"&HG", 0},
      {"-&H10", 0},
      {"1e-50", 0},
      {"-1e-50", 0},
      {"1e-45", 1e-45f},
      {"3.402823E+38", 3.402823e38f},
      {"1E39", FLT_MAX},
      {"-1E39", -FLT_MAX},
      {"1E999999999999999999", FLT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberValue(c.Text), c.Value) << '"' << c.Text << '"';
}

// -0.0 and 0 compare equal, so the table above cannot tell them apart; only the sign bit does.
TEST(NumberValue, NegativeZeroReadsAsZero) {
  EXPECT_FALSE(std::signbit(NumberValue("-0")));
  EXPECT_FALSE(std::signbit(NumberValue("-1e-60")));
}

// End is the index just past the last character taken, counted from the beginning of the text and
// not from Start: "1,2" scanned from 2 ends at 3.
struct ScanCase {
  const char* Text;
  std::size_t Start;
  std::size_t End;
  bool Overflow;
};

TEST(ScanNumber, StopsAtTheFirstCharacterThatCannotContinueTheNumber) {
  // End can move without a number being found: in "  abc" the two blanks are taken. An E is taken
  // even when no exponent follows, as in "1EE". An overflowing number is still scanned to its end.
  const ScanCase cases[] = {
      {"5x", 0, 1, false},
      {"5 ,3", 0, 2, false},  // blanks after the number are taken with it
      {"1 2,3", 0, 3, false},
      {"abc", 0, 0, false},
      {"  abc", 0, 2, false},
      {"\r5", 0, 0, false},  // a carriage return does not lead a number
      {"1.2.3", 0, 3, false},
      {"1E5.3", 0, 3, false},
      {"1EE", 0, 2, false},
      {"E5x", 0, 2, false},  // no digits before the exponent: 0
      {"-&H10", 0, 1, false},
      {"&H1FG", 0, 4, false},
      {"&19", 0, 2, false},
      {"1,2", 2, 3, false},
      {"1E39", 0, 4, true},
      {"-1E39,", 0, 5, true},
      {"&H" "FFFFFFFF" "FFFFFFFF" "FFFFFFFF" "FFFFFFFF", 0, 34, true},
  };
  for (const auto& c : cases) {
    const NumberScan scan = ScanNumber(c.Text, c.Start);
    EXPECT_EQ(scan.End, c.End) << '"' << c.Text << '"';
    EXPECT_EQ(scan.Overflow, c.Overflow) << '"' << c.Text << '"';
  }
}

TEST(ScanNumber, OverflowIsDecidedAfterRoundingToSingle) {
  // The midpoint between the largest single and 2^128 rounds up: overflow.
  EXPECT_TRUE(ScanNumber("340282356779733661637539395458142568448").Overflow);
  EXPECT_FALSE(ScanNumber("340282356779733661637539395458142568447.9").Overflow);
  EXPECT_EQ(NumberValue("340282356779733661637539395458142568447.9"), FLT_MAX);
  // Both lie above the largest single, about 3.40282347E+38, but only the second passes the
  // midpoint near 3.40282357E+38.
  EXPECT_FALSE(ScanNumber("3.4028235E+38").Overflow);
  EXPECT_TRUE(ScanNumber("3.4028236E+38").Overflow);
  // In hexadecimal: the largest single, then the midpoint above it.
  EXPECT_FALSE(ScanNumber("&HFFFFFF00000000000000000000000000").Overflow);
  EXPECT_EQ(NumberValue("&HFFFFFF00000000000000000000000000"), FLT_MAX);
  // The first six digits fill the 24 bits of a single, and the rest decides: 7F... is just under
  // half, 80... is exactly half and rounds up.
  EXPECT_FALSE(ScanNumber("&HFFFFFF7FFFFFFFFFFFFFFFFFFFFFFFFF").Overflow);
  EXPECT_TRUE(ScanNumber("&HFFFFFF80000000000000000000000000").Overflow);
  // Tiny values are no error: they fall to a denormal or to 0.
  EXPECT_FALSE(ScanNumber("1E-60").Overflow);
  EXPECT_FALSE(ScanNumber("0E999").Overflow);
}

TEST(NumberValue, RoundsOnceToTheNearestSingle) {
  // Past the digits any float can need, a non-zero tail still moves a
  // value off a midpoint: 2^24 + 1 is halfway between two singles.
  std::string just_above = "16777217.";
  just_above += std::string(200, '0') + "1";
  EXPECT_EQ(NumberValue("16777217"), 16777216.0f);
  EXPECT_EQ(NumberValue(just_above), 16777218.0f);
  EXPECT_EQ(NumberValue("&H1000001"), 16777216.0f);
  // This is 16777219, halfway between 16777218 and 16777220; the tie goes to the even significand,
  // here upwards.
  EXPECT_EQ(NumberValue("&H1000003"), 16777220.0f);
  EXPECT_EQ(NumberValue("&H1000001" + std::string(20, '0') + "1"),
            0x1.000002p+108f);  // the dropped non-zero digit rounds up

  std::mt19937 random(99);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 40);
  // Together with 1 to 40 digits these powers reach from below the denormals to far above the
  // largest single.
  std::uniform_int_distribution<int> power(-60, 45);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += static_cast<char>('0' + digit(random));
    text += 'e';
    text += std::to_string(power(random));
    const float expected = std::strtof(text.c_str(), nullptr);
    // strtof returns infinity here where NumberValue gives the largest single, so the two cannot
    // be compared.
    if (expected > FLT_MAX) continue;
    ASSERT_EQ(NumberValue(text), expected) << text;
  }
}

TEST(UpperCase, ChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(UpperCase("au , 1993"), "AU , 1993");
  // { follows z and ` precedes a in ASCII, so both ends of the letter range are tried. The byte
  // 0x81 is a letter in the PC set but stays as it is.
  EXPECT_EQ(UpperCase("MixEd-z{a`\x81"), "MIXED-Z{A`\x81");
  EXPECT_EQ(UpperCase(""), "");
}

}  // namespace
}  // namespace velmora
