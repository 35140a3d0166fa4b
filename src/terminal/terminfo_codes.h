// The terminal's codes from its description in the terminal database, as
// the terminal library has loaded it. With ncurses_device.cpp, the only
// file that knows of the terminal library.
#pragma once

#include <string>

#include "terminal/terminal_codes.h"

namespace velmora {

// The codes of the terminal the library has set up, on `fd`. Its output
// settings, as the library has left them, say which one-byte moves reach
// the terminal as they are: a line feed that becomes CR LF is no move down,
// a tab that becomes blanks no move at all.
TerminalCodes ReadTerminalCodes(int fd);

// A capability string as the terminal is to get it: through the library's
// padding, which turns a delay such as vt100's "$<5>" into what this
// terminal needs (nothing, where it has flow control), never into text.
std::string Padded(const char* capability);

}  // namespace velmora
