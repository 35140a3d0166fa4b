// The console: the program's whole dialogue with its user. It holds the
// screen model and the keyboard buffer, prints texts and numbers by the PC
// rules, reads keys and typed lines, and shows the screen on the device
// whenever it waits for the user.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "console/file_items.h"
#include "console/key.h"
#include "console/line_items.h"
#include "console/screen.h"

namespace velmora {

inline const std::string kBlankLine(kColumns, ' ');

struct Console {
  explicit Console(velmora::Device& device) : Device(device) {}

  velmora::Device& Device;
  velmora::Screen Screen;
  std::deque<Key> Keyboard;  // keys typed ahead, oldest first
  Key LastKey;

  void ClearScreen();
  // Rows 1-25, columns 1-80; anything else is "Illegal function call".
  // Values held as floating point round to nearest, ties to even.
  void MoveCursor(double row, double col);
  void SetColours(int fg, int bg);
  void SetBackground(int bg);

  void PrintText(std::string_view text, Ending ending);
  // The text from that position on.
  void PrintAt(int row, int col, std::string_view text, Ending ending);
  // The row blank in the current colours; the cursor stays after its end.
  void ClearRow(int row);
  // The plain number form and its trailing blank, moved to the next row
  // first when it does not fit on this one.
  void PrintNumber(float value, Ending ending);
  void PrintField(std::string_view field, float value);

  Key PollKey();
  void WaitAnyKey();
  void WaitYesNo();
  void PauseForKey(int seconds);

  // "? ", the typed line, and the items it holds; refused lines are typed
  // again. Ctrl-C ends the program with "*Break*".
  std::vector<LineItem> ReadLineItems(const std::vector<ItemKind>& kinds, bool keep_on_line);

  void PrinterFormFeed();

  // Shows the screen model on the device; done before every wait.
  void Show() { Device.Show(Screen); }

 private:
  void Apply(Ending ending);
  std::string ReadLine();
  // Shows the screen, waits for a key and takes it out of the buffer.
  Key NextKey();
};

// The report that ends the program: the message with its module and
// address, "Hit any key to return to system" and a key. `*Break*` has no
// message line.
void ShowEndReport(Console& console, const struct ProgramEnd& end);

}  // namespace velmora
