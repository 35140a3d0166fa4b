/*
 * Checks the mapping between the bytes of the PC character set and Unicode in both directions, and
 * the UTF-8 conversions built around it. The printable bytes are compared with the C library's own
 * converter, the control bytes with a few known glyphs. A round trip over bytes 1 to 255 then
 * shows that no two share a glyph.
 */
#include "console/pc_charset.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

namespace velmora {
namespace {

// glibc's converter as an independent oracle for the bytes it maps to
// glyphs; it turns 0-31 and 127 into control codes, which the PC screen
// does not show, so those are checked against known glyphs below.
std::optional<char32_t> Ibm437ByIconv(std::uint8_t byte) {
  // Naming the little-endian form fixes the byte order and keeps iconv from putting a byte order
  // mark before the character.
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[4] = {};
  char* in_p = in;
  char* out_p = reinterpret_cast<char*>(out);
  size_t in_left = 1, out_left = 4;
  size_t r = iconv(cd, &in_p, &in_left, &out_p, &out_left);
  // Closed before the result is tested, so the failing path does not leak the descriptor.
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return std::nullopt;
  // The bytes are joined lowest first, which gives the same code point whatever the byte order of
  // the machine.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(PcCharset, PrintableBytesMatchGlibcIbm437) {
  // The loop below dereferences the converter's result untested, so a missing converter has to end
  // the test here.
  if (!Ibm437ByIconv('A')) GTEST_SKIP() << "glibc has no IBM437 converter here";
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(PcCharToUnicode(byte), *Ibm437ByIconv(byte)) << "byte " << b;
  }
}

TEST(PcCharset, ControlBytesShowTheirPcGlyphs) {
  struct Case { std::uint8_t Pc; char32_t Glyph; };
  for (auto [pc, glyph] : {Case{0, U' '}, Case{1, U'\u263A'}, Case{7, U'\u2022'}, Case{13, U'\u266A'},
                           Case{27, U'\u2190'}, Case{31, U'\u25BC'}, Case{127, U'\u2302'}}) {
    EXPECT_EQ(PcCharToUnicode(pc), glyph) << "byte " << int(pc);
  }
}

TEST(PcCharset, EveryGlyphIsDistinctAndMapsBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shows as a blank, the glyph that byte 32 already has.
  for (int b = 1; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    char32_t glyph = PcCharToUnicode(byte);
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(UnicodeToPcChar(glyph), byte) << "byte " << b;
  }
  EXPECT_EQ(UnicodeToPcChar(U' '), 32) << "the blank is the space, not byte 0";
}

TEST(PcCharset, CharactersOutsideThePcSetAreRefused) {
  // The last two are control codes: byte 27 shows as an arrow, and only that arrow maps back to
  // 27, not code point 27 itself.
  for (char32_t cp : {U'\u20AC', U'\u00E3', U'\u4E2D', U'\U0001F600', U'\0', U'\x1b'}) {
    EXPECT_FALSE(UnicodeToPcChar(cp)) << "U+" << std::hex << unsigned(cp);
  }
}

TEST(PcCharset, Utf8OfPcText) {
  EXPECT_EQ(PcTextToUtf8("A\x82\xC9\x01"), "A\u00E9\u2554\u263A");
  std::string four;
  // No glyph of the PC set needs four bytes in UTF-8, so that length is tried on AppendUtf8
  // directly.
  AppendUtf8(four, U'\U0001F600');
  EXPECT_EQ(four, "\xF0\x9F\x98\x80");
}

TEST(PcCharset, Utf8TextBecomesPcBytes) {
  EXPECT_EQ(PcTextFromUtf8("DRAGON"), "DRAGON");
  EXPECT_EQ(PcTextFromUtf8("CAF\xC3\x89"), "CAF\x90");
  EXPECT_EQ(PcTextFromUtf8("\xE2\x96\x91"), "\xB0");  // a light shade
  for (const char* bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82\xAC", "\xFF"}) {
    EXPECT_EQ(PcTextFromUtf8(bad), std::nullopt);  // broken, overlong, a surrogate, no PC glyph (the euro)
  }
}

}  // namespace
}  // namespace velmora
