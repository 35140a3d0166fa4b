// The screen-print prompts under a chart, on their own and through the whole
// program: the rows they show, the answers they take, and the form feed
// after every second chart.
#include "screens/print_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/fatal.h"
#include "support/program_end.h"
#include "support/program_fixture.h"
#include "support/record_text.h"

namespace velmora {
namespace {

using testing::EmptiedRecord;
using testing::FatalMessage;
using testing::ProgramFixture;
using testing::RosterBytes;

// The feed goes out as a line of its own, so a carriage return and a line feed follow the control
// character.
const std::string kFormFeed = "\x0c\r\n";

// What the screen print of ALPHA's April chart sends: the chart (daily
// budget 6:39, nothing logged, 30 days) and the two prompt rows, 25 rows
// without their trailing blanks.
constexpr const char* kAlphaChartPrint = R"(                                   ALPHA                        April, 1993
     Daily     Total    Time    Total        Daily     Total    Time      Total
Date BudgTime Budgtime On-line On-Line  Date BudgTime BudgTime On-line On-line
~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~ ~~~~ ~~~~~~~~ ~~~~~~~~ ~~~~~~~ ~~~~~~~~
  1    6: 39     6: 39   0: 0     0: 0   16    6: 39   106: 24   0: 0     0: 0
  2    6: 39    13: 18   0: 0     0: 0   17    6: 39   113: 3    0: 0     0: 0
  3    6: 39    19: 57   0: 0     0: 0   18    6: 39   119: 42   0: 0     0: 0
  4    6: 39    26: 36   0: 0     0: 0   19    6: 39   126: 21   0: 0     0: 0
  5    6: 39    33: 15   0: 0     0: 0   20    6: 39   133: 0    0: 0     0: 0
  6    6: 39    39: 54   0: 0     0: 0   21    6: 39   139: 39   0: 0     0: 0
  7    6: 39    46: 33   0: 0     0: 0   22    6: 39   146: 18   0: 0     0: 0
  8    6: 39    53: 12   0: 0     0: 0   23    6: 39   152: 57   0: 0     0: 0
  9    6: 39    59: 51   0: 0     0: 0   24    6: 39   159: 36   0: 0     0: 0
 10    6: 39    66: 30   0: 0     0: 0   25    6: 39   166: 15   0: 0     0: 0
 11    6: 39    73: 9    0: 0     0: 0   26    6: 39   172: 54   0: 0     0: 0
 12    6: 39    79: 48   0: 0     0: 0   27    6: 39   179: 33   0: 0     0: 0
 13    6: 39    86: 27   0: 0     0: 0   28    6: 39   186: 12   0: 0     0: 0
 14    6: 39    93: 6    0: 0     0: 0   29    6: 39   192: 51   0: 0     0: 0
 15    6: 39    99: 45   0: 0     0: 0   30    6: 39   199: 30   0: 0     0: 0



Be sure your printer is ON, then press SHIFT PRTSC
then press any key.

)";

// The same chart under another five-letter name.
std::string ChartPrint(const std::string& name) {
  // The replacement overwrites as many characters as `name` has, so a name of another length would
  // shift the month in the heading. The line ends are turned into CR LF because the raw string
  // holds bare line feeds while the printer receives both characters.
  std::string text = kAlphaChartPrint;
  text.replace(text.find("ALPHA"), name.size(), name);
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

class PrintPrompts : public ProgramFixture {
 protected:
  // The page counter starts at 0, as if no chart had been printed yet in this run.
  void SetUp() override { Session.Print = {true, 0}; }
  Next Prompts() {
    // The answer is meaningful only if the prompts returned; a script that runs dry fails the
    // expectation and leaves End here.
    Next next = Next::End;
    EXPECT_TRUE(RunUntilKeysEnd([&] { next = PrintChartPrompts(Session); }));
    return next;
  }
};

TEST_F(PrintPrompts, AskForTheScreenPrintThenWhetherThereIsMore) {
  Device.Type(" ");
  EXPECT_FALSE(RunUntilKeysEnd([&] { PrintChartPrompts(Session); }));
  // The first frame is the screen at the first wait, before the key. The later checks read the
  // live screen, where the question has taken over row 23 and row 24 has been cleared.
  const Screen& asking = Device.Frames.at(0);
  EXPECT_EQ(RowText(asking, 23), "Be sure your printer is ON, then press SHIFT PRTSC" + std::string(30, ' '));
  EXPECT_EQ(RowText(asking, 24), "then press any key." + std::string(61, ' '));
  EXPECT_EQ(Line(23), "Any more? (Y/N)");
  EXPECT_EQ(Line(24), "");
  EXPECT_EQ(Console.Screen.Cursor, (Pos{24, 1}));
}

TEST_F(PrintPrompts, OnlyYesAndNoLeaveTheQuestion) {
  struct Case {
    std::string Keys;
    // The type is qualified because the member has the same name and would otherwise change what
    // Next means inside the struct.
    velmora::Next Next;
  };
  // The leading blank in each script answers the wait for the screen print. The x, the 1 and the
  // Enter that follow in two of them are passed over, and the letter counts in either case.
  for (const Case& c : std::vector<Case>{{" xY", Next::BoardList},
                                          {" y", Next::BoardList},
                                          {" 1\rN", Next::MenuTop},
                                          {" n", Next::MenuTop}}) {
    Device.Type(c.Keys);
    EXPECT_EQ(Prompts(), c.Next) << c.Keys;
    // No key may be left, which shows that the prompts did not return before the last one.
    EXPECT_EQ(Device.KeysLeft(), 0u) << c.Keys;
  }
}

TEST_F(PrintPrompts, EverySecondChartEndsTheSheetWithAFormFeed) {
  // The counter goes from 0 to 1 on an odd chart and back to 0 on an even one. What was printed
  // accumulates over the loop, so charts 2 and 4 each add one form feed and charts 3 and 5 add
  // nothing.
  const std::vector<int> counter_after = {1, 0, 1, 0, 1};
  const std::vector<std::string> printed_after = {"", kFormFeed, kFormFeed, kFormFeed + kFormFeed,
                                                  kFormFeed + kFormFeed};
  for (std::size_t chart = 0; chart < counter_after.size(); ++chart) {
    Device.Type(" Y");
    Prompts();
    EXPECT_EQ(Session.Print.PageCounter, counter_after[chart]) << "chart " << chart + 1;
    EXPECT_EQ(Device.Printed, printed_after[chart]) << "chart " << chart + 1;
  }
}

TEST_F(PrintPrompts, TheFormFeedGoesOutBeforeAnyMoreIsAsked) {
  // Starting at 1 makes this chart the second on the sheet. The script has no answer to the
  // question, so whatever was printed must have gone out before it was asked.
  Session.Print.PageCounter = 1;
  Device.Type(" ");
  RunUntilKeysEnd([&] { PrintChartPrompts(Session); });
  EXPECT_EQ(Device.Printed, kFormFeed);
  EXPECT_EQ(Session.Print.PageCounter, 0);
  // The last frame shown is the one waiting at "Any more? (Y/N)".
  EXPECT_EQ(RowText(LastFrame(), 23).substr(0, 15), "Any more? (Y/N)");
}

TEST_F(PrintPrompts, AKeyTypedAheadCountsTheChartAtOnce) {
  // The q is already in the console's own buffer and answers the first wait, leaving the device's
  // N for the question. The chart is counted even though no key was pressed after the prompt
  // appeared.
  Console.Keyboard.push_back("q");
  Device.Type("N");
  EXPECT_EQ(Prompts(), Next::MenuTop);
  EXPECT_EQ(Session.Print.PageCounter, 1);
}

TEST_F(PrintPrompts, APrinterFaultAtTheFormFeedEndsTheProgram) {
  Session.Print.PageCounter = 1;
  Device.BreakPrinter(static_cast<int>(ErrorKind::OutOfPaper));
  // The N would take the prompts to a normal return; the fault at the form feed has to end the
  // program before that.
  Device.Type(" N");
  EXPECT_EQ(FatalMessage([&] { PrintChartPrompts(Session); }), "Out of paper");
}

// Whole print runs through the menu, the board list and the chart. A script
// is a list of user actions, each a moment after the last: a key, "PrtSc"
// for the system's screen print, "Space" for the key pressed after it.
class PrintRunFlow : public ProgramFixture {
 protected:
  // Each record has 199.79 minutes for the month. Over April's 30 days that is 6.66 minutes a day,
  // stored as 6:39 with the fraction of a second cut off.
  void SetUp() override {
    Dir.Write("DATA", RosterBytes({"ALPHA", "BRAVO"}, "April", "1993"));
    for (const char* name : {"ALPHA", "BRAVO"}) Dir.Write(name, EmptiedRecord("6", "39", "199.79", 30));
  }
  void Act(const std::vector<std::string>& actions) {
    std::int64_t at = kAfterTitleMs;
    for (const std::string& action : actions) {
      // The time is advanced before it is used, so the first action falls at 6000 ms, the second
      // at 7000 ms and so on. The PrtSc entry goes to the device as a system action and not as a
      // key the program reads.
      Device.At(at += kBetweenActionsMs);
      if (action == "PrtSc") {
        Device.PressScreenPrint();
      } else {
        Device.Type(action == "Space" ? " " : action);
      }
    }
  }
  // The month's minutes stay the same while the days go from 30 to 31: 199.79 / 31 is 6.44
  // minutes, or 6:26 a day. The roster file has to move on to May together with both records.
  void ExpectRolledToMay() {
    for (const char* name : {"ALPHA", "BRAVO"}) {
      EXPECT_EQ(Dir.Read(name), EmptiedRecord("6", "26", "199.79", 31)) << name;
    }
    EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "May", "1993"));
  }
  static constexpr std::int64_t kAfterTitleMs = 5000;
  static constexpr std::int64_t kBetweenActionsMs = 1000;
};

TEST_F(PrintRunFlow, PrintsEachChartAndFeedsAPageAfterEverySecond) {
  struct Case {
    std::string What;
    std::vector<std::string> Actions;
    std::string Printed;
  };
  const std::string alpha = ChartPrint("ALPHA");
  const std::string bravo = ChartPrint("BRAVO");
  // In these scripts 6 starts the run, Y accepts printing, a digit picks the board, and N at the
  // question or X at the list ends the run. The closing 7 leaves the program from the menu. Form
  // feeds follow the number of charts and not the board, so printing BRAVO twice also fills a
  // sheet.
  const std::vector<Case> cases = {
      {"one chart", {"6", "Y", "1", "PrtSc", "Space", "N", "7"}, alpha},
      {"two charts",
       {"6", "Y", "1", "PrtSc", "Space", "Y", "2", "PrtSc", "Space", "N", "7"},
       alpha + bravo + kFormFeed},
      {"three charts",
       {"6", "Y", "1", "PrtSc", "Space", "Y", "2", "PrtSc", "Space", "y", "1", "PrtSc", "Space", "n", "7"},
       alpha + bravo + kFormFeed + alpha},
      {"the same board twice",
       {"6", "Y", "2", "PrtSc", "Space", "Y", "2", "PrtSc", "Space", "N", "7"},
       bravo + bravo + kFormFeed},
      {"X at the board list after one chart", {"6", "Y", "1", "PrtSc", "Space", "Y", "X", "7"}, alpha},
      {"X at the board list at once", {"6", "y", "x", "7"}, ""},
  };
  for (const Case& c : cases) {
    // The run before this one moved the files on to May, so April has to be written again for each
    // case.
    SetUp();
    // A new device drops the frames, the printed bytes and the print jobs of the case before.
    Device = ScriptedDevice();
    Act(c.Actions);
    EXPECT_EQ(RunWholeProgram(), 0) << c.What;
    EXPECT_EQ(Device.Printed, c.Printed) << c.What;
    // A run has one print job however many charts it holds, and it is there even when X leaves the
    // list before anything is printed.
    EXPECT_EQ(Device.PrintJobs, std::vector<std::string>{"VELMORA: April 1993"}) << c.What;
    ExpectRolledToMay();
    // After the roll-over the menu is drawn afresh and waits for an option.
    EXPECT_TRUE(RowText(LastFrame(), 18).starts_with(std::string(23, ' ') + "Select option (1-7) "))
        << c.What;
  }
}

TEST_F(PrintRunFlow, ANewPrintRunCountsItsChartsFromNothing) {
  // The first N rolls April over to May and the second rolls May over to June. A counter carried
  // from one run to the next would reach two at BRAVO's chart and send a form feed.
  Act({"6", "Y", "1", "PrtSc", "Space", "N", "6", "Y", "2", "PrtSc", "Space", "N", "7"});
  EXPECT_EQ(RunWholeProgram(), 0);
  // The second chart is BRAVO's May, after the first roll-over; one chart
  // in each run sends no form feed.
  const std::string alpha = ChartPrint("ALPHA");
  ASSERT_TRUE(Device.Printed.starts_with(alpha));
  // Only the heading of the second chart is compared, since its figures are those of May and do
  // not match the April text.
  const std::string second = Device.Printed.substr(alpha.size());
  EXPECT_TRUE(second.starts_with(std::string(35, ' ') + "BRAVO" + std::string(24, ' ') + "May, 1993\r\n"))
      << second.substr(0, 80);
  EXPECT_EQ(Device.Printed.find('\x0c'), std::string::npos);
  EXPECT_EQ(Device.PrintJobs.size(), 2u);
  EXPECT_EQ(Dir.Read("DATA"), RosterBytes({"ALPHA", "BRAVO"}, "June", "1993"));
}

TEST_F(PrintRunFlow, NoToThePrintQuestionRollsOverAtOnce) {
  // The k is no answer to the print question and is passed over. The N skips printing but still
  // rolls the month over.
  Act({"6", "k", "N", "7"});
  EXPECT_EQ(RunWholeProgram(), 0);
  EXPECT_EQ(Device.Printed, "");
  EXPECT_TRUE(Device.PrintJobs.empty());
  ExpectRolledToMay();
  // The stand-by text replaces the question on row 20, over the menu.
  bool stood_by = false;
  for (const Screen& frame : Device.Frames) {
    // The option text on row 15 proves that the menu is still on the screen behind the message.
    // That check runs only in frames showing the message, so the flag is needed to prove there was
    // one.
    if (RowText(frame, 20).starts_with("Please stand by. Daily budget-times being calculated for each BBS.")) {
      stood_by = true;
      EXPECT_EQ(RowText(frame, 15).substr(23, 8), "6) Start");
    }
  }
  EXPECT_TRUE(stood_by);
}

}  // namespace
}  // namespace velmora
