/*
 * Runs the dialogue on a screen model: printing and cursor moves change only the model, and the
 * device is shown it when a wait begins. Text goes in character by character, after which Apply
 * moves the cursor as the ending asks. The input methods share one keyboard buffer, filled at the
 * back by the device and emptied from the front, so keys typed ahead keep their order. Typed lines
 * are built from single keys and asked for again until their items are accepted.
 */
#include "console/console.h"

#include <cmath>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "console/line_editor.h"
#include "console/number_form.h"

namespace velmora {
namespace {

constexpr int kMaxForeground = 15;
constexpr int kMaxBackground = 7;

// Screen positions are whole numbers; a value held as floating point rounds
// to the nearest, ties to even, as the machine's own conversion does.
int ScreenCoordinate(double value, int highest) {
  // Under the default rounding mode 2.5 goes to 2 and 3.5 to 4.
  const double rounded = std::nearbyint(value);
  // The negated test also refuses a NaN, for which both comparisons are false, and it keeps the
  // cast below in range.
  if (!(rounded >= 1 && rounded <= highest)) FatalError(ErrorKind::IllegalFunctionCall);
  return static_cast<int>(rounded);
}

void CheckColour(int value, int highest) {
  if (value < 0 || value > highest) FatalError(ErrorKind::IllegalFunctionCall);
}

}  // namespace

void Console::ClearScreen() { ClearTextArea(Screen); }

void Console::MoveCursor(double row, double col) {
  Screen.Cursor = Pos{ScreenCoordinate(row, kRows), ScreenCoordinate(col, kColumns)};
}

void Console::SetColours(int fg, int bg) {
  CheckColour(fg, kMaxForeground);
  CheckColour(bg, kMaxBackground);
  Screen.Current = Colours{static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
}

void Console::SetBackground(int bg) {
  CheckColour(bg, kMaxBackground);
  Screen.Current.Bg = static_cast<std::uint8_t>(bg);
}

void Console::Apply(Ending ending) {
  switch (ending) {
    case Ending::LineEnd:
      MakeLineEnd(Screen);
      break;
    case Ending::StayOnLine:
      break;
    case Ending::NextZone: {
      // A cursor already at the start of a zone gets a full zone of blanks, so this ending moves
      // on in that case too.
      const int blanks = kZoneWidth - (Screen.Cursor.Col - 1) % kZoneWidth;
      const int room = kPendingWrapColumn - Screen.Cursor.Col;
      // The next zone must fit whole on the row after the blanks; otherwise the line ends instead.
      if (room < blanks + kZoneWidth) {
        MakeLineEnd(Screen);
      } else {
        for (int i = 0; i < blanks; ++i) WriteChar(Screen, ' ');
      }
      break;
    }
  }
}

void Console::PrintText(std::string_view text, Ending ending) {
  for (char c : text) WriteChar(Screen, static_cast<std::uint8_t>(c));
  Apply(ending);
}

void Console::PrintAt(int row, int col, std::string_view text, Ending ending) {
  MoveCursor(row, col);
  PrintText(text, ending);
}

void Console::ClearRow(int row) { PrintAt(row, 1, kBlankLine, Ending::StayOnLine); }

void Console::PrintNumber(float value, Ending ending) {
  const std::string text = PrintedNumber(value);
  // A number is never split over two rows.
  const int room = kPendingWrapColumn - Screen.Cursor.Col;
  // In column 1 a new row would give no more room, so a text too long even there is printed where
  // it stands.
  if (static_cast<int>(text.size()) > room && Screen.Cursor.Col != 1) MakeLineEnd(Screen);
  PrintText(text, ending);
}

void Console::PrintField(std::string_view field, float value) {
  PrintText(FieldText(field, value), Ending::StayOnLine);
}

Key Console::PollKey() {
  // A deadline of now makes the device only look, so this does not block; an empty key means that
  // none was waiting.
  Device.ReceiveKeys(Keyboard, Device.NowMs());
  if (Keyboard.empty()) return {};
  Key key = Keyboard.front();
  Keyboard.pop_front();
  return key;
}

Key Console::NextKey() {
  Show();
  while (Keyboard.empty()) Device.ReceiveKeys(Keyboard, std::nullopt);
  Key key = std::move(Keyboard.front());
  Keyboard.pop_front();
  return key;
}

void Console::WaitAnyKey() { LastKey = NextKey(); }

void Console::WaitYesNo() {
  for (;;) {
    Key key = NextKey();
    // Other keys are taken out of the buffer and dropped, and LastKey keeps its old value until
    // one of these four comes.
    if (key == "Y" || key == "y" || key == "N" || key == "n") {
      LastKey = std::move(key);
      return;
    }
  }
}

void Console::PauseForKey(int seconds) {
  Show();
  // Keys typed before the pause are in the buffer already and do not end it.
  Device.ReceiveKeys(Keyboard, Device.NowMs());
  const std::size_t waiting = Keyboard.size();
  const std::int64_t deadline = Device.NowMs() + std::int64_t{seconds} * 1000;
  // The key that ends the pause is only counted, not taken out, so the next read receives it.
  while (Keyboard.size() == waiting && Device.NowMs() < deadline) {
    Device.ReceiveKeys(Keyboard, deadline);
  }
}

std::string Console::ReadLine() {
  // However the line ends (Enter, or Ctrl-C with its report to follow).
  struct CursorShownWhileTyping {
    explicit CursorShownWhileTyping(velmora::Screen& s) : Shown(s.CursorShown) { Shown = true; }
    ~CursorShownWhileTyping() { Shown = false; }
    bool& Shown;
  } cursor(Screen);
  LineEditor editor;
  // Where each typed character stands, so that Backspace can take it off
  // the screen again even after the line has wrapped (and scrolled).
  std::vector<Pos> typed_at;
  for (;;) {
    const Key key = NextKey();
    switch (editor.Take(key)) {
      case EditResult::Added: {
        // The next character will scroll the text up a row, so the remembered positions move up
        // first. A row below 1 marks a character that has left the screen.
        if (Screen.Cursor.Row == kTextRows && Screen.Cursor.Col == kPendingWrapColumn) {
          for (Pos& p : typed_at) --p.Row;
        }
        WriteChar(Screen, static_cast<std::uint8_t>(key[0]));
        // Read after the write, when any wrap has been done and the cursor stands just past the
        // character.
        typed_at.push_back(Pos{Screen.Cursor.Row, Screen.Cursor.Col - 1});
        break;
      }
      case EditResult::Removed: {
        const Pos p = typed_at.back();
        typed_at.pop_back();
        // A character scrolled off has no cell to blank, and the cursor is then held on row 1.
        if (p.Row >= 1) Screen.At(p) = Cell{' ', Screen.Current};
        Screen.Cursor = Pos{std::max(p.Row, 1), p.Col};
        break;
      }
      case EditResult::Done:
        return editor.Text;
      case EditResult::Break:
        PrintText("*Break*", Ending::StayOnLine);
        // No line end is printed here, because ShowEndReport starts with one; unwinding also hides
        // the cursor.
        throw ProgramEnd(ProgramEnd::Why::Break, "");
      case EditResult::Refused:
        Device.Beep();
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
    // `keep_on_line` matters only for an accepted line: a refused one is followed by a line end in
    // either case.
    if (!keep_on_line) MakeLineEnd(Screen);
    LineSplit split = SplitLineItems(line, kinds);
    if (split.Verdict == LineVerdict::Accepted) return std::move(split.Items);
    MakeLineEnd(Screen);
    if (split.Verdict == LineVerdict::Overflow) PrintText("Overflow", Ending::LineEnd);
    PrintText("Redo from start", Ending::LineEnd);
  }
}

void Console::PrinterFormFeed() { Device.PrinterSend("\x0c\r\n"); }

}  // namespace velmora
