/*
 * Checks how floats become text, both in the free form with up to seven significant digits and in
 * the fixed fields made of # signs. Tables fix the exact spelling, while the random tests compare
 * only values, reading each text back as a number. For the free form the yardstick is
 * ReferenceSevenDigits, which rounds the exact decimal expansion by itself; for fields it is
 * std::round. The random tests draw from generators with fixed seeds.
 */
#include "console/number_form.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "console/number_read.h"

namespace velmora {
namespace {

struct PlainCase {
  float Value;
  const char* Text;
};

TEST(NumberText, GivesThePlainForm) {
  // A number that is not negative gets a blank where the minus would stand, and no zero is written
  // before the point. The form turns to an exponent when seven digits or seven decimal places do
  // not suffice: 1234567 stays plain, 12345678 does not, and 1.234567e-7 would need 13 places.
  const PlainCase cases[] = {
      {0, " 0"},
      {5, " 5"},
      {12.5f, " 12.5"},
      {0.25f, " .25"},
      {-0.5f, "-.5"},
      {-3, "-3"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {10000000, " 1E+07"},
      {1.0f / 3.0f, " .3333333"},
      {100.0f / 3.0f, " 33.33333"},
      {0.1f, " .1"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {1994, " 1994"},
      {1000000, " 1000000"},
      {0.0001234f, " .0001234"},
      {-0.0f, " 0"},
      {-12345678, "-1.234568E+07"},
      {1.234567e-7f, " 1.234567E-07"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {FLT_MIN, " 1.175494E-38"},
      {32767, " 32767"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.Value), c.Text) << c.Value;
}

TEST(NumberText, RoundsHalvesAwayFromZeroOnTheExactValue) {
  // 12345665 lies exactly between 1.234566E+07 and 1.234567E+07, and the one farther from zero is
  // taken. The sign does not change this: -1234566.5 goes to -1234567.
  const PlainCase cases[] = {
      // Exact ties, where round-half-to-even would go down.
      {1234566.5f, " 1234567"},
      {-1234566.5f, "-1234567"},
      {2345678.5f, " 2345679"},
      {9999999.5f, " 1E+07"},
      {12345665, " 1.234567E+07"},  // 8 digits, exactly representable
      {0.5f, " .5"},
      // Stored a little off the half: the exact value decides, not the
      // 8-digit text printf would show.
      {1.2345665f, " 1.234566"},   // 1.23456645...
      {1.2345675f, " 1.234568"},   // 1.23456752...
      {0.12345665f, " .1234566"},  // 0.12345664948...
      {3.1415925f, " 3.141593"},   // 3.14159250259...
      // Within a millionth of a half after scaling, on both sides, down to
      // the denormals.
      {1.3447095e-12f, " 1.34471E-12"},
      {5.7521675e24f, " 5.752167E+24"},
      {1.2111935e28f, " 1.211193E+28"},
      {1.1172325e-26f, " 1.117232E-26"},
      {2.8073915e37f, " 2.807392E+37"},
      {3.2298755e-31f, " 3.229876E-31"},
      {7.1804355e-39f, " 7.180436E-39"},
      {16777215, " 1.677722E+07"},
      {2.5f, " 2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.Value), c.Text) << c.Value;
}

TEST(PrintedNumber, AddsOneTrailingBlank) {
  EXPECT_EQ(PrintedNumber(0), " 0 ");
  EXPECT_EQ(PrintedNumber(-0.5f), "-.5 ");
  EXPECT_EQ(PrintedNumber(12345678), " 1.234568E+07 ");
}

// The reference rounding: the exact decimal expansion from printf (glibc
// prints every digit exactly), rounded by hand, halves away from zero.
std::string ReferenceSevenDigits(float value) {
  // With one digit, the point, 120 decimals and a short exponent the text stays under 130
  // characters. A float never needs more than 112 significant digits, so printf has nothing to
  // round.
  char exact[160];
  std::snprintf(exact, sizeof exact, "%.120e", std::fabs(static_cast<double>(value)));
  std::string digits;
  const char* p = exact;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  // The kept digits are read as a whole number, hence the 6: 12.5 prints as 1.25...e+01, which
  // gives 1250000 and power -5.
  int power = std::atoi(p + 1) - 6;  // of the seventh digit
  std::string kept = digits.substr(0, 7);
  // The digits are exact, so the eighth alone decides: 5 or more means at least half, whatever
  // follows.
  if (digits[7] >= '5') {
    // Carries through trailing nines: 1999999 becomes 2000000. When all seven are nines, i drops
    // below 0 and the result is 1000000 with the power one higher.
    int i = 6;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept = "1000000";
      ++power;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  return kept + "e" + std::to_string(power);
}

// Copies the bits unchanged, so the result may be an infinity or a NaN, and callers must test for
// that.
float FloatFromBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(NumberText, MatchesTheExactRoundingAndReadsBackAsItsSevenDigits) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  // Each whole number below 2^24 is exact in a float, and scaling it by at most 2^12 either way
  // loses nothing.
  std::uniform_int_distribution<std::uint32_t> mantissa(1, (1u << 24) - 1);
  std::uniform_int_distribution<int> small_shift(-12, 12);
  for (int i = 0; i < 200000; ++i) {
    // Half the samples have short binary fractions, which lie on or near
    // decimal halves far more often than random bits do.
    const float value = i % 2 ? FloatFromBits(any_bits(random))
                              : std::ldexp(static_cast<float>(mantissa(random)), small_shift(random));
    // This must come before ReferenceSevenDigits, which searches the printed text for an 'e' that
    // "inf" and "nan" do not have.
    if (!std::isfinite(value)) continue;
    const std::string reference = ReferenceSevenDigits(value);
    const std::string text = NumberText(value);
    // The reference was built from the absolute value, so the sign is put back here.
    const float expected = std::copysign(std::strtof(reference.c_str(), nullptr), value);
    ASSERT_EQ(NumberValue(text), value == 0 ? 0.0f : expected)
        << "value " << value << " text " << text << " reference " << reference;
  }
}

TEST(NumberText, KeepsSevenSignificantDigitsWherePrintfWouldRoundToEven) {
  // Every tie below 2^24 with one binary fractional digit.
  for (std::uint32_t twice = 2'000'001; twice < 20'000'000; twice += 2 * 997) {
    const float value = static_cast<float>(twice) / 2;
    const std::string reference = ReferenceSevenDigits(value);
    ASSERT_EQ(NumberValue(NumberText(value)), std::strtof(reference.c_str(), nullptr)) << value;
  }
}

struct FieldCase {
  float Value;
  const char* Two;
  const char* Three;
  const char* Four;
};

TEST(FieldText, GivesTheFieldForms) {
  // The value is rounded to a whole number, halves away from zero, and set to the right. A % marks
  // a result too wide for its field: 99.5 becomes 100, which fits ### but not ##. Much wider
  // results turn to an exponent, for ## from seven characters on, the minus included. -0.3 keeps
  // its sign, -0.0 does not.
  const FieldCase cases[] = {
      {0, " 0", "  0", "   0"},
      {5, " 5", "  5", "   5"},
      {12.5f, "13", " 13", "  13"},
      {0.25f, " 0", "  0", "   0"},
      {0.5f, " 1", "  1", "   1"},
      {-3, "-3", " -3", "  -3"},
      {-0.3f, "-0", " -0", "  -0"},
      {99.5f, "%100", "100", " 100"},
      {1234, "%1234", "%1234", "1234"},
      {-123, "%-123", "%-123", "-123"},
      {1234567, "%1.234567E+06", "%1234567", "%1234567"},
      {2.5f, " 3", "  3", "   3"},
      {-2.5f, "-3", " -3", "  -3"},
      {0.49999f, " 0", "  0", "   0"},
      {-0.0f, " 0", "  0", "   0"},
      {123456, "%123456", "%123456", "%123456"},
      {-12345, "%-12345", "%-12345", "%-12345"},
      {-123456, "%-1.23456E+05", "%-123456", "%-123456"},
      {100000000, "%1E+08", "%1E+08", "%1E+08"},
      {123456792, "%1.23456792E+08", "%1.23456792E+08", "%1.23456792E+08"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldText("##", c.Value), c.Two) << c.Value;
    EXPECT_EQ(FieldText("###", c.Value), c.Three) << c.Value;
    EXPECT_EQ(FieldText("####", c.Value), c.Four) << c.Value;
  }
}

TEST(FieldText, NeverLosesADigitOfTheRoundedValue) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> any_bits;
  for (int i = 0; i < 50000; ++i) {
    const float value = FloatFromBits(any_bits(random));
    if (!std::isfinite(value)) continue;
    const double rounded = std::round(static_cast<double>(value));
    const std::string text = FieldText("##", value);
    // strtod would stop at the % mark, so reading starts after it; leading blanks it skips by
    // itself.
    const std::size_t start = text[0] == '%' ? 1 : 0;
    // Read back exactly: the text must name the rounded whole number itself.
    const double back = std::strtod(text.c_str() + start, nullptr);
    ASSERT_EQ(back, rounded == 0 ? 0.0 : rounded) << value << " " << text;
  }
  // The value has 39 digits, and only the final zero is left out of the text.
  EXPECT_EQ(FieldText("####", FLT_MAX), "%3.4028234663852885981170418348451692544E+38");
}

// Cutting off the fraction would give -2 and 0 for the two negative fractions; rounding down gives
// -3 and -1.
TEST(Floor, RoundsDown) {
  EXPECT_EQ(Floor(2.5), 2);
  EXPECT_EQ(Floor(-2.5), -3);
  EXPECT_EQ(Floor(7), 7);
  EXPECT_EQ(Floor(-0.1), -1);
}

}  // namespace
}  // namespace velmora
