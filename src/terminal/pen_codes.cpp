/*
 * Turns a change of pen into bytes, by one of two ways that the constructor picks for the whole
 * life of the object. If the codes it tests are single SGR sequences, their parameters are taken
 * out and AppendChange joins them into one sequence, weighing the bare change against a reset plus
 * the new pen. Otherwise AppendOneByOne sends the terminal's codes as they are. The TerminalCodes
 * are held by reference and must outlive the object.
 */
#include "terminal/pen_codes.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr std::string_view kIntroducer = "\x1b[";
// The character-set switches a description's reset may carry: to the
// first set ("ESC ( B") and back to it (SI).
constexpr std::string_view kCharacterSets[] = {"\x1b(B", "\x0f"};

// Makes "ESC ( B ESC [ m" into "ESC [ m", which SgrParameters can then accept as one sequence.
std::string WithoutCharacterSets(std::string code) {
  for (std::string_view switch_code : kCharacterSets) {
    for (std::size_t at; (at = code.find(switch_code)) != std::string::npos;) code.erase(at, switch_code.size());
  }
  return code;
}

// Empty parameters add no ';', because an empty SGR parameter counts as 0 and would reset the pen.
void Join(std::string& parameters, std::string_view more) {
  if (more.empty()) return;
  if (!parameters.empty()) parameters += ';';
  parameters += more;
}

bool Normal(const Pen& pen) { return pen == Pen{}; }

}  // namespace

// "ESC [ m" gives an empty view, not nullopt, so a reset without parameters still counts as SGR.
// The view points into `code` and is good only as long as that text lives.
std::optional<std::string_view> SgrParameters(std::string_view code) {
  if (code.size() < kIntroducer.size() + 1 || !code.starts_with(kIntroducer) || !code.ends_with('m')) {
    return std::nullopt;
  }
  const std::string_view parameters = code.substr(kIntroducer.size(), code.size() - kIntroducer.size() - 1);
  // Turns down two sequences in a row, such as "ESC [ 1 m ESC [ 7 m", which begin and end like
  // one.
  const bool plain = std::all_of(parameters.begin(), parameters.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || c == ';' || c == ':'; });
  return plain ? std::optional(parameters) : std::nullopt;
}

PenCodes::PenCodes(const TerminalCodes& codes) : Codes_(codes) {
  const std::string plain_reset = WithoutCharacterSets(codes.Reset);
  const std::optional<std::string_view> reset = SgrParameters(plain_reset);
  const std::optional<std::string_view> bold = SgrParameters(codes.Bold);
  const std::optional<std::string_view> reverse = SgrParameters(codes.Reverse);
  const bool colours = !codes.Foreground || !codes.Background ||
                       (SgrParameters(codes.Foreground(1)) && SgrParameters(codes.Background(1)));
  OneSequence_ = reset && colours && (codes.Bold.empty() || bold) && (codes.Reverse.empty() || reverse);
  if (!OneSequence_) return;
  ResetParameters_ = *reset;
  if (bold) BoldParameters_ = *bold;
  if (reverse) ReverseParameters_ = *reverse;
  // "ESC [ 3 9 ; 4 9 m": each half of it sets one colour back.
  if (std::optional<std::string_view> both = SgrParameters(codes.DefaultColours)) {
    // With any other code both strings stay empty, and AppendChange then goes back to a default
    // colour by a reset.
    if (*both == "39;49") {
      DefaultForeground_ = "39";
      DefaultBackground_ = "49";
    }
  }
}

// The reference points into a vector that the next new colour may move, so use it before calling
// again; Join copies it at once.
const std::string& PenCodes::ColourParameters(int colour, bool foreground) {
  auto& made = foreground ? Foregrounds_ : Backgrounds_;
  for (const auto& [number, parameters] : made) {
    if (number == colour) return parameters;
  }
  const auto& code = foreground ? Codes_.Foreground : Codes_.Background;
  const std::string sequence = code ? code(colour) : std::string();
  made.emplace_back(colour, std::string(SgrParameters(sequence).value_or("")));
  return made.back().second;
}

// The parameters of what `to` has and `from` (null: the reset) has not.
void PenCodes::AppendParameters(std::string& out, const Pen& to, const Pen* from) {
  // Only adds: bold or reverse that `to` lacks leaves no trace here, so the caller must see to
  // switching off. Pen{} stands for the pen just after a reset.
  const Pen reset;
  const Pen& before = from ? *from : reset;
  if (to.Bold && !before.Bold) Join(out, BoldParameters_);
  if (to.Reverse && !before.Reverse) Join(out, ReverseParameters_);
  if (to.Fg != before.Fg) Join(out, to.Fg == kTerminalDefault ? DefaultForeground_ : ColourParameters(to.Fg, true));
  if (to.Bg != before.Bg) Join(out, to.Bg == kTerminalDefault ? DefaultBackground_ : ColourParameters(to.Bg, false));
}

void PenCodes::AppendChange(std::string& out, const std::optional<Pen>& from, const Pen& to) {
  if (from && *from == to) return;
  if (!OneSequence_) {
    AppendOneByOne(out, from, to);
    return;
  }
  std::string after_reset;
  AppendParameters(after_reset, to, nullptr);
  if (!from) {
    // Not known: the whole reset, with its character-set switches.
    out += Codes_.Reset;
    if (!after_reset.empty()) out.append(kIntroducer).append(after_reset).append("m");
    return;
  }
  std::string reset(kIntroducer);
  if (!after_reset.empty()) {
    // Spells out the 0 when more follows: an empty reset and "41" give "ESC [ 0 ; 4 1 m", while
    // the normal pen gets "ESC [ m".
    reset += ResetParameters_.empty() ? "0" : ResetParameters_;
    reset += ';';
  } else {
    reset += ResetParameters_;
  }
  reset.append(after_reset).append("m");
  // These changes have no parameters of their own here; only a reset makes them.
  const bool switches_off = (from->Bold && !to.Bold) || (from->Reverse && !to.Reverse) ||
                            (to.Fg == kTerminalDefault && from->Fg != to.Fg && DefaultForeground_.empty()) ||
                            (to.Bg == kTerminalDefault && from->Bg != to.Bg && DefaultBackground_.empty());
  if (!switches_off && !Normal(to)) {
    std::string change;
    AppendParameters(change, to, &*from);
    // From colour "38;5;227" to the default foreground on "41", the change "39;41" takes 8 bytes
    // and the reset "0;41" takes 7, so the reset goes out. A tie also goes to the reset.
    if (kIntroducer.size() + change.size() + 1 < reset.size()) {
      out.append(kIntroducer).append(change).append("m");
      return;
    }
  }
  out += reset;
}

void PenCodes::AppendOneByOne(std::string& out, const std::optional<Pen>& from, const Pen& to) {
  // `now` follows what the terminal has after each code sent, so the lines at the end send just
  // what is still missing.
  Pen now = from.value_or(Pen{});
  const bool attributes_off = (now.Bold && !to.Bold) || (now.Reverse && !to.Reverse);
  const bool colours_off =
      (to.Fg == kTerminalDefault && now.Fg != to.Fg) || (to.Bg == kTerminalDefault && now.Bg != to.Bg);
  if (!from || attributes_off || (colours_off && Codes_.DefaultColours.empty())) {
    out += Codes_.Reset;
    now = Pen{};
  } else if (colours_off) {
    // The terminal's own colours back, both of them: its code for that.
    out += Codes_.DefaultColours;
    // Both colours are gone now, even one that was to stay: going from 3 on 4 to default on 4
    // sends Background(4) again below.
    now.Fg = now.Bg = kTerminalDefault;
  }
  if (to.Bold && !now.Bold) out += Codes_.Bold;
  if (to.Reverse && !now.Reverse) out += Codes_.Reverse;
  if (to.Fg != now.Fg && Codes_.Foreground) out += Codes_.Foreground(to.Fg);
  if (to.Bg != now.Bg && Codes_.Background) out += Codes_.Background(to.Bg);
}

}  // namespace velmora
