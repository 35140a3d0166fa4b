// The screen as text for a terminal that the terminal library has let go
// of: the program's last screen stays in the terminal after it ends, with
// the shell prompt below it, as the PC left its screen when a program ended.
#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "terminal/terminal_colours.h"

namespace velmora {

// The character each PC byte is shown as on this terminal.
using GlyphTable = std::array<char32_t, 256>;
// The PC glyphs, with `fallback` for those the terminal cannot show in one
// column (`shows_in_one_column` says which it can).
GlyphTable MakeGlyphTable(bool (*shows_in_one_column)(char32_t), char32_t fallback);

// Rows 1 to the last one that holds anything but black blanks (at most
// `rows`), each ended with a line feed, its black blanks at the end left
// off, in UTF-8 with the SGR colours of the palette.
std::string ScreenDump(const Screen& screen, int rows, Palette palette, const GlyphTable& glyphs);

// The number of the last row (from 1) that holds anything but black blanks
// among the first `rows`, or 0.
int LastUsedRow(const Screen& screen, int rows);

}  // namespace velmora
