/*
 * Feeds a KeyDecoder the bytes terminals send and compares the events that come out. Decode takes
 * a new decoder for each input and flushes it, while the tests of split and added sequences keep
 * one decoder over several Feed calls and look at its events and HasPartial in between. The last
 * test needs no decoder: it holds the table kKeyCapabilities against scan codes written out here.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace velmora {
namespace {

// A character key is its PC byte, not its UTF-8: the bytes C3 A9 are expected as the single byte
// 82.
InputEvent Press(Key key) { return {InputEvent::Kind::Press, std::move(key)}; }
// This event and kRefused name no key, so their Key stays empty and the kind alone tells them
// apart.
const InputEvent kScreenPrint{InputEvent::Kind::ScreenPrint, {}};
const InputEvent kRefused{InputEvent::Kind::Refused, {}};

std::vector<InputEvent> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  // Plays the pause after the last byte. Without it a lone Escape would stay held, since it could
  // still begin a sequence, and no event would come.
  decoder.Flush();
  return decoder.TakeEvents();
}

struct Case {
  const char* What;
  // A std::string, so that it can hold a zero byte: Ctrl-@ is built with a length, because a plain
  // literal would end at the zero.
  std::string Bytes;
  std::vector<InputEvent> Events;
};

TEST(KeyDecoder, DecodesWhatTerminalsSend) {
  // A literal is split where a hex digit follows a hex escape, as in "\x1b" "7", or the escape
  // would take in the 7 as well. The number after a semicolon is one plus the modifiers: in
  // "\x1b[1;5D" the 5 is one plus 4 for Ctrl, which makes Left the extended code 115, and in
  // "\x1b[24;3~" the 3 is one plus 2 for Alt. Bad UTF-8 must not swallow the good byte after it:
  // "\xE2\x95z" gives one refusal and then z.
  const Case cases[] = {
      {"letters and digits", "a1", {Press("a"), Press("1")}},
      {"Enter", "\r", {Press(keys::Enter)}},
      {"Ctrl-J", "\n", {Press("\n")}},
      {"Backspace as DEL", "\x7f", {Press(keys::Backspace)}},
      {"Backspace as BS", "\x08", {Press(keys::Backspace)}},
      {"Tab", "\t", {Press(keys::Tab)}},
      {"Ctrl-C", "\x03", {Press(keys::CtrlC)}},
      {"Ctrl-S and Ctrl-Q", "\x13\x11", {Press("\x13"), Press("\x11")}},
      {"Ctrl-@", std::string(1, '\0'), {Press(keys::Extended(3))}},
      {"Ctrl-P is the screen print", "\x10", {kScreenPrint}},
      {"a PC letter in UTF-8", "\xC3\xA9", {Press("\x82")}},
      {"a box corner in UTF-8", "\xE2\x95\x94", {Press("\xC9")}},
      {"a smiling face is byte 1", "\xE2\x98\xBA", {Press("\x01")}},
      {"the euro is not in the PC set", "\xE2\x82\xAC", {kRefused}},
      {"an emoji is not in the PC set", "\xF0\x9F\x98\x80x", {kRefused, Press("x")}},
      {"a stray continuation byte", "\x80y", {kRefused, Press("y")}},
      {"an overlong letter", "\xC1\x81", {kRefused, kRefused}},
      {"a cut sequence", "\xE2\x95z", {kRefused, Press("z")}},
      {"up, normal mode", "\x1b[A", {Press(keys::Up)}},
      {"up, application mode", "\x1bOA", {Press(keys::Up)}},
      {"down right left", "\x1b[B\x1b[C\x1b[D", {Press(keys::Down), Press(keys::Right), Press(keys::Left)}},
      {"home and end, xterm", "\x1b[H\x1bOF", {Press(keys::Home), Press(keys::End)}},
      {"home and end, VT220", "\x1b[1~\x1b[4~", {Press(keys::Home), Press(keys::End)}},
      {"home and end, rxvt", "\x1b[7~\x1b[8~", {Press(keys::Home), Press(keys::End)}},
      {"insert delete", "\x1b[2~\x1b[3~", {Press(keys::Insert), Press(keys::Delete)}},
      {"page up and down", "\x1b[5~\x1b[6~", {Press(keys::PageUp), Press(keys::PageDown)}},
      {"F1 xterm", "\x1bOP", {Press(keys::F1)}},
      {"F1 rxvt", "\x1b[11~", {Press(keys::F1)}},
      {"F1 Linux console", "\x1b[[A", {Press(keys::F1)}},
      {"F5 Linux console", "\x1b[[E", {Press(keys::Extended(63))}},
      {"F10 F11 F12", "\x1b[21~\x1b[23~\x1b[24~", {Press(keys::F10), Press(keys::F11), Press(keys::F12)}},
      {"Shift-F1", "\x1b[1;2P", {Press(keys::Extended(84))}},
      {"Ctrl-F5", "\x1b[15;5~", {Press(keys::Extended(98))}},
      {"Alt-F12", "\x1b[24;3~", {Press(keys::Extended(140))}},
      {"Ctrl-Left", "\x1b[1;5D", {Press(keys::Extended(115))}},
      {"Shift-Up is Up", "\x1b[1;2A", {Press(keys::Up)}},
      {"Ctrl-Delete, rxvt", "\x1b[3^", {Press(keys::Extended(147))}},
      {"Shift-Tab", "\x1b[Z", {Press(keys::Extended(15))}},
      {"Escape and a key typed ahead", "\x1bx", {Press(keys::Escape), Press("x")}},
      {"Escape and a digit typed ahead", "\x1b" "7", {Press(keys::Escape), Press("7")}},
      {"a lone Escape", "\x1b", {Press(keys::Escape)}},
      {"two Escapes", "\x1b\x1b", {Press(keys::Escape), Press(keys::Escape)}},
      {"Escape then a PC letter", "\x1b\xC3\xA9", {Press(keys::Escape), Press("\x82")}},
      {"Escape then Up", "\x1b\x1b[A", {Press(keys::Escape), Press(keys::Up)}},
      {"a report is no key", "\x1b[?1;2c" "a", {Press("a")}},
      {"an unknown key is dropped", "\x1b[99~" "b", {Press("b")}},
      {"an unfinished sequence", "\x1b[1;", {Press(keys::Escape), Press("["), Press("1"), Press(";")}},
      {"Escape and O", "\x1bO", {Press(keys::Escape), Press("O")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.Bytes), c.Events) << c.What;
  }
}

TEST(KeyDecoder, HoldsWhatMoreBytesCouldComplete) {
  KeyDecoder decoder;
  decoder.Feed("a\x1b");
  // The a is decided at once, and only the Escape after it is held.
  EXPECT_EQ(decoder.TakeEvents(), std::vector<InputEvent>{Press("a")});
  EXPECT_TRUE(decoder.HasPartial());
  // Held bytes join those that come later: the Escape, "[1" and "5~" make "\x1b[15~", which is F5,
  // extended code 63. After "[1" no event may come yet.
  decoder.Feed("[1");
  EXPECT_TRUE(decoder.TakeEvents().empty());
  decoder.Feed("5~");
  EXPECT_EQ(decoder.TakeEvents(), std::vector<InputEvent>{Press(keys::Extended(63))});
  EXPECT_FALSE(decoder.HasPartial());

  decoder.Feed("\xE2\x95");  // a character split between two reads
  EXPECT_TRUE(decoder.HasPartial());
  // The three bytes E2 95 97 are U+2557, a box corner, which is BB in the PC set.
  decoder.Feed("\x97");
  EXPECT_EQ(decoder.TakeEvents(), std::vector<InputEvent>{Press("\xBB")});
}

TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1b[25~", {InputEvent::Kind::ScreenPrint, {}});  // a Print key
  decoder.AddSequence("\x1b[G", {InputEvent::Kind::Press, keys::Extended(76)});
  decoder.AddSequence("\x7f", {InputEvent::Kind::Press, "x"});  // single bytes keep their meaning
  decoder.Feed("\x1b[25~\x1b[G\x7f");
  // No Flush is needed, as each sequence is complete with its last byte. The "x" added for \x7f
  // does not come out: the byte is still Backspace.
  EXPECT_EQ(decoder.TakeEvents(),
            (std::vector<InputEvent>{kScreenPrint, Press(keys::Extended(76)), Press(keys::Backspace)}));
  decoder.Feed("\x1b[2");  // could still become the Print key
  EXPECT_TRUE(decoder.HasPartial());
}

// The terminal description's key names against the PC's scan codes for
// the same keys, as the PC's keyboard documents them.
TEST(KeyDecoder, EveryNamedCapabilityGivesThePcKeyOfItsName) {
  // The function keys are not one run of codes: F1 to F10 are 59 to 68, but F11 and F12 are 133
  // and 134.
  const std::map<std::string, unsigned char> pc_scan_code = {
      {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71}, {"kend", 79},
      {"kich1", 82}, {"kdch1", 83}, {"kpp", 73},   {"knp", 81},   {"kf1", 59},   {"kf2", 60},
      {"kf3", 61},   {"kf4", 62},   {"kf5", 63},   {"kf6", 64},   {"kf7", 65},   {"kf8", 66},
      {"kf9", 67},   {"kf10", 68},  {"kf11", 133}, {"kf12", 134}, {"kcbt", 15},
  };
  std::set<std::string> named;
  for (const KeyCapability& capability : kKeyCapabilities) {
    // An ASSERT, because at() in the next check would throw for a name the map does not have.
    ASSERT_TRUE(pc_scan_code.contains(capability.Name)) << capability.Name;
    EXPECT_EQ(PcKeyFor(capability.Key), keys::Extended(pc_scan_code.at(capability.Name))) << capability.Name;
    EXPECT_TRUE(named.insert(capability.Name).second) << capability.Name << " twice";
  }
  // Each name was found in the map and none came twice, so equal sizes mean that the table covers
  // all 23 keys. A capability added to the table needs its scan code added above.
  EXPECT_EQ(named.size(), pc_scan_code.size());
}

}  // namespace
}  // namespace velmora
