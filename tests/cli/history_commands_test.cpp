// The commands that read the months kept, export a month and draw it, on
// folders taken through the roll-over of the screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "model/month_table.h"
#include "screens/month_rollover.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/fixed_clock.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::RosterBytes;

// Status starts at -1, a value no test here expects, so an Outcome that was not filled in cannot
// pass for a command's 0 or 1.
struct Outcome {
  int Status = -1;
  std::string Out, Err;
};

// The figures agree with one another: 25:40 on day 1 and 10:35 on day 2 add up to the 36:15 held
// both as day 2's total and as the record's total. A change to one of them must be carried through
// to the others and to the expected texts below.
BbsRecord Dragon() {
  BbsRecord r;
  r.MonthlyBudgetMinutes = 199.79f;
  r.DailyBudget = {6, 26};
  r.DayLog[1] = {25, 40};
  r.DayTotal[1] = {25, 40};
  r.DayLog[2] = {10, 35};
  r.DayTotal[2] = {36, 15};
  r.TotalOnline = {36, 15};
  return r;
}

// Nothing is logged here, so this board shows 0:00 wherever Dragon() shows 36:15.
BbsRecord Knight() {
  BbsRecord r;
  r.MonthlyBudgetMinutes = 900;
  r.DailyBudget = {29, 1};
  return r;
}

class HistoryCommands : public testing::ProgramFixture {
 protected:
  // Run hands this clock to the command. Only the plot test sets its date, and it must do so
  // before the Run that is to see it.
  testing::FixedClock Clock;

  // The DataFolder and both streams are made anew for each run, so one command can affect the next
  // only through the files in Dir.
  Outcome Run(CliCommand command, const std::vector<std::string>& operands, CommandOptions options = {}) {
    DataFolder data(Dir.Path());
    std::ostringstream out, err;
    Outcome outcome;
    CommandMachine machine{Clock};
    outcome.Status = RunCliCommand(command, operands, data, out, err, machine, options);
    outcome.Out = out.str();
    outcome.Err = err.str();
    return outcome;
  }
  static CommandOptions Month(const std::string& month, ExportFormat format = ExportFormat::Csv) {
    CommandOptions options;
    options.Month = month;
    options.Format = format;
    return options;
  }
  // Writes the roster and both records for the same month, with the day count taken from DaysOf. A
  // second call overwrites these three files but leaves history/ alone, which lets a test enter
  // the same month twice.
  void Boards(const std::string& month, const std::string& year) {
    const float days = DaysOf(month, year);
    Dir.Write("DATA", RosterBytes({"DRAGON", "KNIGHT"}, month, year));
    Dir.Write("DRAGON", RecordFileBytes(Dragon(), days));
    Dir.Write("KNIGHT", RecordFileBytes(Knight(), days));
  }
  // "Start new month" as the menu runs it.
  void RollOver() {
    // The tests write their files without going through Session, so the roster is loaded from disk
    // first and the day count set from it before the roll-over uses either.
    Session.Roster = LoadRoster(Folder).value();
    SetDaysInMonth(Session);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(RunUntilKeysEnd([&] { MonthRollOver(Session); }));
  }
};

// Without a history every command that wants a kept month says so, in one
// line, and writes nothing.
TEST_F(HistoryCommands, AFolderWithoutHistoryKeepsNoMonth) {
  Boards("January", "1994");
  const std::string line =
      "velmora: no month is kept in this folder (\"Start new month\" keeps each month it closes in history/)\n";
  struct Case {
    CliCommand Command;
    std::vector<std::string> Operands;
    CommandOptions Options;
  };
  // List is given a month here because without one it reads the current files and succeeds, as the
  // last check of this test shows.
  const Case cases[] = {
      {CliCommand::History, {}, {}},
      {CliCommand::List, {}, Month("1994-01")},
      {CliCommand::Chart, {"DRAGON"}, Month("1994-01")},
      {CliCommand::Export, {}, Month("1994-01")},
      {CliCommand::Plot, {"DRAGON"}, Month("1994-01")},
  };
  for (const Case& c : cases) {
    const Outcome run = Run(c.Command, c.Operands, c.Options);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, line);
  }
  fs::create_directory(Dir.Path() + "/history");  // an empty one keeps none either
  EXPECT_EQ(Run(CliCommand::History, {}).Err, line);
  EXPECT_EQ(Run(CliCommand::List, {}).Status, 0) << "the current month as before";
}

// Two roll-overs: each kept month shows, with --month, exactly what the
// commands showed of it while it was the current one.
TEST_F(HistoryCommands, AKeptMonthReadsAsItDidBeforeTheRollOver) {
  Boards("January", "1994");
  // The outputs are taken before the roll-over, since afterwards the folder's current files belong
  // to February.
  const Outcome january_list = Run(CliCommand::List, {});
  const Outcome january_chart = Run(CliCommand::Chart, {"DRAGON"});
  const Outcome january_export = Run(CliCommand::Export, {});
  const Outcome january_plot = Run(CliCommand::Plot, {"DRAGON"});
  RollOver();
  // The roll-over has already made February the current month, so only this record is replaced,
  // now with 28 days. KNIGHT stays as the roll-over left it and still shows 0:00.
  Dir.Write("DRAGON", RecordFileBytes(Dragon(), 28));  // February logged
  const Outcome february_list = Run(CliCommand::List, {});
  RollOver();

  EXPECT_EQ(Run(CliCommand::List, {}, Month("1994-01")).Out, january_list.Out);
  EXPECT_EQ(Run(CliCommand::Chart, {"DRAGON"}, Month("1994-01")).Out, january_chart.Out);
  // The two plots can match only while the clock's starting date lies outside January 1994: the
  // current month would carry a mark for today, and a kept month has none.
  EXPECT_EQ(Run(CliCommand::Plot, {"DRAGON"}, Month("1994-01")).Out, january_plot.Out);
  // This compares the CSV form. The JSON form has a "kept" field, which is null for the current
  // month.
  EXPECT_EQ(Run(CliCommand::Export, {}, Month("1994-01")).Out, january_export.Out);
  EXPECT_EQ(Run(CliCommand::List, {}, Month("1994-02")).Out, february_list.Out);
  EXPECT_TRUE(Run(CliCommand::List, {}).Out.starts_with("March, 1994\n"));

  const Outcome history = Run(CliCommand::History, {});
  EXPECT_EQ(history.Status, 0) << history.Err;
  EXPECT_EQ(history.Out,
            "1994-01    January, 1994     DRAGON 36:15   KNIGHT 0:00\n"
            "1994-02    February, 1994    DRAGON 36:15   KNIGHT 0:00\n");
}

// Every copy is listed; --month takes the latest, or the copy it names; a
// kept month that cannot be read is said to be so, as a current one is.
TEST_F(HistoryCommands, CopiesAndDamagedMonths) {
  Boards("January", "1994");
  RollOver();
  // The second January is closed while 1994-01 already exists, so it is kept as 1994-01.2. KNIGHT
  // gets Dragon's figures this time, so that 0:00 tells the first copy from 36:15 in the second.
  Boards("January", "1994");  // the month entered again at a set-up
  Dir.Write("KNIGHT", RecordFileBytes(Dragon(), 31));
  RollOver();
  // Three kinds of damage follow: a roster of seven names where six is the limit, a good roster
  // whose record file is absent, and a folder with no roster.
  fs::create_directories(Dir.Path() + "/history/1993-12");
  Dir.Write("history/1993-12/DATA", RosterBytes({"A", "B", "C", "D", "E", "F", "G"}, "December", "1993"));
  fs::create_directories(Dir.Path() + "/history/1993-11");
  Dir.Write("history/1993-11/DATA", RosterBytes({"DRAGON"}, "November", "1993"));
  fs::create_directories(Dir.Path() + "/history/1993-10");

  const Outcome history = Run(CliCommand::History, {});
  // One unreadable month is enough for status 1, yet the readable ones are still listed. 1993-11
  // keeps its title because its roster can be read. The first column is as wide as the longest
  // name plus four blanks: 9 + 4 = 13 here, 7 + 4 = 11 when there is no copy.
  EXPECT_EQ(history.Status, 1);
  EXPECT_EQ(history.Out,
            "1993-10      cannot be read\n"
            "1993-11      November, 1993    DRAGON unreadable\n"
            "1993-12      cannot be read\n"
            "1994-01      January, 1994     DRAGON 36:15   KNIGHT 0:00\n"
            "1994-01.2    January, 1994     DRAGON 36:15   KNIGHT 36:15\n");
  EXPECT_EQ(history.Err,
            "velmora: history/1993-10: it holds no \"DATA\"\n"
            "velmora: history/1993-11: BBS DRAGON: its record file is missing.\n"
            "velmora: history/1993-12: \"DATA\" cannot be used: the count 7 is outside 0 to 6\n");

  const std::string latest = Run(CliCommand::List, {}, Month("1994-01")).Out;
  EXPECT_NE(latest.find("KNIGHT           199.79      6:26     36:15"), std::string::npos) << latest;
  EXPECT_EQ(Run(CliCommand::List, {}, Month("1994-01.2")).Out, latest);
  // The suffix .1 names the first copy, although the history lists it as plain 1994-01.
  EXPECT_NE(Run(CliCommand::List, {}, Month("1994-01.1")).Out.find("KNIGHT              900     29:01      0:00"),
            std::string::npos);

  struct Case {
    CliCommand Command;
    std::vector<std::string> Operands;
    std::string Month, Err;
  };
  // A month is looked up among the kept names, so "../1994-01" gets the same answer as a month
  // that was not kept. The WIZARD message names history/1994-01.2, which shows that the plain
  // month is resolved to its latest copy before the board is looked for.
  const Case refusals[] = {
      {CliCommand::List, {}, "1994-07", "velmora: no month '1994-07' is kept in this folder ('velmora history' lists them)\n"},
      {CliCommand::List, {}, "../1994-01", "velmora: no month '../1994-01' is kept in this folder ('velmora history' lists them)\n"},
      {CliCommand::List, {}, "1993-10", "velmora: history/1993-10: it holds no \"DATA\"\n"},
      {CliCommand::Export, {}, "1993-12", "velmora: history/1993-12: \"DATA\" cannot be used: the count 7 is outside 0 to 6\n"},
      {CliCommand::Chart, {"DRAGON"}, "1993-11", "velmora: history/1993-11: BBS DRAGON: its record file is missing.\n"},
      {CliCommand::Export, {}, "1993-11", "velmora: history/1993-11: BBS DRAGON: its record file is missing.\n"},
      {CliCommand::Plot, {"WIZARD"}, "1994-01",
       "velmora: history/1994-01.2: no BBS named 'WIZARD' in this folder ('velmora list' shows them)\n"},
  };
  for (const Case& c : refusals) {
    const Outcome run = Run(c.Command, c.Operands, Month(c.Month));
    EXPECT_EQ(run.Status, 1) << c.Month;
    // Chart and export print nothing when a record is missing, not even the part they could read.
    EXPECT_EQ(run.Out, "") << c.Month;
    EXPECT_EQ(run.Err, c.Err);
  }
  // `list` still lists the board it can read.
  const Outcome damaged_list = Run(CliCommand::List, {}, Month("1993-11"));
  EXPECT_EQ(damaged_list.Status, 1);
  EXPECT_EQ(damaged_list.Err, "velmora: history/1993-11: BBS DRAGON: its record file is missing.\n");
}

TEST_F(HistoryCommands, ExportCsvHasARowPerBoardAndDay) {
  Boards("February", "1996");
  const Outcome run = Run(CliCommand::Export, {});
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> lines;
  // Only text closed by CR LF becomes a line; a remainder without one is left out and shows up in
  // the size check below.
  for (std::size_t at = 0, end; (end = run.Out.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(run.Out.substr(at, end - at));
  }
  // One header and 29 rows for each of the two boards, as 1996 is a leap year: 59 lines.
  ASSERT_EQ(lines.size(), 1u + 2 * 29);
  // Adding two bytes for each line end must give the whole output, so the last row ends in CR LF
  // too and nothing follows it.
  EXPECT_EQ(run.Out.size(), [&] { std::size_t n = 0; for (auto& l : lines) n += l.size() + 2; return n; }());
  EXPECT_EQ(lines[0],
            "board,date,daily_budget_seconds,daily_budget,cumulative_budget_seconds,cumulative_budget,"
            "online_seconds,online,online_total_seconds,online_total,monthly_budget_minutes");
  EXPECT_EQ(lines[1], "DRAGON,1996-02-01,386,6:26,386,6:26,1540,25:40,1540,25:40,199.79");
  // The budget adds up by day: 6:26 is 386 seconds, twice that is 772, or 12:52. Online is the
  // day's own 10:35, or 635 seconds, and the total is 1540 + 635 = 2175, or 36:15.
  EXPECT_EQ(lines[2], "DRAGON,1996-02-02,386,6:26,772,12:52,635,10:35,2175,36:15,199.79");
  // With the header at index 0, index 29 is DRAGON's day 29 and index 58 KNIGHT's. The budget runs
  // on over days without calls, 29 x 386 = 11194, but the online total is 0 there and is not
  // carried forward from day 2.
  EXPECT_EQ(lines[29], "DRAGON,1996-02-29,386,6:26,11194,186:34,0,0:00,0,0:00,199.79");
  EXPECT_EQ(lines[58], "KNIGHT,1996-02-29,1741,29:01,50489,841:29,0,0:00,0,0:00,900");

  // A month outside the calendar has day numbers for dates.
  Boards("Smarch", "1996");
  // An unknown month name gets 30 days, so the last budget is 30 x 386 = 11580 seconds, or 193:00,
  // and there is no row 31.
  const Outcome smarch = Run(CliCommand::Export, {});
  EXPECT_NE(smarch.Out.find("\r\nDRAGON,30,386,6:26,11580,193:00,"), std::string::npos);
  EXPECT_EQ(smarch.Out.find("\r\nDRAGON,31,"), std::string::npos);
}

TEST_F(HistoryCommands, ExportJsonIsOneDocument) {
  Boards("April", " 1994");
  // The roster and file name hold the single byte 0x90, which the export must turn into the UTF-8
  // pair C3 89. The blank before the year must be gone from the output. The DRAGON file is still
  // in the folder but, no longer in the roster, is not exported.
  Dir.Write("DATA", RosterBytes({"CAF\x90", "KNIGHT"}, "April", " 1994"));
  Dir.Write("CAF\x90", RecordFileBytes(Dragon(), 30));
  CommandOptions json;
  json.Format = ExportFormat::Json;
  const Outcome run = Run(CliCommand::Export, {}, json);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(run.Out.starts_with("{\n  \"month\": \"April\",\n  \"year\": \"1994\",\n  \"kept\": null,\n"
                                  "  \"days\": 30,\n  \"boards\": [\n    {\n      \"board\": \"CAF\xC3\x89\",\n"
                                  "      \"monthly_budget_minutes\": 199.79,\n      \"days\": [\n"
                                  "        {\"day\": 1, \"date\": \"1994-04-01\", \"daily_budget_seconds\": 386, "
                                  "\"daily_budget\": \"6:26\", \"cumulative_budget_seconds\": 386, "
                                  "\"cumulative_budget\": \"6:26\", \"online_seconds\": 1540, \"online\": \"25:40\", "
                                  "\"online_total_seconds\": 1540, \"online_total\": \"25:40\"},\n"))
      << run.Out.substr(0, 600);
  EXPECT_TRUE(run.Out.ends_with("\"online_total_seconds\": 0, \"online_total\": \"0:00\"}\n      ]\n    }\n  ]\n}\n"));
  // Six lines open the document, each board takes four opening lines, 30 days and two closing
  // ones, and two lines end it: 6 + 2 x 36 + 2 = 80.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 6 + 2 * (4 + 30 + 2) + 2);

  Dir.Write("DATA", RosterBytes({}, "April", "1994"));
  EXPECT_EQ(Run(CliCommand::Export, {}, json).Out,
            "{\n  \"month\": \"April\",\n  \"year\": \"1994\",\n  \"kept\": null,\n  \"days\": 30,\n  \"boards\": []\n}\n");
}

TEST_F(HistoryCommands, PlotToAFileOrTheOutput) {
  Boards("January", "1994");
  CommandOptions options;
  Clock.SetToday({1994, 1, 20});
  const Outcome shown = Run(CliCommand::Plot, {"DRAGON"}, options);
  EXPECT_EQ(shown.Status, 0) << shown.Err;
  EXPECT_NE(shown.Out.find("class=\"today\" data-day=\"20\""), std::string::npos);

  options.OutputPath = Dir.Path() + "/out/plot.svg";
  fs::create_directory(Dir.Path() + "/out");
  // An existing file with narrow permissions shows that the plot replaces the content but keeps
  // the mode.
  Dir.Write("out/plot.svg", "an old picture");
  fs::permissions(Dir.Path() + "/out/plot.svg", fs::perms::owner_read | fs::perms::owner_write);
  const Outcome written = Run(CliCommand::Plot, {"DRAGON"}, options);
  EXPECT_EQ(written.Status, 0) << written.Err;
  EXPECT_EQ(written.Out, "");
  EXPECT_EQ(Dir.Read("out/plot.svg"), shown.Out);
  EXPECT_EQ(fs::status(Dir.Path() + "/out/plot.svg").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A single entry means that writing left no temporary file beside the plot.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path() + "/out"), fs::directory_iterator()), 1);

  options.OutputPath = Dir.Path() + "/none/plot.svg";
  const Outcome refused = Run(CliCommand::Plot, {"DRAGON"}, options);
  EXPECT_EQ(refused.Status, 1);
  EXPECT_EQ(refused.Err, "velmora: cannot write " + Dir.Path() + "/none/plot.svg: No such file or directory\n");

  // Today is marked on the current month of the calendar only.
  for (const CalendarDate& other : {CalendarDate{1994, 2, 20}, CalendarDate{1995, 1, 20}}) {
    Clock.SetToday(other);
    // Default options are used because options still holds an OutputPath: the plot would not reach
    // Out, and the search would pass on an empty text.
    EXPECT_EQ(Run(CliCommand::Plot, {"DRAGON"}).Out.find("class=\"today\""), std::string::npos);
  }
  // January is now a kept month, and the clock is put back inside it to show that the date alone
  // does not bring the mark.
  RollOver();
  CommandOptions kept = Month("1994-01");
  Clock.SetToday({1994, 1, 20});
  EXPECT_EQ(Run(CliCommand::Plot, {"DRAGON"}, kept).Out.find("class=\"today\""), std::string::npos);
}

}  // namespace
}  // namespace velmora
