#include "console/console.h"

namespace velmora {

void Console::ClearScreen() {}
void Console::MoveCursor(double, double) {}
void Console::SetColours(int, int) {}
void Console::SetBackground(int) {}
void Console::PrintText(std::string_view, Ending) {}
void Console::PrintNumber(float, Ending) {}
void Console::PrintField(std::string_view, float) {}
Key Console::PollKey() { return {}; }
void Console::WaitAnyKey() {}
void Console::WaitYesNo() {}
void Console::PauseForKey(int) {}
std::vector<LineItem> Console::ReadLineItems(const std::vector<ItemKind>&, bool) { return {}; }
void Console::PrinterFormFeed() {}

}  // namespace velmora
