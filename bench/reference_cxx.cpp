// The reference program again, as a C++ program: the same screen, the
// same library calls, its rows made as std::string, so that the C++
// library is loaded and set up as it is for VELMORA. What start-up and
// memory cost beyond the C reference because the program is C++, and
// nothing else, is the difference between the two.
#include <curses.h>

#include <clocale>
#include <string>

namespace {
constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr short kPairs = 7;
}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  start_color();
  for (short pair = 1; pair <= kPairs; ++pair) init_pair(pair, pair, COLOR_BLACK);
  for (int row = 0; row < kRows; ++row) {
    std::string line;
    for (int col = 0; col < kColumns; ++col) line += static_cast<char>('A' + (row * kColumns + col) % 26);
    attrset(COLOR_PAIR(row % kPairs + 1));
    mvaddnstr(row, 0, line.c_str(), kColumns);
  }
  refresh();
  getch();
  endwin();
  return 0;
}
