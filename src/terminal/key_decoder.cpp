#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/pc_charset.h"

namespace velmora {
namespace {

constexpr char kEsc = '\x1b';
constexpr unsigned char kScreenPrintByte = 0x10;  // Ctrl-P

// PC scan codes of each named key: alone (or with Shift, where the PC
// gives the same), with Shift, with Ctrl, with Alt.
struct ScanCodes {
  NamedKey Key;
  unsigned char Plain, Shift, Ctrl, Alt;
};
constexpr std::array<ScanCodes, 23> kScanCodes = {{
    {NamedKey::Up, 72, 72, 141, 152},      {NamedKey::Down, 80, 80, 145, 160},
    {NamedKey::Left, 75, 75, 115, 155},    {NamedKey::Right, 77, 77, 116, 157},
    {NamedKey::Home, 71, 71, 119, 151},    {NamedKey::End, 79, 79, 117, 159},
    {NamedKey::Insert, 82, 82, 146, 162},  {NamedKey::Delete, 83, 83, 147, 163},
    {NamedKey::PageUp, 73, 73, 132, 153},  {NamedKey::PageDown, 81, 81, 118, 161},
    {NamedKey::F1, 59, 84, 94, 104},       {NamedKey::F2, 60, 85, 95, 105},
    {NamedKey::F3, 61, 86, 96, 106},       {NamedKey::F4, 62, 87, 97, 107},
    {NamedKey::F5, 63, 88, 98, 108},       {NamedKey::F6, 64, 89, 99, 109},
    {NamedKey::F7, 65, 90, 100, 110},      {NamedKey::F8, 66, 91, 101, 111},
    {NamedKey::F9, 67, 92, 102, 112},      {NamedKey::F10, 68, 93, 103, 113},
    {NamedKey::F11, 133, 135, 137, 139},   {NamedKey::F12, 134, 136, 138, 140},
    {NamedKey::BackTab, 15, 15, 15, 15},
}};

// "ESC [ n ~": the number names the key (VT220 and xterm; 7 and 8 are rxvt's).
struct TildeKey {
  int Number;
  NamedKey Key;
};
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, NamedKey::Home},  {2, NamedKey::Insert}, {3, NamedKey::Delete}, {4, NamedKey::End},
    {5, NamedKey::PageUp}, {6, NamedKey::PageDown}, {7, NamedKey::Home}, {8, NamedKey::End},
    {11, NamedKey::F1},   {12, NamedKey::F2},    {13, NamedKey::F3},    {14, NamedKey::F4},
    {15, NamedKey::F5},   {17, NamedKey::F6},    {18, NamedKey::F7},    {19, NamedKey::F8},
    {20, NamedKey::F9},   {21, NamedKey::F10},   {23, NamedKey::F11},   {24, NamedKey::F12},
}};

// "ESC [ x" and "ESC O x": the final letter names the key.
struct LetterKey {
  char Letter;
  NamedKey Key;
};
constexpr std::array<LetterKey, 11> kLetterKeys = {{
    {'A', NamedKey::Up}, {'B', NamedKey::Down}, {'C', NamedKey::Right}, {'D', NamedKey::Left},
    {'H', NamedKey::Home}, {'F', NamedKey::End}, {'P', NamedKey::F1}, {'Q', NamedKey::F2},
    {'R', NamedKey::F3}, {'S', NamedKey::F4}, {'Z', NamedKey::BackTab},
}};

// The Linux console's "ESC [ [ x" for F1-F5.
constexpr std::string_view kLinuxFunctionLetters = "ABCDE";

// rxvt ends a "n ~" sequence with another character to add modifiers.
struct RxvtFinal {
  char Final;
  unsigned Modifiers;
};
constexpr std::array<RxvtFinal, 4> kTildeFinals = {{
    {'~', 0}, {'$', kShift}, {'^', kCtrl}, {'@', kCtrl | kShift},
}};

template <typename Table, typename Match>
auto FindIn(const Table& table, Match match) -> std::optional<decltype(table[0].Key)> {
  auto it = std::find_if(table.begin(), table.end(), match);
  if (it == table.end()) return std::nullopt;
  return it->Key;
}

// The numbers of a sequence's parameters, 0 where one is left out.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9' && numbers.back() < 10000) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    }
  }
  return numbers;
}

unsigned ModifiersOf(const std::vector<int>& params) {
  if (params.size() < 2 || params[1] < 2) return 0;
  return static_cast<unsigned>(params[1] - 1);
}

// A complete "ESC [ params final" sequence as a key; nothing for the ones
// that name no key (reports, mouse, focus), which are dropped.
std::optional<Key> CsiKey(std::string_view params, char final) {
  if (!params.empty() && params[0] >= '<' && params[0] <= '?') return std::nullopt;
  std::vector<int> numbers = Parameters(params);
  for (const RxvtFinal& tilde : kTildeFinals) {
    if (final != tilde.Final) continue;
    auto key = FindIn(kTildeKeys, [&](const TildeKey& t) { return t.Number == numbers[0]; });
    if (!key) return std::nullopt;
    return PcKeyFor(*key, ModifiersOf(numbers) | tilde.Modifiers);
  }
  auto key = FindIn(kLetterKeys, [&](const LetterKey& l) { return l.Letter == final; });
  if (!key) return std::nullopt;
  return PcKeyFor(*key, ModifiersOf(numbers));
}

bool InRange(char c, int low, int high) {
  auto u = static_cast<unsigned char>(c);
  return u >= low && u <= high;
}

// How far the escape sequence at the start of `bytes` goes, and the key it
// names (none for a sequence of no key).
struct Scanned {
  enum class State { Incomplete, NotASequence, Complete };
  State Reached = State::NotASequence;
  std::size_t Length = 0;
  std::optional<velmora::Key> Key;
};
Scanned Incomplete() { return {Scanned::State::Incomplete, 0, std::nullopt}; }
Scanned NotASequence() { return {Scanned::State::NotASequence, 0, std::nullopt}; }
Scanned Complete(std::size_t length, std::optional<Key> key) { return {Scanned::State::Complete, length, key}; }

Scanned ScanLinuxFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return Incomplete();
  std::size_t at = kLinuxFunctionLetters.find(bytes[3]);
  if (at == std::string_view::npos) return Complete(4, std::nullopt);
  auto key = static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + static_cast<int>(at));
  return Complete(4, PcKeyFor(key));
}

// "ESC [" or "ESC O", parameters, intermediates and a final character, all
// within the first kLongestControlSequence bytes: what goes on longer is no
// key, and is not held waiting for an end that may never come.
Scanned ScanControlSequence(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, KeyDecoder::kLongestControlSequence);
  std::size_t i = 2;
  while (i < head.size() && InRange(head[i], 0x30, 0x3F)) ++i;
  bool rxvt_final = i < head.size() && head[i] == '$';
  while (!rxvt_final && i < head.size() && InRange(head[i], 0x20, 0x2F)) ++i;
  if (i == head.size()) return head.size() < KeyDecoder::kLongestControlSequence ? Incomplete() : NotASequence();
  if (!rxvt_final && !InRange(head[i], 0x40, 0x7E)) return NotASequence();
  return Complete(i + 1, CsiKey(head.substr(2, i - 2), head[i]));
}

Scanned ScanSequence(std::string_view bytes) {
  if (bytes.size() < 2) return Incomplete();
  if (bytes[1] == '[' && bytes.size() > 2 && bytes[2] == '[') return ScanLinuxFunctionKey(bytes);
  if (bytes[1] == '[' || bytes[1] == 'O') return ScanControlSequence(bytes);
  return NotASequence();
}

}  // namespace

const std::vector<KeyCapability> kKeyCapabilities = {
    {"kcuu1", NamedKey::Up},   {"kcud1", NamedKey::Down},   {"kcub1", NamedKey::Left},
    {"kcuf1", NamedKey::Right}, {"khome", NamedKey::Home},  {"kend", NamedKey::End},
    {"kich1", NamedKey::Insert}, {"kdch1", NamedKey::Delete}, {"kpp", NamedKey::PageUp},
    {"knp", NamedKey::PageDown}, {"kf1", NamedKey::F1},     {"kf2", NamedKey::F2},
    {"kf3", NamedKey::F3},     {"kf4", NamedKey::F4},       {"kf5", NamedKey::F5},
    {"kf6", NamedKey::F6},     {"kf7", NamedKey::F7},       {"kf8", NamedKey::F8},
    {"kf9", NamedKey::F9},     {"kf10", NamedKey::F10},     {"kf11", NamedKey::F11},
    {"kf12", NamedKey::F12},   {"kcbt", NamedKey::BackTab},
};

Key PcKeyFor(NamedKey key, unsigned modifiers) {
  const auto found = std::find_if(kScanCodes.begin(), kScanCodes.end(),
                                  [key](const ScanCodes& c) { return c.Key == key; });
  if (found == kScanCodes.end()) return {};
  const ScanCodes& codes = *found;
  if (modifiers & kCtrl) return keys::Extended(codes.Ctrl);
  if (modifiers & kAlt) return keys::Extended(codes.Alt);
  if (modifiers & kShift) return keys::Extended(codes.Shift);
  return keys::Extended(codes.Plain);
}

void KeyDecoder::AddSequence(std::string bytes, InputEvent event) {
  if (bytes.size() < 2 || bytes[0] != kEsc) return;  // single bytes are decoded by their value
  LongestHeld_ = std::max(LongestHeld_, bytes.size());
  Sequences_.push_back({std::move(bytes), std::move(event)});
}

void KeyDecoder::Feed(std::string_view bytes) {
  Pending_.append(bytes);
  Decode(false);
}

void KeyDecoder::Flush() { Decode(true); }

std::vector<InputEvent> KeyDecoder::TakeEvents() { return std::exchange(Events_, {}); }

// The bytes decoded are dropped once at the end: dropping each key's bytes
// from the front as it is decoded made a long read (a paste) cost the
// square of its length.
void KeyDecoder::Decode(bool final) {
  while (Decoded_ < Pending_.size()) {
    auto lead = static_cast<unsigned char>(Rest()[0]);
    Step step = Step::Done;
    if (lead == static_cast<unsigned char>(kEsc)) {
      step = DecodeEscape(final);
    } else if (lead >= 0x80) {
      step = DecodeCharacter(final);
    } else {
      DecodeControlOrAscii();
    }
    if (step == Step::NeedMore) break;
  }
  Pending_.erase(0, std::exchange(Decoded_, 0));
}

void KeyDecoder::DecodeControlOrAscii() {
  auto c = static_cast<unsigned char>(Rest()[0]);
  Consume(1);
  if (c == kScreenPrintByte) return Emit({InputEvent::Kind::ScreenPrint, {}});
  if (c == 0x7F || c == 0x08) return EmitKey(keys::Backspace);
  if (c == 0x00) return EmitKey(keys::Extended(3));  // Ctrl-@, as the PC gives it
  EmitKey(Key(1, static_cast<char>(c)));
}

KeyDecoder::Step KeyDecoder::DecodeCharacter(bool final) {
  const Utf8Char next = DecodeUtf8(Rest());
  if (next.Outcome == Utf8Char::Status::Incomplete && !final) return Step::NeedMore;
  Consume(next.Length);
  // Not UTF-8, or a character the PC keyboard could not type.
  const std::optional<std::uint8_t> pc =
      next.Outcome == Utf8Char::Status::Complete ? UnicodeToPcChar(next.CodePoint) : std::nullopt;
  if (pc) {
    EmitKey(Key(1, static_cast<char>(*pc)));
  } else {
    Emit({InputEvent::Kind::Refused, {}});
  }
  return Step::Done;
}

KeyDecoder::Step KeyDecoder::DecodeEscape(bool final) {
  const std::string_view rest = Rest();
  bool could_grow = false;
  for (const Sequence& seq : Sequences_) {
    if (rest.starts_with(seq.Bytes)) {
      Consume(seq.Bytes.size());
      Emit(seq.Event);
      return Step::Done;
    }
    if (seq.Bytes.starts_with(rest)) could_grow = true;
  }

  Scanned scanned = ScanSequence(rest);
  bool incomplete = scanned.Reached == Scanned::State::Incomplete;
  if ((incomplete || could_grow) && !final) return Step::NeedMore;
  if (scanned.Reached != Scanned::State::Complete) {
    // An Escape key, and what follows it typed after it. Escape and a key
    // typed ahead together are two keys, not Alt and the key: the program
    // has no use for Alt, and type-ahead must not lose a key.
    Consume(1);
    EmitKey(keys::Escape);
    return Step::Done;
  }
  Consume(scanned.Length);
  if (scanned.Key) EmitKey(*scanned.Key);
  return Step::Done;
}

}  // namespace velmora
