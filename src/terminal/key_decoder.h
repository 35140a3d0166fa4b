// Turns the bytes a terminal sends into PC keys. A character key arrives as
// UTF-8 and becomes its PC byte; one the PC set lacks is refused (the
// keyboard beeps). Keys without a character arrive as escape sequences and
// become a NUL and the PC scan code, modifiers included (Ctrl-Left,
// Shift-F1, Alt-F4). Enter is CR, Backspace is BS whatever the terminal
// sends for it, and Ctrl-P is the system's screen print, never a key.
//
// An Escape key and the start of a sequence look alike, so a lone ESC (or an
// unfinished sequence) is held until more bytes come or the caller says that
// the terminal has gone quiet (Flush).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace velmora {

struct InputEvent {
  enum class Kind { Press, ScreenPrint, Refused };
  Kind Type = Kind::Press;
  velmora::Key Key;  // for Kind::Press
  bool operator==(const InputEvent&) const = default;
};

// The keys without a character that terminals name.
enum class NamedKey {
  Up, Down, Left, Right, Home, End, Insert, Delete, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, BackTab,
};

// Modifiers as terminals number them in a sequence's second parameter,
// less one: 1 Shift, 2 Alt, 4 Ctrl.
enum Modifier : unsigned { kShift = 1, kAlt = 2, kCtrl = 4 };

// The PC key for a named key held with these modifiers; no key (empty) for
// a value that names none.
Key PcKeyFor(NamedKey key, unsigned modifiers = 0);

// Terminal description capabilities that name keys, for a device that reads
// the terminal's own sequences from its description.
struct KeyCapability {
  const char* Name;
  NamedKey Key;
};
extern const std::vector<KeyCapability> kKeyCapabilities;
// The capability of the terminal's Print key: the screen print.
inline constexpr const char* kPrintKeyCapability = "kprt";

class KeyDecoder {
 public:
  // The most bytes a control sequence of a key ("ESC [ ... final") may
  // have; longer ones are no sequence, so that what is held stays small.
  static constexpr std::size_t kLongestControlSequence = 32;

  // A sequence this terminal sends, tried before the common ones.
  void AddSequence(std::string bytes, InputEvent event);

  void Feed(std::string_view bytes);
  // Bytes are held that more input could still complete.
  bool HasPartial() const { return !Pending_.empty(); }
  // How many, and the most there can be: the longest sequence known.
  std::size_t HeldBytes() const { return Pending_.size(); }
  std::size_t LongestHeld() const { return LongestHeld_; }
  // Nothing more came: what is held is decoded as it stands.
  void Flush();
  std::vector<InputEvent> TakeEvents();

 private:
  enum class Step { Done, NeedMore };
  void Decode(bool final);
  Step DecodeEscape(bool final);
  Step DecodeCharacter(bool final);
  void DecodeControlOrAscii();
  void Emit(InputEvent event) { Events_.push_back(std::move(event)); }
  void EmitKey(Key key) { Events_.push_back({InputEvent::Kind::Press, std::move(key)}); }
  std::string_view Rest() const { return std::string_view(Pending_).substr(Decoded_); }
  void Consume(std::size_t n) { Decoded_ += n; }

  struct Sequence {
    std::string Bytes;
    InputEvent Event;
  };
  std::vector<Sequence> Sequences_;
  std::size_t LongestHeld_ = kLongestControlSequence;
  std::string Pending_;
  std::size_t Decoded_ = 0;  // bytes of Pending_ decoded, while Decode runs
  std::vector<InputEvent> Events_;
};

}  // namespace velmora
