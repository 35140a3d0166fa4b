// A key as the PC keyboard delivers it: a text of one character, or of two
// for a key without a character (a NUL, then the key's scan code). The empty
// text means that no key is waiting.
#pragma once

#include <string>

namespace velmora {

using Key = std::string;

namespace keys {
inline const Key Enter = "\r";
inline const Key Backspace = "\b";
inline const Key Tab = "\t";
inline const Key Escape = "\x1b";
inline const Key CtrlC = "\x03";
inline Key Extended(unsigned char scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }
inline const Key F1 = Extended(59);
inline const Key F10 = Extended(68);
inline const Key F11 = Extended(133);
inline const Key F12 = Extended(134);
inline const Key Home = Extended(71);
inline const Key Up = Extended(72);
inline const Key PageUp = Extended(73);
inline const Key Left = Extended(75);
inline const Key Right = Extended(77);
inline const Key End = Extended(79);
inline const Key Down = Extended(80);
inline const Key PageDown = Extended(81);
inline const Key Insert = Extended(82);
inline const Key Delete = Extended(83);
}  // namespace keys

}  // namespace velmora
