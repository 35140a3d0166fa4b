// A terminal code that takes one number or two (a column, a row, a count,
// a cursor address). Where the description makes it as the numbers' digits
// between fixed parts, as every ECMA-48 terminal's codes are ("ESC [ 1 2
// C", "ESC [ 5 ; 1 0 H"), it is made here, its length counted without
// making it; otherwise each one is asked of the description once and kept.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

namespace velmora {

class NumberedCode {
 public:
  using Make = std::function<std::string(int, int)>;
  NumberedCode() = default;
  // `numbers` 1 or 2; `make` may be empty: the terminal has no such code.
  NumberedCode(Make make, int numbers);

  bool Exists() const { return static_cast<bool>(Make_); }
  int Size(int a, int b = 0);
  void Append(std::string& out, int a, int b = 0);

 private:
  bool Fits(int a, int b) const;
  const std::string& Made(int a, int b);

  Make Make_;
  int Numbers_ = 1;
  // Plain: parts[0] number parts[1] (number parts[2]), each number plus
  // its offset (the description's "%i" makes 0 into 1).
  bool Plain_ = false;
  std::array<std::string, 3> Parts_;
  std::array<int, 2> Offsets_{};
  std::unordered_map<int, std::string> Kept_;
};

}  // namespace velmora
