/*
 * Translates in both directions between PC bytes, Unicode code points and UTF-8 text. Going out, a
 * byte becomes a code point through the two glyph tables or plain ASCII, and AppendUtf8 encodes
 * it. Coming in, DecodeUtf8 takes one character off the front of the bytes, and a sorted reverse
 * table finds its PC byte. That table is built from the forward mapping, so a changed glyph
 * changes both directions at once.
 */
#include "console/pc_charset.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora {
namespace {

// Glyphs of bytes 0-31, then 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Indexed by byte minus 127: byte 219 is entry 92, the full block 0x2588.
constexpr std::array<char32_t, 129> kHighGlyphs = {
    0x2302,  // 127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 255>;

// Every glyph but byte 0's blank (which is the space's), sorted for lookup.
Reverse BuildReverse() {
  Reverse table{};
  for (int pc = 1; pc < 256; ++pc) {
    table[pc - 1] = {PcCharToUnicode(static_cast<std::uint8_t>(pc)), static_cast<std::uint8_t>(pc)};
  }
  // Pairs sort by code point first and byte second, which is the order the binary search in
  // UnicodeToPcChar depends on.
  std::sort(table.begin(), table.end());
  return table;
}

}  // namespace

char32_t PcCharToUnicode(std::uint8_t pc) {
  if (pc < kLowGlyphs.size()) return kLowGlyphs[pc];
  if (pc < 127) return pc;
  return kHighGlyphs[pc - 127];
}

std::optional<std::uint8_t> UnicodeToPcChar(char32_t code_point) {
  // Built on the first call and kept for the later ones.
  static const Reverse reverse = BuildReverse();
  // Paired with 0, the lowest byte, the key sorts before every entry of the same code point, so
  // the search lands on that entry if there is one.
  auto it = std::lower_bound(reverse.begin(), reverse.end(), std::pair<char32_t, std::uint8_t>{code_point, 0});
  if (it == reverse.end() || it->first != code_point) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t cp) {
  auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x2588 becomes E2 96 88.
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

std::string PcTextToUtf8(std::string_view pc_text) {
  std::string out;
  // A lower bound only, since a glyph takes one to three bytes in UTF-8.
  out.reserve(pc_text.size());
  for (char c : pc_text) AppendUtf8(out, PcCharToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

Utf8Char DecodeUtf8(std::string_view bytes) {
  using Status = Utf8Char::Status;
  // Empty input makes at() throw std::out_of_range, so callers test for it first, as
  // PcTextFromUtf8 does.
  const auto lead = static_cast<unsigned char>(bytes.at(0));
  if (lead < 0x80) return {Status::Complete, 1, lead};
  std::size_t length = 0;
  // Leads 0x80-0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and
  // 0xF5 and up lie past U+10FFFF; they all leave the length at 0.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0) return {Status::Invalid, 1, 0};
  std::size_t have = 1;
  while (have < length && have < bytes.size() && (static_cast<unsigned char>(bytes[have]) & 0xC0) == 0x80) ++have;
  // A byte that breaks the sequence makes it Invalid, and running out of bytes makes it
  // Incomplete. The length leaves out the breaking byte, which may begin a character itself: E2 41
  // gives Invalid with length 1.
  if (have < length) return {have < bytes.size() ? Status::Invalid : Status::Incomplete, have, 0};
  // The shift leaves just the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  // The lead byte alone does not rule out all bad forms: E0 9F BF decodes to 0x7FF, which is below
  // the 0x800 that three bytes must reach.
  const bool character = code >= kLeastOfLength[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  return {character ? Status::Complete : Status::Invalid, length, character ? code : 0};
}

std::optional<std::string> PcTextFromUtf8(std::string_view utf8) {
  std::string pc;
  while (!utf8.empty()) {
    const Utf8Char next = DecodeUtf8(utf8);
    // Incomplete fails here too, because the whole text is at hand and no further bytes will come.
    if (next.Outcome != Utf8Char::Status::Complete) return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToPcChar(next.CodePoint);
    if (!byte) return std::nullopt;
    pc += static_cast<char>(*byte);
    utf8.remove_prefix(next.Length);
  }
  return pc;
}

}  // namespace velmora
