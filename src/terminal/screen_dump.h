// The screen as text for a terminal that the terminal library has let go
// of: the program's last screen stays in the terminal after it ends, with
// the shell prompt below it, as the PC left its screen when a program ended.
#pragma once

#include <array>
#include <string>

#include "console/screen.h"

namespace velmora {

// The character each PC byte is shown as on this terminal.
using GlyphTable = std::array<char32_t, 256>;
// The PC glyphs, with `fallback` for those the terminal cannot show in one
// column (`shows_in_one_column` says which it can).
GlyphTable MakeGlyphTable(bool (*shows_in_one_column)(char32_t), char32_t fallback);

// Rows 1 to the last one that holds a character (at most `rows`), each
// ended with a line feed, its blanks at the end left off, in UTF-8 and
// nothing else: plain text in the terminal's own colours, which a light
// background and a dark one show alike.
std::string ScreenDump(const Screen& screen, int rows, const GlyphTable& glyphs);

// Whether the terminal still shows the last screen once the program has
// let it go: it has no second screen to leave (its description has no
// "smcup"), or it is GNU screen (STY set, and no tmux inside it, TMUX
// unset), which takes the switch to a second screen and by default ignores
// it. Then the screen stays as it is; otherwise it is written out again.
bool KeepsLastScreen(bool has_alternate_screen, const char* sty, const char* tmux);

// The number of the last row (from 1) that holds anything but black blanks
// among the first `rows`, or 0: the last row that a terminal still showing
// the screen shows something on.
int LastUsedRow(const Screen& screen, int rows);

}  // namespace velmora
