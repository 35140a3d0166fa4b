// The item syntax of numbers and NumberValue against a reference built on
// the C library's correctly rounded strtof: the number's characters are
// gathered by the syntax's own rules, blanks inside dropped, and the value
// of that plain text must be the value read.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/number_read.h"
#include "fuzz_support.h"

namespace {

using velmora::fuzz::Require;
using velmora::fuzz::Shown;

bool LeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
// A carriage return counts as a blank inside a number but not in front of one, where it leaves
// nothing to read.
bool InnerBlank(char c) { return LeadingBlank(c) || c == '\r'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

struct Reference {
  // The defaults, zero without overflow, are the answer for text that holds no number.
  double Value = 0;
  bool Overflow = false;
};

// The text from `pos` with the blanks that a number ignores taken out.
std::string WithoutInnerBlanks(const std::string& text, std::size_t pos) {
  // Blanks go from the whole rest of the text, so "1 2" is read as 12.
  std::string out;
  for (; pos < text.size(); ++pos) {
    if (!InnerBlank(text[pos])) out += text[pos];
  }
  return out;
}

Reference FromStrtof(const std::string& plain) {
  const float value = std::strtof(plain.c_str(), nullptr);
  // Only overflow gives infinity here; a value too small for a float stays an ordinary result near
  // or at zero.
  if (std::isinf(value)) return {0, true};
  return {value, false};
}

// Gathers a sign, digits and at most one point, then an optional exponent; a second point ends the
// number, so "1.2.3" gives 1.2.
Reference Decimal(const std::string& s) {
  std::size_t i = 0;
  std::string mantissa;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) mantissa += s[i++];
  bool digits = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (Digit(s[i])) {
      digits = true;
      mantissa += s[i];
    } else if (s[i] == '.' && !point) {
      point = true;
      mantissa += '.';
    } else {
      break;
    }
  }
  long long exponent = 0;
  if (i < s.size() && (Upper(s[i]) == 'E' || Upper(s[i]) == 'D')) {
    ++i;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
      negative = true;
      ++i;
    } else if (i < s.size() && s[i] == '+') {
      ++i;
    }
    // The cap keeps a long run of exponent digits from overflowing the integer.
    for (; i < s.size() && Digit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 1000000LL);
    if (negative) exponent = -exponent;
  }
  if (!digits) return {};
  // strtof does not know "D" as an exponent mark, so the exponent is always written anew with "e":
  // "12D3" becomes "12e3".
  return FromStrtof(mantissa + "e" + std::to_string(exponent));
}

int BaseDigit(char c, int base) {
  const char u = Upper(c);
  // 99 lies above either base, so the one comparison below refuses both other characters and
  // digits too large, such as 8 in octal.
  int d = Digit(u) ? u - '0' : (u >= 'A' && u <= 'F' ? u - 'A' + 10 : 99);
  return d < base ? d : -1;
}

// strtof reads hexadecimal but not octal, so both go through bits regrouped in fours: "&17" gives
// 001111, then 1111, then "0xfp0", which is 15.
Reference Based(const std::string& s) {
  std::size_t i = 1;  // "&"
  int base = 8;
  if (i < s.size() && Upper(s[i]) == 'H') {
    base = 16;
    ++i;
  } else if (i < s.size() && Upper(s[i]) == 'O') {
    ++i;
  }
  std::string bits;
  for (; i < s.size() && BaseDigit(s[i], base) >= 0; ++i) {
    const int d = BaseDigit(s[i], base);
    const int width = base == 16 ? 4 : 3;
    for (int b = width - 1; b >= 0; --b) bits += ((d >> b) & 1) ? '1' : '0';
  }
  bits.erase(0, bits.find('1') == std::string::npos ? bits.size() : bits.find('1'));
  if (bits.empty()) return {};
  // The outer remainder adds nothing when the length is already a multiple of four; five bits get
  // three zeros.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex = "0x";
  for (std::size_t b = 0; b < bits.size(); b += 4) hex += "0123456789abcdef"[std::stoi(bits.substr(b, 4), nullptr, 2)];
  return FromStrtof(hex + "p0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const velmora::NumberScan scan = velmora::ScanNumber(text);
  Require(scan.End <= text.size(), "scan ends past the text " + Shown(text));

  std::size_t pos = 0;
  while (pos < text.size() && LeadingBlank(text[pos])) ++pos;
  Reference want;
  if (pos < text.size() && text[pos] != '\r') {
    const std::string plain = WithoutInnerBlanks(text, pos);
    // The character at pos is no blank, so it also stands first in plain, and Based can skip the
    // "&" unchecked.
    want = text[pos] == '&' ? Based(plain) : Decimal(plain);
  }
  Require(scan.Overflow == want.Overflow, "overflow differs for " + Shown(text));
  if (!want.Overflow) {
    Require(static_cast<float>(scan.Value) == static_cast<float>(want.Value),
            "value differs for " + Shown(text));
  }
  // This must hold even where the scan reported overflow.
  const float value = velmora::NumberValue(text);
  Require(std::isfinite(value), "NumberValue not finite for " + Shown(text));
  // What follows the number is not read: the scan's end starts no number.
  if (scan.End < text.size()) {
    Require(velmora::ScanNumber(text.substr(0, scan.End)).Value == scan.Value,
            "the characters after the end changed the value of " + Shown(text));
  }
  return 0;
}
