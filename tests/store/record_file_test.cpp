/*
 * Checks a board's record as a text file: the exact bytes written, the figures read back, and the
 * refusals. The fixture's Save and Load share Record and Days, so tests overwrite Record with a
 * marker value before loading to prove that the figures came from the file. A failed load returns
 * its problem as text and leaves Record alone; a failed save is fatal, and FatalMessage catches
 * its text. A file has 1 + 3 x days lines, which makes 85, 88, 91 or 94 for months of 28 to 31
 * days.
 */
#include "store/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::FatalMessage;
using store_test::FileSet;
using store_test::PathIn;
using store_test::TempFolder;

// Three characters and eleven blanks fill one print zone of 14 columns.
const std::string kZeroThenZone = " 0 " + std::string(11, ' ');

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A record whose every figure tells where it belongs: day d logs d:(d+.5)
// and totals (100+d):(d/4).
BbsRecord Marked() {
  BbsRecord r;
  r.TotalOnline = {12, 30};
  r.DailyBudget = {41, 56};
  r.MonthlyBudgetMinutes = 900.25f;
  for (int d = 1; d <= kMaxDays; ++d) {
    // Halves and quarters are exact in a float and short in decimal, so these figures can be
    // compared for equality after a trip through the file.
    const auto day = static_cast<float>(d);
    r.DayLog[d] = {day, day + 0.5f};
    r.DayTotal[d] = {100 + day, day / 4};
  }
  return r;
}

// Sets the days past the month's end too, so that whatever a load or a clear leaves alone still
// shows the value.
BbsRecord Filled(float value) {
  BbsRecord r;
  r.TotalOnline = r.DailyBudget = {value, value};
  r.MonthlyBudgetMinutes = value;
  r.DayLog.fill({value, value});
  r.DayTotal.fill({value, value});
  return r;
}

class RecordFile : public ::testing::Test {
 protected:
  // Folder is built from Dir's path, so Dir has to be declared first.
  TempFolder Dir;
  DataFolder Folder{Dir.Path()};
  // Boards count from 1; the empty name fills place 0.
  std::array<std::string, 3> Names{"", "ALPHA", "BRAVO"};
  BbsRecord Record;
  float Days = 30;

  void Save(int board) { SaveBbsRecord(Folder, Names[board], Record, Days); }
  std::optional<std::string> Load(int board) { return ReadRecordFile(Folder, Names[board], Days, Record); }
};

TEST_F(RecordFile, ClearedThirtyDayRecordIsNinetyOneLinesOfZeros) {
  Record = Filled(7);
  ClearBbsRecord(Record, Days);
  Save(1);
  const std::string expected =
      Repeat(kZeroThenZone, 4) + " 0 \r\n" + Repeat(" 0 \r\n", 60) + Repeat(kZeroThenZone + " 0 \r\n", 30);
  EXPECT_EQ(Dir.Read("ALPHA"), expected);
  EXPECT_EQ(FileSet(Dir), std::set<std::string>{"ALPHA"});
}

TEST_F(RecordFile, FiguresStandInFourteenColumnZones) {
  BbsRecord r;
  r.TotalOnline = {12, 30};
  r.DailyBudget = {41, 56};
  r.MonthlyBudgetMinutes = 900;
  // A minus sign takes the place of the leading blank, and a fraction below one has no zero before
  // its point.
  r.DayLog[1] = {-5, -0.5f};
  r.DayTotal[1] = {25, 40};
  const std::string bytes = RecordFileBytes(r, 28);
  const std::string pad(10, ' ');
  const std::string first = " 12 " + pad + " 30 " + pad + " 41 " + pad + " 56 " + pad + " 900 \r\n";
  ASSERT_EQ(bytes.substr(0, first.size()), first);
  // The zones start at 0, 14, 28, 42 and 56; the digits come one column later, behind the blank
  // that stands for the sign.
  for (std::size_t column : {1, 15, 29, 43, 57}) EXPECT_NE(first[column], ' ') << column;
  EXPECT_EQ(bytes.substr(first.size(), 11), "-5 \r\n-.5 \r\n");
  EXPECT_NE(bytes.find("\r\n 25 " + pad + " 40 \r\n"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 85);
}

TEST_F(RecordFile, SaveThenLoadRestoresEveryFigureForEachMonthLength) {
  for (float days : {28.0f, 29.0f, 30.0f, 31.0f}) {
    Days = days;
    Record = Marked();
    Record.DayLog[3] = {-3, -0.25f};
    Record.TotalOnline = {-12.5f, 100.0f / 3};
    Save(2);
    BbsRecord saved = Record;
    Record = Filled(-1);
    ASSERT_EQ(Load(2), std::nullopt) << days;
    const int d = static_cast<int>(days);
    // Seven digits in the file: a third comes back as the single nearest 33.33333.
    saved.TotalOnline.Seconds = 33.33333f;
    EXPECT_EQ(Record.TotalOnline, saved.TotalOnline);
    EXPECT_EQ(Record.DailyBudget, saved.DailyBudget);
    EXPECT_EQ(Record.MonthlyBudgetMinutes, saved.MonthlyBudgetMinutes);
    for (int day = 1; day <= d; ++day) {
      EXPECT_EQ(Record.DayLog[day], saved.DayLog[day]) << days << " day " << day;
      EXPECT_EQ(Record.DayTotal[day], saved.DayTotal[day]) << days << " day " << day;
    }
    // The load must not write past the month's last day; with 31 days there is nothing left to
    // check.
    for (int day = d + 1; day <= kMaxDays; ++day) EXPECT_EQ(Record.DayLog[day], (MinSec{-1, -1}));
  }
}

TEST_F(RecordFile, FileOfAnotherMonthLengthIsReadWithItsOwnLength) {
  for (int file_days = 28; file_days <= 31; ++file_days) {
    for (int month_days = 28; month_days <= 31; ++month_days) {
      Dir.Write("ALPHA", RecordFileBytes(Marked(), static_cast<float>(file_days)));
      BbsRecord record = Filled(99);
      ASSERT_EQ(ReadRecordFile(Folder, Names[1], static_cast<float>(month_days), record), std::nullopt);
      const BbsRecord marked = Marked();
      EXPECT_EQ(record.DailyBudget, marked.DailyBudget);
      EXPECT_EQ(record.MonthlyBudgetMinutes, marked.MonthlyBudgetMinutes);
      for (int d = 1; d <= kMaxDays; ++d) {
        // Days in both the file and the month come from the file, month days the file lacks become
        // zero, and days past the month are not touched. A 28-day file read into 31 days gives 0:0
        // for days 29 to 31; a 31-day file read into 30 leaves day 31 at 99:99.
        const MinSec log = d <= std::min(file_days, month_days) ? marked.DayLog[d]
                           : d <= month_days                    ? MinSec{}
                                                                : MinSec{99, 99};
        const MinSec total = d <= std::min(file_days, month_days) ? marked.DayTotal[d]
                             : d <= month_days                    ? MinSec{}
                                                                  : MinSec{99, 99};
        EXPECT_EQ(record.DayLog[d], log) << file_days << " into " << month_days << ", day " << d;
        EXPECT_EQ(record.DayTotal[d], total) << file_days << " into " << month_days << ", day " << d;
      }
    }
  }
}

TEST_F(RecordFile, FinalLineWithoutItsLineEndIsTaken) {
  std::string bytes = RecordFileBytes(Marked(), 30);
  // Cuts the final CR LF, two bytes; day 30's total stands on that line.
  bytes.resize(bytes.size() - 2);
  Dir.Write("ALPHA", bytes);
  ASSERT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(Record.DayTotal[30], Marked().DayTotal[30]);
}

TEST_F(RecordFile, ARecordWithLineFeedsAloneIsReadAndWrittenBackWithCrLf) {
  std::string lf_lines = RecordFileBytes(Marked(), 30);
  for (std::size_t at; (at = lf_lines.find("\r\n")) != std::string::npos;) lf_lines.erase(at, 1);
  Dir.Write("ALPHA", lf_lines);
  Record = Filled(5);
  ASSERT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(Record.DayLog[30], Marked().DayLog[30]);
  EXPECT_EQ(Record.DayTotal[30], Marked().DayTotal[30]);
  Save(1);
  const std::string written = Dir.Read("ALPHA");
  EXPECT_EQ(written, RecordFileBytes(Record, 30));
  EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 91);
}

TEST_F(RecordFile, LoadThatFailsSaysWhyAndLeavesTheRecordAlone) {
  const std::string good = RecordFileBytes(Marked(), 30);
  const std::size_t line7 = [&] {
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) at = good.find("\r\n", at) + 2;
    return at;
  }();
  struct Case {
    std::string Bytes;
    std::string Problem;
  };
  const std::vector<Case> cases = {
      {"", "BBS ALPHA: its record file is too short (0 lines)."},
      {Repeat(" 0 \r\n", 84), "BBS ALPHA: its record file is too short (84 lines)."},
      {good + " 0 \r\n", "BBS ALPHA: its record file has 92 lines, not 85, 88, 91 or 94."},
      {Repeat(" 0 \r\n", 90), "BBS ALPHA: its record file has 90 lines, not 85, 88, 91 or 94."},
      {good + "\r\n", "BBS ALPHA: its record file has 92 lines, not 85, 88, 91 or 94."},
      {Repeat(" 0 \r\n", 91), "BBS ALPHA: line 1 of its record file is damaged."},
      {std::string(good).replace(line7, 4, "abc "), "BBS ALPHA: line 7 of its record file is damaged."},
      {std::string(good).replace(line7, 4, "12x "), "BBS ALPHA: line 7 of its record file is damaged."},
      {std::string(good).replace(line7, 4, "1 2 "), "BBS ALPHA: line 7 of its record file is damaged."},
      {std::string(good).replace(line7, 4, "1E99"), "BBS ALPHA: line 7 of its record file is damaged."},
  };
  for (const Case& c : cases) {
    Dir.Write("ALPHA", c.Bytes);
    Record = Filled(5);
    EXPECT_EQ(Load(1), c.Problem);
    EXPECT_EQ(Record, Filled(5));
  }
}

TEST_F(RecordFile, MissingUnreadableAndUnusableFilesEachHaveTheirOwnProblem) {
  Record = Filled(5);
  EXPECT_EQ(Load(1), "BBS ALPHA: its record file is missing.");

  std::filesystem::create_directory(PathIn(Dir, "BRAVO"));
  EXPECT_EQ(Load(2), "BBS BRAVO: its record file is not a plain file.");

  Dir.Write("ALPHA", RecordFileBytes(Marked(), 30));
  // The first read fails with EACCES; the fault is then spent, and the next load meets the file
  // itself.
  Folder.InjectFault({FileStep::Read, 1, EACCES});
  EXPECT_EQ(Load(1), "BBS ALPHA: its record file cannot be read (Permission denied).");

  Dir.Write("ALPHA", std::string(kMaxFileBytes + 1, ' '));
  EXPECT_EQ(Load(1), "BBS ALPHA: its record file is far too large.");

  Names[1] = "../ALPHA";
  EXPECT_EQ(Load(1), "BBS ../ALPHA: its name cannot be a file name.");
  Names[1] = "DATA";
  EXPECT_EQ(Load(1), "BBS DATA: its name cannot be a file name.");
  // The escape byte is shown as ? and the name is cut to nine characters and three dots, so the
  // message stays short and printable.
  Names[1] = "A\x1b[2JVERYLONGNAME";
  EXPECT_EQ(Load(1), "BBS A?[2JVERY...: its name cannot be a file name.");
  EXPECT_EQ(Record, Filled(5));
}

TEST_F(RecordFile, SaveUnderANameThatIsNoPlainFileOfTheFolderWritesNothing) {
  Dir.Write("DATA", "roster");
  for (const std::string name : {"DATA", "PRINTER.TXT", "../ALPHA", ".ALPHA", "", "0"}) {
    Names[1] = name;
    EXPECT_EQ(FatalMessage([&] { Save(1); }), "Bad file name") << name;
  }
  EXPECT_EQ(Dir.Read("DATA"), "roster");
  EXPECT_EQ(FileSet(Dir), std::set<std::string>{"DATA"});
}

TEST_F(RecordFile, FailedSaveLeavesTheOldRecordWhole) {
  const std::string old = RecordFileBytes(Marked(), 30);
  Dir.Write("ALPHA", old);
  ClearBbsRecord(Record, Days);
  // The sync comes before the new file takes the old one's name, so failing there must leave the
  // old bytes and no temporary file.
  Folder.InjectFault({FileStep::Sync, 1, EIO});
  EXPECT_EQ(FatalMessage([&] { Save(1); }), "Device I/O error");
  EXPECT_EQ(Dir.Read("ALPHA"), old);
  EXPECT_EQ(FileSet(Dir), std::set<std::string>{"ALPHA"});
}

TEST_F(RecordFile, ANameOutsideAsciiIsAFileNamedInUtf8) {
  Names[1] = "CAF\x90";  // CAFÉ in PC bytes
  Record = Marked();
  Save(1);
  // The one PC byte 0x90 becomes the two UTF-8 bytes C3 89 in the file's name.
  EXPECT_EQ(FileSet(Dir), std::set<std::string>{"CAF\xc3\x89"});
  EXPECT_EQ(Dir.Read("CAF\xc3\x89"), RecordFileBytes(Marked(), 30));
  Record = Filled(5);
  ASSERT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(Record.DayLog[30], Marked().DayLog[30]);
}

TEST_F(RecordFile, AFileAPcNamedInItsOwnBytesIsReadTillAUtf8OneIsSaved) {
  Names[1] = "CAF\x90";
  const std::string from_the_pc = RecordFileBytes(Marked(), 30);
  // No file of the UTF-8 name exists yet, so the load falls back to the name in raw PC bytes.
  Dir.Write("CAF\x90", from_the_pc);
  Record = Filled(5);
  ASSERT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(Record.TotalOnline, Marked().TotalOnline);

  // The save goes to the UTF-8 name; the PC's file stays as it was, and is
  // no longer read.
  ClearBbsRecord(Record, Days);
  Save(1);
  EXPECT_EQ(FileSet(Dir), (std::set<std::string>{"CAF\x90", "CAF\xc3\x89"}));
  EXPECT_EQ(Dir.Read("CAF\x90"), from_the_pc);
  Record = Filled(5);
  ASSERT_EQ(Load(1), std::nullopt);
  EXPECT_EQ(Record.TotalOnline, MinSec{});
}

TEST_F(RecordFile, OnlyAnAbsentFileOrARecordOfSomeMonthLengthMayBeReplacedBySetUp) {
  EXPECT_TRUE(IsRecordFileOrAbsent(Folder, "ALPHA"));
  // The check is given no month length, so a record of any of the four lengths counts as one.
  for (float days : {28.0f, 29.0f, 30.0f, 31.0f}) {
    Dir.Write("ALPHA", RecordFileBytes(Marked(), days));
    EXPECT_TRUE(IsRecordFileOrAbsent(Folder, "ALPHA")) << days;
  }
  struct Case {
    std::string Bytes;
    const char* What;
  };
  const std::string good = RecordFileBytes(Marked(), 30);
  const std::vector<Case> not_records = {
      {"buy milk\r\ncall the sysop\n", "notes"},
      {"", "an empty file"},
      {good.substr(0, good.size() / 2), "half a record"},
      {good + " 0 \r\n", "a record with a line too many"},
      {std::string(good).replace(0, 3, "abc"), "a damaged record"},
  };
  for (const Case& c : not_records) {
    Dir.Write("TODO", c.Bytes);
    EXPECT_FALSE(IsRecordFileOrAbsent(Folder, "TODO")) << c.What;
    EXPECT_EQ(Dir.Read("TODO"), c.Bytes);
  }
  std::filesystem::create_directory(PathIn(Dir, "Mail"));
  EXPECT_FALSE(IsRecordFileOrAbsent(Folder, "Mail"));

  // ALPHA still holds a good 31-day record, so the refusal here comes from the read error: a file
  // that cannot be read cannot be shown to be a record.
  Folder.InjectFault({FileStep::Read, 1, EACCES});
  EXPECT_FALSE(IsRecordFileOrAbsent(Folder, "ALPHA"));
  // The UTF-8 name is the one a save would replace.
  Dir.Write("CAF\xc3\x89", "notes");
  EXPECT_FALSE(IsRecordFileOrAbsent(Folder, "CAF\x90"));
  EXPECT_FALSE(IsRecordFileOrAbsent(Folder, "../ALPHA"));
}

TEST_F(RecordFile, ClearTouchesOnlyTheDaysOfTheMonth) {
  Record = Filled(3);
  // Days 29 to 31 lie outside this month and keep their 3:3.
  Days = 28;
  ClearBbsRecord(Record, Days);
  EXPECT_EQ(Record.TotalOnline, MinSec{});
  EXPECT_EQ(Record.DailyBudget, MinSec{});
  EXPECT_EQ(Record.MonthlyBudgetMinutes, 0);
  for (int d = 1; d <= kMaxDays; ++d) {
    const MinSec expected = d <= 28 ? MinSec{} : MinSec{3, 3};
    EXPECT_EQ(Record.DayLog[d], expected) << d;
    EXPECT_EQ(Record.DayTotal[d], expected) << d;
  }
}

}  // namespace
}  // namespace velmora
