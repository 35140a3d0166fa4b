// The board list: the six slots and a prompt that takes only the digit of a
// slot in use or X. The picked board goes to the operation the main menu
// left pending in MenuMode.
#include "screens/board_list.h"

#include <array>
#include <string_view>

#include "console/number_read.h"
#include "model/month_table.h"
#include "screens/chart_screen.h"
#include "screens/roster_maintenance.h"

namespace velmora {
namespace {

constexpr int kTitleRow = 8;
constexpr int kTitleColumn = 29;
constexpr int kFirstSlotRow = 10;
constexpr int kSlotColumn = 24;
constexpr int kPromptRow = 17;
constexpr int kPromptColumn = 24;
constexpr int kLoadingRow = 8;
constexpr int kLoadingColumn = 32;

constexpr std::array<std::string_view, kSlots> kSlotLabels{"1)", "2)", "3)", "4)", "5)", "6)"};

void DrawBoardList(Session& session) {
  Console& con = session.Console;
  con.ClearScreen();
  con.MoveCursor(kTitleRow, kTitleColumn);
  con.PrintText("Bulletin Board Systems", Ending::LineEnd);
  con.MoveCursor(kTitleRow + 1, kTitleColumn);
  con.PrintText("~~~~~~~~~~~~~~~~~~~~~~", Ending::LineEnd);
  for (int slot = 1; slot <= kSlots; ++slot) {
    con.MoveCursor(kFirstSlotRow + slot - 1, kSlotColumn);
    con.PrintText(kSlotLabels[slot - 1], Ending::StayOnLine);
    con.PrintText(session.Roster.Names[slot], Ending::LineEnd);
  }
  con.MoveCursor(kPromptRow, kPromptColumn);
  con.PrintText("Select desired Board. (1-", Ending::StayOnLine);
  con.PrintNumber(session.Roster.Count, Ending::StayOnLine);
  con.PrintText("Abort = 'X')", Ending::LineEnd);
}

// The slot the key picks, 0 for X or x; keys that pick nothing are waited
// past without a sound.
int WaitForPick(Session& session) {
  Console& con = session.Console;
  const int in_use = session.Roster.Count;
  for (;;) {
    con.WaitAnyKey();
    if (con.LastKey == "X" || con.LastKey == "x") return 0;
    const float value = NumberValue(con.LastKey);
    if (value >= 1 && value <= static_cast<float>(in_use)) return static_cast<int>(value);
  }
}

}  // namespace

Next BoardList(Session& session) {
  DrawBoardList(session);
  const int slot = WaitForPick(session);
  if (slot == 0) {
    session.Mode = MenuMode::None;
    return Next::MenuTop;
  }

  SetDaysInMonth(session);
  Console& con = session.Console;
  con.ClearScreen();
  con.MoveCursor(kLoadingRow, kLoadingColumn);
  con.PrintText("Now Loading Data", Ending::LineEnd);
  con.Show();
  switch (session.Mode) {
    case MenuMode::Delete: return DeleteSingleBbs(session, slot);
    case MenuMode::ResetUp: return ResetUpBbs(session, slot);
    case MenuMode::None: break;
  }
  return OpenBoardChart(session, slot);
}

}  // namespace velmora
