/*
 * Fills a TerminalCodes from the loaded terminal description, looking capabilities up by their
 * terminfo names. Fixed codes are expanded once through tputs and kept as text; codes that take
 * numbers become functions that expand at each call. Both go through one static byte buffer, so
 * two expansions must not overlap. The library has to have set up the terminal before anything
 * here is called.
 */
#include "terminal/terminfo_codes.h"

#include <curses.h>
#include <term.h>
#include <termios.h>

#include <utility>

namespace velmora {
namespace {

// tputs hands its bytes to a plain function with no argument for a target, hence the static
// string.
std::string& PaddedBytes() {
  static std::string bytes;
  return bytes;
}

int AddPaddedByte(int c) {
  PaddedBytes().push_back(static_cast<char>(c));
  return c;
}

// tigetstr answers null for an absent capability and -1 for a name that is no string capability;
// both become null here, as does an empty string.
const char* Found(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<char*>(-1) || *value == '\0' ? nullptr : value;
}

std::string Plain(const char* name) {
  const char* value = Found(name);
  return value ? Padded(value) : std::string();
}

// The function owns a copy of the code. An absent capability gives an empty function, to be tested
// before a call.
std::function<std::string(int)> WithNumber(const char* name) {
  const char* value = Found(name);
  if (!value) return {};
  return [code = std::string(value)](int number) { return Padded(tiparm(code.c_str(), number)); };
}

}  // namespace

std::string Padded(const char* capability) {
  PaddedBytes().clear();
  tputs(capability, 1, AddPaddedByte);
  return std::exchange(PaddedBytes(), {});
}

TerminalCodes ReadTerminalCodes(int fd) {
  termios settings{};
  // If the settings cannot be read, every translation is assumed, so the doubtful one-byte moves
  // are dropped.
  const bool read = tcgetattr(fd, &settings) == 0;
  const bool processed = !read || (settings.c_oflag & OPOST) != 0;
  const bool newline_becomes_return = processed && (!read || (settings.c_oflag & ONLCR) != 0);
  const bool return_becomes_newline = processed && (!read || (settings.c_oflag & OCRNL) != 0);
  const bool tabs_become_blanks = processed && (!read || (settings.c_oflag & TABDLY) == TAB3);

  TerminalCodes codes;
  const std::string address = Found("cup") ? Found("cup") : "";
  codes.Address = [address](int row, int col) { return Padded(tiparm(address.c_str(), row, col)); };
  codes.ColumnAddress = WithNumber("hpa");
  codes.RowAddress = WithNumber("vpa");
  codes.Right = WithNumber("cuf");
  codes.Left = WithNumber("cub");
  codes.Down = WithNumber("cud");
  codes.Up = WithNumber("cuu");
  codes.Home = Plain("home");
  codes.Return = Plain("cr");
  if (codes.Return == "\r" && return_becomes_newline) codes.Return.clear();
  codes.LineDown = Plain("cud1");
  if (codes.LineDown == "\n" && newline_becomes_return) codes.LineDown.clear();
  codes.CharRight = Plain("cuf1");
  codes.CharLeft = Plain("cub1");
  codes.LineUp = Plain("cuu1");
  codes.Tab = Plain("ht");
  // An absent number comes back negative and is stored as 0.
  codes.TabWidth = tigetnum("it") > 0 ? tigetnum("it") : 0;
  if (codes.Tab == "\t" && tabs_become_blanks) codes.Tab.clear();
  codes.EraseLineEnd = Plain("el");
  codes.ClearScreen = Plain("clear");
  codes.InsertChar = Plain("ich1");
  if (codes.InsertChar.empty() && Found("ich")) codes.InsertChar = Padded(tiparm(Found("ich"), 1));
  codes.AutoMargin = tigetflag("am") > 0;
  codes.LateWrap = tigetflag("xenl") > 0;
  codes.MovesInColour = tigetflag("msgr") > 0;
  codes.Foreground = WithNumber("setaf");
  codes.Background = WithNumber("setab");
  codes.Reset = Plain("sgr0");
  codes.DefaultColours = Plain("op");
  codes.Bold = Plain("bold");
  codes.Reverse = Plain("rev");
  return codes;
}

}  // namespace velmora
