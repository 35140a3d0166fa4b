/*
 * Checks the month table and the lookups on it. MonthIndex and MonthCodeIndex turn an exact name
 * or code into a position from 0, or -1, and DaysOf joins the name with IsLeapYear's reading of
 * the year text.
 */
#include "model/month_table.h"

#include <gtest/gtest.h>

#include <string>


namespace velmora {
namespace {

TEST(MonthTable, CodesNamesAndDaysInMonthOrder) {
  struct Row {
    const char* Code;
    const char* Name;
    float Days;  // in a year that is not a leap year
  };
  const Row rows[] = {
      {"J", "January", 31},   {"F", "February", 28}, {"M", "March", 31},
      {"A", "April", 30},     {"MY", "May", 31},     {"JN", "June", 30},
      {"JU", "July", 31},     {"AU", "August", 31},  {"S", "September", 30},
      {"O", "October", 31},   {"N", "November", 30}, {"D", "December", 31},
  };
  // The position in the table is the index itself, so the order of the rows matters.
  for (int i = 0; i < kMonths; ++i) {
    SCOPED_TRACE(rows[i].Name);
    EXPECT_EQ(MonthAt(i).Code, rows[i].Code);
    EXPECT_EQ(MonthAt(i).Name, rows[i].Name);
    EXPECT_EQ(MonthIndex(rows[i].Name), i);
    EXPECT_EQ(MonthCodeIndex(rows[i].Code), i);
    EXPECT_EQ(DaysOf(rows[i].Name, "1993"), rows[i].Days);
  }
}

TEST(MonthTable, NamesAndCodesMatchExactly) {
  for (const char* name : {"january", "JANUARY", "Sept", "", "January "}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(MonthIndex(name), -1);
    // An unknown month has 30 days, whatever the year.
    EXPECT_EQ(DaysOf(name, "1996"), 30);
  }
  for (const char* code : {"j", "MA", "MAY", "JUNE", "M Y", ""}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(MonthCodeIndex(code), -1);
  }
}

TEST(MonthTable, EveryMultipleOfFourIsALeapYear) {
  struct Case {
    std::string Year;
    bool Leap;
  };
  // The text is read as a number first: "" and "abc" give 0, a multiple of four, "19 96" skips its
  // space, and "&H7CC" is 1996 in hexadecimal. A fraction, as in "1996.5", is no multiple.
  const Case cases[] = {
      {"1996", true},  {"2000", true},   {"1900", true},   {"2100", true},
      {"1993", false}, {"1994", false},  {"", true},       {"abc", true},
      {" 1996", true}, {"1996abc", true}, {"19 96", true},  {"1996.5", false},
      {"-4", true},    {"-3", false},    {"&H7CC", true},  {"1E3", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("year text '" + c.Year + "'");
    EXPECT_EQ(IsLeapYear(c.Year), c.Leap);
    EXPECT_EQ(DaysOf("February", c.Year), c.Leap ? 29 : 28);
  }
}

}  // namespace
}  // namespace velmora
