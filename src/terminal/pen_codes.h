// The shortest change of pen the terminal's codes make. Where each of them
// is one SGR sequence ("ESC [ ... m", as on every ECMA-48 terminal), a
// change is one sequence: what changes alone ("ESC [ 3 8 ; 5 ; 2 2 7 m"),
// or a reset and the new pen ("ESC [ 0 ; 4 1 m"), whichever is shorter;
// back to the terminal's own colours it is the reset alone ("ESC [ m",
// without the character-set switches around it in the description's
// reset, which this program never uses). Otherwise the codes go one after
// another, from the whole reset where anything is to be switched off.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/terminal_codes.h"
#include "terminal/terminal_colours.h"

namespace velmora {

class PenCodes {
 public:
  explicit PenCodes(const TerminalCodes& codes);

  // Appends the bytes that change the pen `from` (nullopt: not known) to `to`.
  void AppendChange(std::string& out, const std::optional<Pen>& from, const Pen& to);

 private:
  // The parameters of a colour's SGR sequence, made once.
  const std::string& ColourParameters(int colour, bool foreground);
  void AppendParameters(std::string& out, const Pen& to, const Pen* from);
  void AppendOneByOne(std::string& out, const std::optional<Pen>& from, const Pen& to);

  const TerminalCodes& Codes_;
  bool OneSequence_ = false;  // every code is one SGR sequence
  std::string ResetParameters_;
  std::string BoldParameters_;
  std::string ReverseParameters_;
  std::string DefaultForeground_;  // "" where only a reset gives it
  std::string DefaultBackground_;
  std::vector<std::pair<int, std::string>> Foregrounds_;
  std::vector<std::pair<int, std::string>> Backgrounds_;
};

// The parameters of a code that is one SGR sequence, or nothing.
std::optional<std::string_view> SgrParameters(std::string_view code);

}  // namespace velmora
