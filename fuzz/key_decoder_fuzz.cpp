// The key decoder against whatever a terminal, a paste or a line noise may
// send. The first byte chooses the terminal's own sequences (as a terminal
// description gives them); the second how many reads the rest is cut
// into, and that many bytes more the length of each read; the rest is what
// arrives.
//
// What must hold:
// - Every event is a key of the PC's form (one byte, or NUL and a scan
//   code), a screen print or a refusal; nothing crashes or hangs.
// - At no time are more bytes held than the longest sequence the decoder
//   knows, and after Flush none.
// - The cut into reads changes nothing while no pause falls between them:
//   the decoder holds what more bytes could still complete and decides as
//   soon as the bytes do, so any cut, a byte a read included, gives the
//   events of the whole. Only a pause (the caller's Flush, when the
//   terminal has been quiet for the escape wait) may read held bytes
//   differently, as an Escape and keys instead of a sequence; the events
//   after a pause at each cut are only checked for their form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "fuzz_support.h"
#include "terminal/key_decoder.h"

namespace {

using velmora::InputEvent;
using velmora::KeyDecoder;
using velmora::fuzz::Finding;
using velmora::fuzz::Shown;

InputEvent Press(unsigned char scan_code) { return {InputEvent::Kind::Press, velmora::keys::Extended(scan_code)}; }

// Sequences of a few kinds of terminal description: application-mode
// cursor keys, vt52's ESC and a letter, a Print key whose second byte is
// neither "[" nor "O", and one longer than any control sequence of a key.
KeyDecoder DecoderFor(std::uint8_t selector) {
  KeyDecoder decoder;
  if (selector & 1) {
    decoder.AddSequence("\x1bOA", Press(72));
    decoder.AddSequence("\x1bOH", Press(71));
    decoder.AddSequence("\x1b[2~", Press(82));
  }
  if (selector & 2) {
    decoder.AddSequence("\x1b" "A", Press(72));
    decoder.AddSequence("\x1b" "B", Press(80));
  }
  if (selector & 4) decoder.AddSequence("\x1bXY", {InputEvent::Kind::ScreenPrint, {}});
  if (selector & 8) decoder.AddSequence("\x1b[" + std::string(40, '5') + "~", Press(59));
  return decoder;
}

void RequireForm(const std::vector<InputEvent>& events, const std::string& input) {
  for (const InputEvent& event : events) {
    if (event.Type == InputEvent::Kind::Press) {
      const bool pc_form = event.Key.size() == 1 || (event.Key.size() == 2 && event.Key[0] == '\0');
      if (!pc_form) Finding("a key not of the PC's form " + Shown(event.Key) + " from " + Shown(input));
    } else if (!event.Key.empty()) {
      Finding("a key with a print or a refusal from " + Shown(input));
    }
  }
}

void RequireBounded(const KeyDecoder& decoder, const std::string& input) {
  if (decoder.HeldBytes() > decoder.LongestHeld()) {
    Finding(std::to_string(decoder.HeldBytes()) + " bytes held from " + Shown(input));
  }
}

// The events of `input` fed in `pieces`, a Flush after each read when
// `pause_after_each`, and one at the end.
std::vector<InputEvent> Decode(std::uint8_t selector, const std::string& input,
                               const std::vector<std::string_view>& pieces, bool pause_after_each) {
  KeyDecoder decoder = DecoderFor(selector);
  std::vector<InputEvent> events;
  for (std::string_view piece : pieces) {
    decoder.Feed(piece);
    RequireBounded(decoder, input);
    if (pause_after_each) {
      decoder.Flush();
      if (decoder.HasPartial()) Finding("bytes held after a pause from " + Shown(input));
    }
    for (InputEvent& event : decoder.TakeEvents()) events.push_back(std::move(event));
  }
  decoder.Flush();
  if (decoder.HasPartial()) Finding("bytes held after the end from " + Shown(input));
  for (InputEvent& event : decoder.TakeEvents()) events.push_back(std::move(event));
  RequireForm(events, input);
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t selector = data[0];
  std::size_t cuts = data[1] & 15;
  std::size_t at = 2;
  std::vector<std::size_t> lengths;
  for (; cuts > 0 && at < size; --cuts, ++at) lengths.push_back(1 + data[at]);
  const std::string input(reinterpret_cast<const char*>(data) + at, size - at);

  std::vector<std::string_view> pieces;
  std::string_view rest(input);
  for (std::size_t length : lengths) {
    if (rest.empty()) break;
    pieces.push_back(rest.substr(0, length));
    rest.remove_prefix(pieces.back().size());
  }
  if (!rest.empty()) pieces.push_back(rest);
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < input.size(); ++i) bytes.push_back(std::string_view(input).substr(i, 1));

  const std::vector<InputEvent> whole = Decode(selector, input, {input}, false);
  if (Decode(selector, input, pieces, false) != whole) Finding("a cut into reads changed the keys of " + Shown(input));
  if (Decode(selector, input, bytes, false) != whole) Finding("a byte a read changed the keys of " + Shown(input));
  Decode(selector, input, pieces, true);
  return 0;
}
