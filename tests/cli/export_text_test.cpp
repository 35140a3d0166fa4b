// The texts the export is made of: what RFC 4180 and JSON need escaped is
// escaped, and the numbers read back as the figures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cli/csv.h"
#include "cli/export_rows.h"
#include "cli/json.h"

namespace velmora {
namespace {

TEST(ExportText, CsvQuotesOnlyWhatMustBeQuoted) {
  struct Case {
    std::string Text, Field;
  };
  const Case cases[] = {
      {"DRAGON", "DRAGON"},          {"6:26", "6:26"},
      {"", ""},                      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""}, {"new\nline", "\"new\nline\""},
      {"CAF\xC3\x89", "CAF\xC3\x89"}, {" blank ", " blank "},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.Text), c.Field) << c.Text;
  EXPECT_EQ(CsvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(ExportText, JsonEscapesQuotesBackslashesAndControlCharacters) {
  struct Case {
    std::string Text, Json;
  };
  const Case cases[] = {
      {"DRAGON", "\"DRAGON\""},
      {"a\"b", "\"a\\\"b\""},
      {"a\\b", "\"a\\\\b\""},
      {std::string("\0\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001F\\u007F\""},
      {"tab\tline\n", "\"tab\\u0009line\\u000A\""},
      {"CAF\xC3\x89 \xE2\x98\xBA", "\"CAF\xC3\x89 \xE2\x98\xBA\""},  // UTF-8 as it stands
      {"</script>", "\"</script>\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.Text), c.Json);
}

TEST(ExportText, NumbersInTheShortestFormThatReadsBack) {
  EXPECT_EQ(JsonNumber(199.79f), "199.79");
  EXPECT_EQ(JsonNumber(900.0f), "900");
  EXPECT_EQ(JsonNumber(-0.5f), "-0.5");
  EXPECT_EQ(JsonNumber(3e38f), "3e+38");
  EXPECT_EQ(JsonNumber(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(JsonNumber(std::nan("")), "null");
  EXPECT_EQ(JsonWholeNumber(1540), "1540");
  EXPECT_EQ(JsonWholeNumber(2.5), "2");  // to even, as the figures are rounded everywhere
  EXPECT_EQ(JsonWholeNumber(-62.5), "-62");
  EXPECT_EQ(JsonWholeNumber(1e20), "100000000000000000000");
}

TEST(ExportText, TimesInWholeSeconds) {
  EXPECT_EQ(WholeSeconds({25, 40}), 1540);
  EXPECT_EQ(WholeSeconds({0, 2.5f}), 2);
  EXPECT_EQ(WholeSeconds({0, 3.5f}), 4);
  EXPECT_EQ(WholeSeconds({-1, 2}), -58);
  EXPECT_EQ(WholeSeconds({1, 75}), 135);  // as logged, past 59 seconds
}

}  // namespace
}  // namespace velmora
