// The PC text character set (code page 437) and its Unicode glyphs. The
// screen model holds PC bytes; the terminal shows them as UTF-8, and a
// character typed in the terminal becomes a key only if the PC set has it.
// Bytes 1-31 and 127 are glyphs here (smiling faces, arrows, the house),
// not control codes: the PC screen shows them so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The glyph the PC shows for a byte. Byte 0 shows as a blank.
char32_t PcCharToUnicode(std::uint8_t pc);
// The PC byte whose glyph this is, or nothing when the PC set lacks it.
std::optional<std::uint8_t> UnicodeToPcChar(char32_t code_point);

void AppendUtf8(std::string& out, char32_t code_point);
// PC bytes as the UTF-8 text of their glyphs.
std::string PcTextToUtf8(std::string_view pc_text);

}  // namespace velmora
