/* The floor the terminal library sets: the least a full-screen ncurses
 * program does. It takes the character type from the locale as VELMORA
 * does (and nothing else), fills all 25 rows of 80 characters, one of 7
 * colour pairs to a row, shows them with one refresh, waits for one key and
 * ends. The benchmark builds it as it builds VELMORA and measures both in
 * the same run. */
#include <curses.h>
#include <locale.h>

enum { kRows = 25, kColumns = 80, kPairs = 7 };

int main(void) {
  setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  start_color();
  for (short pair = 1; pair <= kPairs; ++pair) init_pair(pair, pair, COLOR_BLACK);
  for (int row = 0; row < kRows; ++row) {
    char line[kColumns + 1];
    for (int col = 0; col < kColumns; ++col) line[col] = (char)('A' + (row * kColumns + col) % 26);
    line[kColumns] = '\0';
    attrset(COLOR_PAIR(row % kPairs + 1));
    mvaddnstr(row, 0, line, kColumns);
  }
  refresh();
  getch();
  endwin();
  return 0;
}
