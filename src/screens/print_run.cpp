#include "screens/print_run.h"

#include <string_view>

namespace velmora {
namespace {

constexpr int kPromptRow = 23;
constexpr int kKeyRow = 24;
constexpr int kChartsPerSheet = 2;

constexpr std::string_view kPrinterOnText = "Be sure your printer is ON, then press SHIFT PRTSC";
constexpr std::string_view kPressKeyText = "then press any key.";
constexpr std::string_view kAnyMoreText = "Any more? (Y/N)";

void CountChart(Session& session) {
  if (++session.Print.PageCounter == kChartsPerSheet) {
    session.Console.PrinterFormFeed();
    session.Print.PageCounter = 0;
  }
}

}  // namespace

Next PrintChartPrompts(Session& session) {
  Console& con = session.Console;
  con.PrintAt(kPromptRow, 1, kPrinterOnText, Ending::StayOnLine);
  con.PrintAt(kKeyRow, 1, kPressKeyText, Ending::StayOnLine);
  // The screen print itself is the system's, taken by the device while the
  // program waits here; the key after it is what counts the chart.
  con.WaitAnyKey();
  CountChart(session);

  con.ClearRow(kKeyRow);
  con.ClearRow(kPromptRow);
  con.PrintAt(kPromptRow, 1, kAnyMoreText, Ending::LineEnd);
  con.WaitYesNo();
  const bool more = con.LastKey == "Y" || con.LastKey == "y";
  return more ? Next::BoardList : Next::MenuTop;
}

}  // namespace velmora
