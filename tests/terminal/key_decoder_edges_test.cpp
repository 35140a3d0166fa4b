// The key decoder where its inputs run out: a value that names no key,
// sequences that reach it in pieces, and sequences that never end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace velmora {
namespace {

InputEvent Press(Key key) { return {InputEvent::Kind::Press, std::move(key)}; }
const InputEvent kScreenPrint{InputEvent::Kind::ScreenPrint, {}};

// A decoder that knows a few sequences of the terminal's own: one whose
// second byte is neither "[" nor "O" (a terminal's Print key, say), a
// vt52 cursor key, and a longer one in the common form.
KeyDecoder TerminalDecoder() {
  KeyDecoder decoder;
  decoder.AddSequence("\x1bXY", kScreenPrint);
  decoder.AddSequence("\x1b" "A", Press(keys::Up));
  decoder.AddSequence("\x1b[25~", Press(keys::F12));
  return decoder;
}

// The events for `bytes` fed in the pieces that end at `cuts`, with no
// pause between them, and then nothing more.
std::vector<InputEvent> DecodeInPieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
  KeyDecoder decoder = TerminalDecoder();
  std::size_t from = 0;
  std::vector<InputEvent> events;
  for (std::size_t cut : cuts) {
    decoder.Feed(std::string_view(bytes).substr(from, cut - from));
    from = cut;
  }
  decoder.Feed(std::string_view(bytes).substr(from));
  decoder.Flush();
  return decoder.TakeEvents();
}

// A sequence split between two reads decodes as if it had come in one: the
// decoder holds what could still grow into a sequence it knows, whatever
// its second byte, and decides as soon as the bytes do. Only a pause (the
// caller's Flush) makes an Escape of what is held. Escape and a key typed
// after it stay two keys (the program has no use for Alt) however they
// come.
TEST(KeyDecoderEdges, ASplitSequenceDecodesAsAWholeOne) {
  struct Case {
    const char* What;
    std::string Bytes;
    std::vector<InputEvent> Events;
  };
  const Case cases[] = {
      {"the terminal's own, second byte X", "\x1bXY", {kScreenPrint}},
      {"the terminal's own, vt52 Up", "\x1b" "A" "b", {Press(keys::Up), Press("b")}},
      {"the terminal's own, common form", "\x1b[25~", {Press(keys::F12)}},
      {"a common sequence", "\x1b[1;5D", {Press(keys::Extended(115))}},
      {"application mode", "\x1bOP", {Press(keys::F1)}},
      {"Linux console F1", "\x1b[[A", {Press(keys::F1)}},
      {"Escape and a letter", "\x1bx", {Press(keys::Escape), Press("x")}},
      {"Escape, X and a letter", "\x1bXq", {Press(keys::Escape), Press("X"), Press("q")}},
      {"Escape and a PC letter", "\x1b\xC3\xA9", {Press(keys::Escape), Press("\x82")}},
      {"two sequences", "\x1bXY\x1b[A", {kScreenPrint, Press(keys::Up)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeInPieces(c.Bytes, {}), c.Events) << c.What;
    for (std::size_t cut = 1; cut < c.Bytes.size(); ++cut) {
      EXPECT_EQ(DecodeInPieces(c.Bytes, {cut}), c.Events) << c.What << ", cut after byte " << cut;
    }
    std::vector<std::size_t> every_byte;
    for (std::size_t cut = 1; cut < c.Bytes.size(); ++cut) every_byte.push_back(cut);
    EXPECT_EQ(DecodeInPieces(c.Bytes, every_byte), c.Events) << c.What << ", a byte a read";
  }

  KeyDecoder decoder = TerminalDecoder();
  decoder.Feed("\x1bX");
  EXPECT_TRUE(decoder.TakeEvents().empty());
  EXPECT_TRUE(decoder.HasPartial());
  decoder.Flush();  // the rest never came: an Escape and an X
  EXPECT_EQ(decoder.TakeEvents(), (std::vector<InputEvent>{Press(keys::Escape), Press("X")}));
}

// A control sequence that goes on past any key's length is not held for
// an end that may never come: its bytes are keys as they stand.
TEST(KeyDecoderEdges, AnEndlessSequenceIsNotHeld) {
  KeyDecoder decoder;
  const std::string digits(KeyDecoder::kLongestControlSequence, '1');
  decoder.Feed("\x1b[" + digits);
  EXPECT_LE(decoder.HeldBytes(), decoder.LongestHeld());
  std::vector<InputEvent> events = decoder.TakeEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], Press(keys::Escape));
  EXPECT_EQ(events[1], Press("["));

  KeyDecoder longer;
  longer.AddSequence("\x1b[" + std::string(40, '2') + "~", kScreenPrint);
  EXPECT_EQ(longer.LongestHeld(), 43u);
  longer.Feed("\x1b[" + std::string(40, '2'));
  EXPECT_TRUE(longer.TakeEvents().empty());
  longer.Feed("~");
  EXPECT_EQ(longer.TakeEvents(), std::vector<InputEvent>{kScreenPrint});
}

TEST(KeyDecoderEdges, AValueThatNamesNoKeyGivesNoKey) {
  const auto past_the_last = static_cast<NamedKey>(static_cast<int>(NamedKey::BackTab) + 1);
  EXPECT_EQ(PcKeyFor(past_the_last), Key{});
  EXPECT_EQ(PcKeyFor(static_cast<NamedKey>(-1), kCtrl), Key{});
  EXPECT_EQ(PcKeyFor(NamedKey::BackTab), keys::Extended(15));
}

}  // namespace
}  // namespace velmora
