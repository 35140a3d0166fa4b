// The welcome and instructions page: fixed texts at column 8, drawn in the
// colours in force. The last row has no line end, so that drawing it on
// row 24 does not scroll the page away while it waits.
#include "screens/welcome_screen.h"

#include <array>
#include <string_view>

namespace velmora {
namespace {

constexpr int kTextColumn = 8;
constexpr int kLastRow = 24;

struct PageRow {
  int Row;
  std::string_view First;
  std::string_view Second;  // printed directly behind the first; may be empty
};

constexpr std::array<PageRow, 20> kPage{{
    {1, "Welcome to VELMORA.", ""},
    {3, "Purpose", ""},
    {4, "~~~~~~~", ""},
    {5, "    Use of this program enables you to budget your time on", ""},
    {6, "    a BBS, and at any time see a comparison between your", ""},
    {7, "    Time-Budget and your On-Line time. Capacity: 6 BBS's.", ""},
    {9, "Instructions", ""},
    {10, "~~~~~~~~~~~~", ""},
    {11, "    You may set the amount you wish to pay each month. The", ""},
    {12, "    program will then calculate your budget time per day", " for"},
    {13, "    you. From the Menu, select the BBS", " and its chart will"},
    {14, "    be displayed. Type 'END'", " to return to Menu."},
    {16, "    When you log-off from the BBS, you are given the", " time you"},
    {17, "    were on-line. Make a note of it.", " Then load VELMORA and se-"},
    // Option 3 opens a chart to log on; option 2 deletes a board unasked.
    {18, "    lect option (3).", " Select the BBS you wish to update. Then"},
    {19, "    follow the prompts. You will be prompted to enter the day's", ""},
    {20, "    date and the length of time you were just on-line.", " The pro-"},
    {21, "    gram then reports your total on-", "line time-to-date which you"},
    {22, "    can compare with", " your budget time."},
    {kLastRow, "    To continue, press any", " key."},
}};

}  // namespace

void WelcomeScreen(Console& console) {
  console.ClearScreen();
  for (const PageRow& line : kPage) {
    console.PrintAt(line.Row, kTextColumn, line.First, Ending::StayOnLine);
    console.PrintText(line.Second, line.Row == kLastRow ? Ending::StayOnLine : Ending::LineEnd);
  }
  console.WaitAnyKey();
}

}  // namespace velmora
