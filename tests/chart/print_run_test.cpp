// The screen-print prompts under a chart, on their own and through the whole
// program: the rows they show, the answers they take, and the form feed
// after every second chart.
#include "chart/print_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/fatal.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using testing::ProgramFixture;

// The line end after the form feed is part of what is expected at the printer.
const std::string kFormFeed = "\x0c\r\n";

class PrintPrompts : public ProgramFixture {
 protected:
  // Counting starts at 0, so the first chart of a test sends no form feed.
  void SetUp() override { state.Print = {true, 0}; }
  Next Prompts() {
    // No test here expects End, so prompts that never return cannot pass for an answer.
    Next next = Next::End;
    EXPECT_TRUE(RunUntilKeysEnd([&] { next = PrintChartPrompts(state); }));
    return next;
  }
};

TEST_F(PrintPrompts, AskForTheScreenPrintThenWhetherThereIsMore) {
  // One key answers the first prompt and none is left for the question, so the run stops there
  // with the screen still standing.
  device.Type(" ");
  EXPECT_FALSE(RunUntilKeysEnd([&] { PrintChartPrompts(state); }));
  const Screen& asking = device.frames.at(0);
  // Both texts are filled to 80 columns, 50 + 30 and 19 + 61, so nothing of the chart may remain
  // beside them.
  EXPECT_EQ(RowText(asking, 23), "Be sure your printer is ON, then press SHIFT PRTSC" + std::string(30, ' '));
  EXPECT_EQ(RowText(asking, 24), "then press any key." + std::string(61, ' '));
  EXPECT_EQ(Line(23), "Any more? (Y/N)");
  EXPECT_EQ(Line(24), "");
  EXPECT_EQ(console.screen.cursor, (Pos{24, 1}));
}

TEST_F(PrintPrompts, OnlyYesAndNoLeaveTheQuestion) {
  struct Case {
    std::string keys;
    Next next;
  };
  // The leading blank answers the first prompt. Other keys, Return included, are passed over until
  // a Y or N in either case.
  for (const Case& c : std::vector<Case>{{" xY", Next::BoardList},
                                          {" y", Next::BoardList},
                                          {" 1\rN", Next::MenuTop},
                                          {" n", Next::MenuTop}}) {
    device.Type(c.keys);
    EXPECT_EQ(Prompts(), c.next) << c.keys;
    EXPECT_EQ(device.KeysLeft(), 0u) << c.keys;
  }
}

TEST_F(PrintPrompts, EverySecondChartEndsTheSheetWithAFormFeed) {
  // What is printed adds up over the charts: one form feed after charts 2 and 3, two after 4 and
  // 5.
  const std::vector<int> counter_after = {1, 0, 1, 0, 1};
  const std::vector<std::string> printed_after = {"", kFormFeed, kFormFeed, kFormFeed + kFormFeed,
                                                  kFormFeed + kFormFeed};
  for (std::size_t chart = 0; chart < counter_after.size(); ++chart) {
    device.Type(" Y");
    Prompts();
    EXPECT_EQ(state.Print.PageCounter, counter_after[chart]) << "chart " << chart + 1;
    EXPECT_EQ(device.printed, printed_after[chart]) << "chart " << chart + 1;
  }
}

TEST_F(PrintPrompts, TheFormFeedGoesOutBeforeAnyMoreIsAsked) {
  // Makes this the second chart of the sheet, so the form feed is due.
  state.Print.PageCounter = 1;
  device.Type(" ");
  RunUntilKeysEnd([&] { PrintChartPrompts(state); });
  EXPECT_EQ(device.printed, kFormFeed);
  EXPECT_EQ(state.Print.PageCounter, 0);
  // The last frame shown is the one waiting at "Any more? (Y/N)".
  EXPECT_EQ(RowText(LastFrame(), 23).substr(0, 15), "Any more? (Y/N)");
}

TEST_F(PrintPrompts, AKeyTypedAheadCountsTheChartAtOnce) {
  // This key answers the first prompt, leaving the device to supply only the N.
  console.keyboard.push_back("q");
  device.Type("N");
  EXPECT_EQ(Prompts(), Next::MenuTop);
  EXPECT_EQ(state.Print.PageCounter, 1);
}

TEST_F(PrintPrompts, APrinterFaultAtTheFormFeedEndsTheProgram) {
  state.Print.PageCounter = 1;
  device.BreakPrinter(static_cast<int>(ErrorKind::OutOfPaper));
  device.Type(" N");
  try {
    PrintChartPrompts(state);
    // Without this a normal return would pass the test unnoticed.
    FAIL() << "no fatal error";
  } catch (const ProgramEnd& end) {
    EXPECT_STREQ(end.what(), "Out of paper");
  }
}

}  // namespace
}  // namespace velmora
