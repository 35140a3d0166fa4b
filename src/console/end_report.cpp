// The report that ends the program after an error it cannot go on from.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/fatal.h"

namespace velmora {
namespace {

constexpr int kPauseMs = 500;

// Where the error was met, in the segment:offset form of the machine's own
// reports. Each message keeps one address so that reports can be told apart.
std::string CodeLocation(const std::string& message) {
  unsigned offset = 0x02C4;
  for (unsigned char c : message) offset = (offset * 31 + c) & 0xFFFF;
  char text[16];
  std::snprintf(text, sizeof text, "0A1B:%04X", offset);
  return text;
}

}  // namespace

void ShowEndReport(Console& console, const ProgramEnd& end) {
  if (end.Reason == ProgramEnd::Why::Fatal) {
    MakeLineEnd(console.Screen);
    const std::string message = end.what();
    console.PrintText(message + " in module VELMORA  at address " + CodeLocation(message),
                      Ending::LineEnd);
  }
  MakeLineEnd(console.Screen);
  console.PrintText("Hit any key to return to system", Ending::StayOnLine);
  console.Show();
  // A key already on its way (the rest of a line typed too fast) must not
  // dismiss the report unseen.
  const std::int64_t until = console.Device.NowMs() + kPauseMs;
  while (console.Device.NowMs() < until) console.Device.ReceiveKeys(console.Keyboard, until);
  console.Keyboard.clear();
  console.WaitAnyKey();
  MakeLineEnd(console.Screen);
  console.Show();
}

}  // namespace velmora
