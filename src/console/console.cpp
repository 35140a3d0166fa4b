#include "console/console.h"

#include <cmath>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "console/line_editor.h"
#include "console/number_form.h"

namespace velmora {
namespace {

constexpr int kZoneWidth = 14;
constexpr int kMaxForeground = 15;
constexpr int kMaxBackground = 7;

// Screen positions are whole numbers; a value held as floating point rounds
// to the nearest, ties to even, as the machine's own conversion does.
int ScreenCoordinate(double value, int highest) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= 1 && rounded <= highest)) FatalError(ErrorKind::IllegalFunctionCall);
  return static_cast<int>(rounded);
}

void CheckColour(int value, int highest) {
  if (value < 0 || value > highest) FatalError(ErrorKind::IllegalFunctionCall);
}

}  // namespace

void Console::ClearScreen() { ClearTextArea(screen); }

void Console::MoveCursor(double row, double col) {
  screen.cursor = Pos{ScreenCoordinate(row, kRows), ScreenCoordinate(col, kColumns)};
}

void Console::SetColours(int fg, int bg) {
  CheckColour(fg, kMaxForeground);
  CheckColour(bg, kMaxBackground);
  screen.current = Colours{static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
}

void Console::SetBackground(int bg) {
  CheckColour(bg, kMaxBackground);
  screen.current.bg = static_cast<std::uint8_t>(bg);
}

void Console::Apply(Ending ending) {
  switch (ending) {
    case Ending::LineEnd:
      MakeLineEnd(screen);
      break;
    case Ending::StayOnLine:
      break;
    case Ending::NextZone: {
      const int blanks = kZoneWidth - (screen.cursor.col - 1) % kZoneWidth;
      const int room = kPendingWrapColumn - screen.cursor.col;
      if (room < blanks + kZoneWidth) {
        MakeLineEnd(screen);
      } else {
        for (int i = 0; i < blanks; ++i) WriteChar(screen, ' ');
      }
      break;
    }
  }
}

void Console::PrintText(std::string_view text, Ending ending) {
  for (char c : text) WriteChar(screen, static_cast<std::uint8_t>(c));
  Apply(ending);
}

void Console::PrintAt(int row, int col, std::string_view text, Ending ending) {
  MoveCursor(row, col);
  PrintText(text, ending);
}

void Console::ClearRow(int row) { PrintAt(row, 1, BlankLine, Ending::StayOnLine); }

void Console::PrintNumber(float value, Ending ending) {
  const std::string text = PrintedNumber(value);
  // A number is never split over two rows.
  const int room = kPendingWrapColumn - screen.cursor.col;
  if (static_cast<int>(text.size()) > room && screen.cursor.col != 1) MakeLineEnd(screen);
  PrintText(text, ending);
}

void Console::PrintField(std::string_view field, float value) {
  PrintText(FieldText(field, value), Ending::StayOnLine);
}

Key Console::PollKey() {
  device.ReceiveKeys(keyboard, device.NowMs());
  if (keyboard.empty()) return {};
  Key key = keyboard.front();
  keyboard.pop_front();
  return key;
}

Key Console::NextKey() {
  Show();
  while (keyboard.empty()) device.ReceiveKeys(keyboard, std::nullopt);
  Key key = std::move(keyboard.front());
  keyboard.pop_front();
  return key;
}

void Console::WaitAnyKey() { LastKey = NextKey(); }

void Console::WaitYesNo() {
  for (;;) {
    Key key = NextKey();
    if (key == "Y" || key == "y" || key == "N" || key == "n") {
      LastKey = std::move(key);
      return;
    }
  }
}

void Console::PauseForKey(int seconds) {
  Show();
  // Keys typed before the pause are in the buffer already and do not end it.
  device.ReceiveKeys(keyboard, device.NowMs());
  const std::size_t waiting = keyboard.size();
  const std::int64_t deadline = device.NowMs() + std::int64_t{seconds} * 1000;
  while (keyboard.size() == waiting && device.NowMs() < deadline) {
    device.ReceiveKeys(keyboard, deadline);
  }
}

std::string Console::ReadLine() {
  LineEditor editor;
  // Where each typed character stands, so that Backspace can take it off
  // the screen again even after the line has wrapped (and scrolled).
  std::vector<Pos> typed_at;
  for (;;) {
    const Key key = NextKey();
    switch (editor.Take(key)) {
      case EditResult::Added: {
        if (screen.cursor.row == kTextRows && screen.cursor.col == kPendingWrapColumn) {
          for (Pos& p : typed_at) --p.row;
        }
        WriteChar(screen, static_cast<std::uint8_t>(key[0]));
        typed_at.push_back(Pos{screen.cursor.row, screen.cursor.col - 1});
        break;
      }
      case EditResult::Removed: {
        const Pos p = typed_at.back();
        typed_at.pop_back();
        if (p.row >= 1) screen.at(p) = Cell{' ', screen.current};
        screen.cursor = Pos{std::max(p.row, 1), p.col};
        break;
      }
      case EditResult::Done:
        return editor.text;
      case EditResult::Break:
        PrintText("*Break*", Ending::StayOnLine);
        throw ProgramEnd(ProgramEnd::Why::Break, "");
      case EditResult::Refused:
        device.Beep();
        break;
      case EditResult::Ignored:
        break;
    }
  }
}

std::vector<LineItem> Console::ReadLineItems(const std::vector<ItemKind>& kinds, bool keep_on_line) {
  for (;;) {
    PrintText("? ", Ending::StayOnLine);
    const std::string line = ReadLine();
    if (!keep_on_line) MakeLineEnd(screen);
    LineSplit split = SplitLineItems(line, kinds);
    if (split.verdict == LineVerdict::Accepted) return std::move(split.items);
    MakeLineEnd(screen);
    if (split.verdict == LineVerdict::Overflow) PrintText("Overflow", Ending::LineEnd);
    PrintText("Redo from start", Ending::LineEnd);
  }
}

void Console::PrinterFormFeed() { device.PrinterSend("\x0c\r\n"); }

}  // namespace velmora
