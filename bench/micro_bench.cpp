// The hot functions, each beside the C library's nearest counterpart on the
// same values: the plain number form and the field form against snprintf,
// number reading against strtof; then drawing a whole chart into the screen
// model, and one end-of-logging save (record file and "DATA", each replaced
// atomically and synced) in a folder on the build's own disk.
//
// Before any timing the forms are checked on values where printf's
// round-half-to-even gives another text: speed bought by inexact forms
// would not count.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/device.h"
#include "console/number_form.h"
#include "console/number_read.h"
#include "screens/chart_screen.h"
#include "screens/session.h"
#include "store/data_folder.h"
#include "store/record_file.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

// The kinds of figure the program shows and stores: minutes and seconds,
// budgets with two decimals, a year, fractions, an exponent form.
constexpr std::array<float, 16> kValues = {0.0f,   5.0f,    12.5f,   41.93f,  -3.0f,    187.0f,
                                           900.0f, 1994.0f, 0.25f,   1.0f / 3, 25.0f,   59.0f,
                                           3.14f,  1234567, 12345678, 0.0001234f};

constexpr std::array<std::string_view, 8> kNumberTexts = {" 12",      "1993",    "-5",    " 25.4",
                                                          ".3333333", " 41.93 ", "1.234568E+07", "0"};

struct ExactCase {
  float Value;
  std::string_view Plain;  // NumberText
  std::string_view Field;  // FieldText "####"
};

// Ties decided away from zero on the exact value; printf gives the even side.
constexpr std::array<ExactCase, 5> kExactCases = {{
    {1234566.5f, " 1234567", "%1234567"},
    {2.5f, " 2.5", "   3"},
    {0.5f, " .5", "   1"},
    {-2.5f, "-2.5", "  -3"},
    {12345678, " 1.234568E+07", "%12345678"},
}};

bool FormsAreExact() {
  bool exact = true;
  for (const ExactCase& c : kExactCases) {
    if (NumberText(c.Value) != c.Plain || FieldText("####", c.Value) != c.Field) {
      std::cerr << "inexact form for " << c.Value << ": \"" << NumberText(c.Value) << "\", \""
                << FieldText("####", c.Value) << "\"\n";
      exact = false;
    }
  }
  return exact;
}

void BM_NumberText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberText(kValues[i++ % kValues.size()]));
  }
}
BENCHMARK(BM_NumberText);

void BM_SnprintfPlain(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(kValues[i++ % kValues.size()]));
    benchmark::DoNotOptimize(std::string(text));
  }
}
BENCHMARK(BM_SnprintfPlain);

void BM_FieldText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FieldText("###", kValues[i++ % kValues.size()]));
  }
}
BENCHMARK(BM_FieldText);

void BM_SnprintfField(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    char text[64];
    std::snprintf(text, sizeof text, "%3.0f", static_cast<double>(kValues[i++ % kValues.size()]));
    benchmark::DoNotOptimize(std::string(text));
  }
}
BENCHMARK(BM_SnprintfField);

void BM_NumberValue(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NumberValue(kNumberTexts[i++ % kNumberTexts.size()]));
  }
}
BENCHMARK(BM_NumberValue);

void BM_Strtof(benchmark::State& state) {
  // strtof needs its text to end; the copies are made once, outside the loop.
  std::array<std::string, kNumberTexts.size()> texts;
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = std::string(kNumberTexts[k]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtof(texts[i++ % texts.size()].c_str(), nullptr));
  }
}
BENCHMARK(BM_Strtof);

// Shows nothing and has no keys: the chart is drawn into the model only.
class NullDevice : public Device {
 public:
  void Show(const Screen&) override {}
  bool ReceiveKeys(std::deque<Key>&, std::optional<std::int64_t>) override { return false; }
  std::int64_t NowMs() override { return 0; }
  CalendarDate Today() override { return {}; }
  void Beep() override {}
  void PrinterSend(std::string_view) override {}
  void PrinterEndJob(std::string_view) override {}
};

// A month half logged, as a chart usually stands.
void FillBoard(Session& session) {
  session.Roster.Names = {"", "ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT"};
  session.Roster.Count = 6;
  session.Roster.MonthName = "January";
  session.Roster.YearText = "1994";
  session.CurrentSlot = 1;
  session.DaysInMonth = 31;
  BbsRecord& record = session.Record;
  record.DailyBudget = {41, 56};
  record.MonthlyBudgetMinutes = 1300.5f;
  for (int day = 1; day <= 15; ++day) {
    record.DayLog[static_cast<std::size_t>(day)] = {static_cast<float>(day * 3 % 50), static_cast<float>(day * 7 % 60)};
    record.TotalOnline = AddMinSec(record.TotalOnline, record.DayLog[static_cast<std::size_t>(day)]);
    record.DayTotal[static_cast<std::size_t>(day)] = record.TotalOnline;
  }
}

void BM_DrawMonthChart(benchmark::State& bench) {
  NullDevice device;
  Console console(device);
  DataFolder folder(".");
  Session session(console, folder);
  FillBoard(session);
  for (auto _ : bench) {
    DrawMonthChart(session);
    benchmark::DoNotOptimize(console.Screen);
  }
}
BENCHMARK(BM_DrawMonthChart);

// A folder of its own beside the build, on a real disk: syncs cost there.
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (std::filesystem::current_path() / "velmora-save-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(2);
    }
    Path_ = pattern;
  }
  ~SaveFolder() { std::filesystem::remove_all(Path_); }
  const std::string& Path() const { return Path_; }

 private:
  std::string Path_;
};

void BM_EndOfLoggingSave(benchmark::State& bench) {
  SaveFolder dir;
  NullDevice device;
  Console console(device);
  DataFolder folder(dir.Path());
  Session session(console, folder);
  FillBoard(session);
  for (auto _ : bench) {
    SaveBbsRecord(session.Folder, session.Roster.Names[session.CurrentSlot], session.Record, session.DaysInMonth);
    SaveRoster(session.Folder, session.Roster);
  }
}
BENCHMARK(BM_EndOfLoggingSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  if (!velmora::FormsAreExact()) return 3;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
