/*
 * Prints a problem and its closing lines, waits for a key, then forgets that key and sends the
 * caller to the menu top.
 */
#include "screens/problem_notice.h"

namespace velmora {

Next ShowProblem(Console& console, int row, const std::string& problem, std::initializer_list<std::string_view> closing,
                 bool last_stays) {
  console.MoveCursor(row, 1);
  console.PrintText(problem, Ending::LineEnd);
  // Counts down so that zero marks the last line.
  std::size_t left = closing.size();
  for (std::string_view line : closing) {
    --left;
    console.PrintText(line, left == 0 && last_stays ? Ending::StayOnLine : Ending::LineEnd);
  }
  console.WaitAnyKey();
  console.LastKey.clear();
  return Next::MenuTop;
}

}  // namespace velmora
