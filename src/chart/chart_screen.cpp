/*
 * Hands back the first time or the day; charts lead to the menu.
 */
#include "chart/chart_screen.h"

namespace velmora {

MinSec AddMinSec(MinSec a, MinSec) { return a; }
int DayRow(int day) { return day; }
void DrawMonthChart(State&) {}
Next OpenBoardChart(State&, int) { return Next::MenuTop; }

}  // namespace velmora
