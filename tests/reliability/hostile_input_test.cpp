// Hostile input, typed and in the files: lines at and past the 255-character
// limit, control keys and escape sequences, pasted UTF-8, huge, tiny and odd
// numbers at every prompt that takes one, refused names and day entries, and
// hand-edited or damaged roster and record files. None of it crashes the
// program or corrupts a file: each gives the behaviour its screen gives, or
// a clear message; nothing is written from bad content; and nothing outside
// the data folder is ever touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "store/record_file.h"
#include "support/program_fixture.h"
#include "support/program_run.h"
#include "support/scripted_device.h"

namespace velmora::reliability {
namespace {

namespace fs = std::filesystem;

int g_inputs = 0;  // hostile inputs tried by the running test

// Each test says how many hostile inputs it tried, and fails when it tried
// none: a table that lost its rows would otherwise pass.
class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override { g_inputs = 0; }
  void TearDown() override {
    EXPECT_GT(g_inputs, 0) << "no hostile input was tried";
    RecordProperty("hostile_inputs", g_inputs);
    std::cout << "[ figures  ] hostile inputs tried: " << g_inputs << "\n";
  }
};

const std::vector<std::string> kOddNumbers = {"1E38", "1E39", "-1E-45", "&HFFFFFFFF", "&O7777777777777",
                                              "1D",   ".",    "-",      "3.4028235E+38", "-0", "1E-46",
                                              "99999999999999999999", "&H", "+", "1e", "1 E 3"};

BbsRecord Logged() {
  BbsRecord r;
  r.DailyBudget = {6, 26};
  r.MonthlyBudgetMinutes = 199.79f;
  r.DayLog[1] = {25, 40};
  r.DayTotal[1] = {25, 40};
  r.TotalOnline = {25, 40};
  return r;
}

Files Starting() {
  return {{"DATA", testing::RosterBytes({"ALPHA", "BRAVO"}, "January", "1994")},
          {"ALPHA", RecordFileBytes(Logged(), 31)},
          {"BRAVO", RecordFileBytes(Logged(), 31)}};
}

// No figure the program writes may be one that it cannot read back.
void ExpectNoUnreadableFigure(const Files& files) {
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(bytes.find("INF"), std::string::npos) << name;
    EXPECT_EQ(bytes.find("NAN"), std::string::npos) << name;
  }
}

// A data folder inside a parent that holds a file of its own, to see that
// nothing outside the data folder is touched.
struct NestedFolder {
  NestedFolder() {
    fs::create_directory(Data);
    std::ofstream(fs::path(parent.Path()) / "outside") << "keep";
  }
  Folder parent;
  std::string Data = parent.Path() + "/Data";
  void ExpectParentUntouched() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(parent.Path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Data", "outside"}));
    EXPECT_EQ(parent.Read().at("outside"), "keep");
  }
};

// One whole run on the starting files: afterwards either the run went
// through and every file reads back, or it ended with `allowed_error` and
// nothing was written. Returns whether it wrote.
bool RunHostile(const Script& script, const std::string& allowed_error, const std::string& what) {
  ++g_inputs;
  SCOPED_TRACE(what);
  NestedFolder dir;
  WriteFolder(dir.Data, Starting());
  const RunOutcome outcome = RunScript(dir.Data, script);
  const Files now = ReadFolder(dir.Data);
  if (outcome.ended_by_error) {
    EXPECT_EQ(outcome.report, allowed_error);
    EXPECT_EQ(now, Starting());
  } else if (!outcome.ran_to_end) {
    // Still asking, after the keys ran out, for an amount that works with
    // the ones before it: it says so, and nothing has been written.
    EXPECT_NE(outcome.Screen.find("Please type another."), std::string::npos) << outcome.Screen;
    EXPECT_EQ(now, Starting());
  }
  ExpectNoUnreadableFigure(now);
  EXPECT_EQ(FreshStartProblem(dir.Data), "");
  dir.ExpectParentUntouched();
  return now != Starting();
}

TEST_F(HostileInput, TypedLinesStopAt255CharactersAndTakeNoControlKeys) {
  struct Case {
    std::string Typed;
    std::string Read;
    int Beeps;
  };
  const std::string utf8 = "Ünïcödé 日本 ☺";
  const std::vector<Case> cases = {
      {std::string(255, 'a'), std::string(255, 'a'), 0},
      {std::string(256, 'b'), std::string(255, 'b'), 1},
      {std::string(300, 'c'), std::string(255, 'c'), 45},
      {"A\x01\x02\x07\t\x0b\x0c\x0e\x1a\x1b\x1c\x7f" "B", "A\x7f" "B", 0},
      {"\x1b[A\x1bOP\x1b[1;5D", "[AOP[1;5D", 0},  // the keys of a sequence the terminal did not decode
      {utf8, utf8, 0},
  };
  for (const Case& c : cases) {
    ++g_inputs;
    ScriptedDevice device;
    Console console(device);
    device.TypeLine(c.Typed);
    const std::vector<LineItem> items = console.ReadLineItems({ItemKind::Text}, false);
    EXPECT_EQ(items[0].Text, c.Read);
    EXPECT_EQ(device.Beeps, c.Beeps);
  }
}

TEST_F(HostileInput, OddNumbersAtEveryAmountPrompt) {
  std::size_t saved = 0;
  for (std::size_t prompt = 0; prompt < 4; ++prompt) {
    for (const std::string& number : kOddNumbers) {
      saved += RunHostile(
          [&](ScriptedDevice& d) {
            d.Type("1 ");
            d.TypeLine("J,1994");
            d.TypeLine("CHARLIE");
            for (std::size_t i = 0; i < prompt; ++i) d.TypeLine("2");
            d.TypeLine(number);
            // Enough for every prompt left, and for one asked again; at the
            // choice they are keys that do nothing.
            for (int i = 0; i < 5; ++i) d.TypeLine("2");
            d.Type("C");
          },
          "Overflow", "amount " + std::to_string(prompt + 1) + " typed as " + number);
    }
  }
  // Most of them make a budget, and the new BBS is saved.
  EXPECT_GT(saved, 3 * kOddNumbers.size());
}

TEST_F(HostileInput, OddDayAndTimeEntriesWhileLogging) {
  std::vector<std::string> days = {"0", "32", "-1", "1.5", "", "abc", "1E38", "&H1F", "&O37", "31.0000001",
                                   "15.5", "eNd", "END ", "\"end\"", "1,2", "1D1", "-0"};
  days.insert(days.end(), kOddNumbers.begin(), kOddNumbers.end());
  for (const std::string& day : days) {
    RunHostile(
        [&](ScriptedDevice& d) {
          d.Type("31");
          d.TypeLine(day);
          // A time if the day was taken, refused as a day otherwise, and
          // keys the menu does nothing with if the day was an end word.
          d.TypeLine("9,9");
          d.TypeLine("end");
        },
        "", "day typed as " + day);
  }
  std::size_t saved = 0;
  for (const std::string& number : kOddNumbers) {
    for (const std::string& time : {number + ",0", "0," + number, number + "," + number}) {
      saved += RunHostile(
          [&](ScriptedDevice& d) {
            d.Type("31");
            d.TypeLine("2");
            d.TypeLine(time);
            d.TypeLine("0,0");  // asked again, or refused as a day
            d.TypeLine("2");
            d.TypeLine(time);
            d.TypeLine("0,0");
            d.TypeLine("end");
          },
          "Overflow", "time typed as " + time);
    }
  }
  EXPECT_GT(saved, 2 * kOddNumbers.size());
}

TEST_F(HostileInput, RefusedNamesTouchNothingOutsideTheFolder) {
  const std::vector<std::string> names = {
      "",         "0",         "DATA",        "data",          "PRINTER.TXT", "../outside", "..",     ".",
      ".hidden",  "/etc/passwd", "A/B",       "\"A,B\"",       "\"A\\B\"",     "alpha",      "\"  X\"", "\"X  \"",
      std::string(255, 'N'), "Ünïcödé", ".velmora.lock", ".velmora-save.tmp"};
  for (const std::string& name : names) {
    RunHostile(
        [&](ScriptedDevice& d) {
          d.Type("1 ");
          d.TypeLine("J,1994");
          d.TypeLine(name);
          d.TypeLine("CHARLIE");  // when the name was refused and is asked again
          for (const char* amount : {"10", "0", "3", "0"}) d.TypeLine(amount);
          d.Type("C");
        },
        "", "name typed as " + name);
  }
}

// The roster file as a user's editor or a broken disk may leave it. The
// program either starts with it as its screens allow, or ends with a
// message; it writes nothing in either case.
TEST_F(HostileInput, DamagedRosterFiles) {
  const std::string good = testing::RosterBytes({"ALPHA", "BRAVO"}, "January", "1994");
  std::vector<std::string> files;
  for (std::size_t cut = 0; cut < good.size(); ++cut) files.push_back(good.substr(0, cut));
  std::mt19937 random(6);
  for (int i = 0; i < 20; ++i) {
    std::string bytes(static_cast<std::size_t>(random() % 400), '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    files.push_back(bytes);
  }
  auto replaced = [&](std::string from, std::string to) {
    std::string bytes = good;
    for (std::size_t at = 0; (at = bytes.find(from, at)) != std::string::npos; at += to.size()) bytes.replace(at, from.size(), to);
    return bytes;
  };
  files.insert(files.end(), {
      std::string(200, '\0'), good + std::string(50, '\0'), replaced("BRAVO", std::string("BR\0VO", 5)),
      std::string(10 << 20, '0'), good + std::string(10 << 20, 'x'), good + "extra\r\nlines\r\n",
      replaced("\r\n", "\r"), replaced("\r\n", "\n"), replaced("\r\n", "\n\r"),
      replaced(" 2 ", "-2"), replaced(" 2 ", " 32767 "), replaced(" 2 ", " 1E39 "), replaced(" 2 ", " 2.5 "),
      replaced(" 2 ", " &H2 "), replaced(" 2 ", " abc "), replaced("ALPHA", "../outside"),
      replaced("ALPHA", "/etc/passwd"), replaced("ALPHA", ".."), replaced("January", "Smarch"),
      replaced("1994", "\"19,94\""), replaced("ALPHA", "\"AL,PHA\""), "\x1a",
  });
  for (const std::string& file : files) {
    ++g_inputs;
    SCOPED_TRACE("DATA of " + std::to_string(file.size()) + " bytes: " + file.substr(0, 60));
    NestedFolder dir;
    const Files start = {{"DATA", file}, {"ALPHA", RecordFileBytes(Logged(), 31)}, {"BRAVO", RecordFileBytes(Logged(), 31)}};
    WriteFolder(dir.Data, start);
    const RunOutcome outcome = RunScript(dir.Data, [](ScriptedDevice&) {});
    EXPECT_TRUE(outcome.ran_to_end);
    EXPECT_TRUE(ReadFolder(dir.Data) == start) << outcome.report;
    if (outcome.ended_by_error) {
      EXPECT_FALSE(outcome.report.empty());
    }
    dir.ExpectParentUntouched();
  }
}

// A record file as it may be left: it opens as the record it holds, or its
// board shows what is wrong; it is never read shifted and never written.
TEST_F(HostileInput, DamagedRecordFiles) {
  const BbsRecord logged = Logged();
  const std::string good = RecordFileBytes(logged, 31);
  std::vector<std::string> files;
  for (std::size_t cut = 0; cut < good.size(); ++cut) files.push_back(good.substr(0, cut));
  std::mt19937 random(7);
  for (int i = 0; i < 50; ++i) {
    std::string bytes = good;
    for (int flips = 0; flips < 3; ++flips) bytes[random() % bytes.size()] = static_cast<char>(random());
    files.push_back(bytes);
  }
  auto replaced = [&](std::string from, std::string to) {
    std::string bytes = good;
    for (std::size_t at = 0; (at = bytes.find(from, at)) != std::string::npos; at += to.size()) bytes.replace(at, from.size(), to);
    return bytes;
  };
  files.insert(files.end(), {std::string(3000, '\0'), std::string(10 << 20, ' '), good + " 0 \r\n", good + good,
                             replaced("\r\n", "\r"), replaced("\r\n", "\n"), replaced(" 25 ", " 1E39 "),
                             replaced(" 25 ", " INF "), replaced(" 25 ", " NAN "), replaced(" 25 ", " 25,1 "),
                             RecordFileBytes(logged, 28), RecordFileBytes(logged, 30), ""});

  for (const std::string& file : files) {
    ++g_inputs;
    SCOPED_TRACE("record of " + std::to_string(file.size()) + " bytes");
    testing::TempFolder dir;
    dir.Write("DATA", testing::RosterBytes({"ALPHA"}, "January", "1994"));
    dir.Write("ALPHA", file);
    DataFolder folder(dir.Path());
    BbsRecord record;
    record.DailyBudget = {-9, -9};
    const std::optional<std::string> problem = ReadRecordFile(folder, "ALPHA", 31, record);
    if (problem) {
      EXPECT_NE(problem->find("BBS ALPHA: "), std::string::npos) << *problem;
      EXPECT_EQ(record.DailyBudget, (MinSec{-9, -9}));
    } else {
      // Whatever it read, it reads back unchanged from what it would save.
      BbsRecord again;
      ASSERT_FALSE(ReadRecordFile(folder, "ALPHA", 31, again).has_value());
      dir.Write("ALPHA", RecordFileBytes(record, 31));
      ASSERT_FALSE(ReadRecordFile(folder, "ALPHA", 31, again).has_value());
      EXPECT_EQ(RecordFileBytes(again, 31), RecordFileBytes(record, 31));
    }
    EXPECT_EQ(dir.Files(), (std::vector<std::string>{"ALPHA", "DATA"}));
  }
}

// Opening the chart of a damaged record, in the whole program: the board
// says what is wrong and the menu comes back; no file is written.
TEST_F(HostileInput, ADamagedRecordOpensNoChartAndWritesNothing) {
  for (const std::string& file : {std::string(""), std::string(" 1 \r\n"), std::string(5000, '\0')}) {
    ++g_inputs;
    NestedFolder dir;
    const Files start = {{"DATA", testing::RosterBytes({"ALPHA"}, "January", "1994")}, {"ALPHA", file}};
    WriteFolder(dir.Data, start);
    const RunOutcome outcome = RunScript(dir.Data, [](ScriptedDevice& d) {
      d.Type("31 ");
      d.TypeLine("end");
    });
    EXPECT_TRUE(outcome.ran_to_end);
    EXPECT_FALSE(outcome.ended_by_error) << outcome.report;
    EXPECT_TRUE(ReadFolder(dir.Data) == start);
    dir.ExpectParentUntouched();
  }
}


}  // namespace
}  // namespace velmora::reliability
