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

// The character at the start of UTF-8 bytes. Overlong forms, surrogates and
// code points past U+10FFFF are no characters.
struct Utf8Char {
  enum class Status {
    Complete,    // CodePoint, in Length bytes
    Incomplete,  // the bytes end inside the character; more may complete it
    Invalid,     // Length bytes (at least one) that belong to no character
  };
  Status Outcome = Status::Invalid;
  std::size_t Length = 1;
  char32_t CodePoint = 0;
};
Utf8Char DecodeUtf8(std::string_view bytes);

// UTF-8 text (a command-line argument, say) in PC bytes; nothing when it
// holds a character the PC set lacks or is no UTF-8.
std::optional<std::string> PcTextFromUtf8(std::string_view utf8);

}  // namespace velmora
