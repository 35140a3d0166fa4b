/*
 * Works out once whether a terminal code is plain digits between fixed parts, so that it can later
 * be built and measured without calling Make_. The constructor cuts one made code into parts and
 * offsets and tests the cut on two more probes. Size and Append then use those parts, or fall back
 * on Made, which keeps what it asked for.
 */
#include "terminal/numbered_code.h"

#include <charconv>
#include <utility>

namespace velmora {
namespace {

// Numbers of one, two and three digits: a split that makes them all is
// the code's own.
constexpr std::array<std::array<int, 2>, 3> kProbes = {{{2, 7}, {11, 42}, {23, 123}}};

int Digits(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

void AppendNumber(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

NumberedCode::NumberedCode(Make make, int numbers) : Make_(std::move(make)), Numbers_(numbers) {
  if (!Make_) return;
  const std::string made = Make_(kProbes[0][0], kProbes[0][1]);
  // With "%i" the code for 2 and 7 is "ESC [ 3 ; 8 H": offsets of 1 and 1 cut it into "ESC [", ";"
  // and "H", and 11 and 42 must then give "ESC [ 1 2 ; 4 3 H". A digit that belongs to a fixed
  // part fails that test, and the search moves on. If nothing fits, Parts_ is left holding a
  // failed cut, so read it only when Plain_ is set.
  for (int first_offset = 0; first_offset <= 1 && !Plain_; ++first_offset) {
    for (int second_offset = 0; second_offset <= (numbers == 2 ? 1 : 0) && !Plain_; ++second_offset) {
      Offsets_ = {first_offset, second_offset};
      const std::string first = std::to_string(kProbes[0][0] + first_offset);
      for (std::size_t at = made.find(first); at != std::string::npos && !Plain_; at = made.find(first, at + 1)) {
        const std::size_t after_first = at + first.size();
        if (numbers == 1) {
          Parts_ = {made.substr(0, at), made.substr(after_first), ""};
          Plain_ = Fits(kProbes[1][0], 0) && Fits(kProbes[2][0], 0);
          continue;
        }
        const std::string second = std::to_string(kProbes[0][1] + second_offset);
        for (std::size_t at2 = made.find(second, after_first); at2 != std::string::npos && !Plain_;
             at2 = made.find(second, at2 + 1)) {
          Parts_ = {made.substr(0, at), made.substr(after_first, at2 - after_first), made.substr(at2 + second.size())};
          Plain_ = Fits(kProbes[1][0], kProbes[1][1]) && Fits(kProbes[2][0], kProbes[2][1]);
        }
      }
    }
  }
}

bool NumberedCode::Fits(int a, int b) const {
  std::string plain = Parts_[0];
  AppendNumber(plain, a + Offsets_[0]);
  plain += Parts_[1];
  if (Numbers_ == 2) {
    AppendNumber(plain, b + Offsets_[1]);
    plain += Parts_[2];
  }
  return plain == Make_(a, b);
}

const std::string& NumberedCode::Made(int a, int b) {
  // The first number sits above the low 16 bits, so b must stay within 0 to 65535 for each pair to
  // have its own key.
  auto [entry, added] = Kept_.try_emplace(a << 16 | b);
  if (added) entry->second = Make_(a, b);
  return entry->second;
}

// Must count exactly what Append adds. Check Exists() before either: calling an empty Make_
// throws.
int NumberedCode::Size(int a, int b) {
  if (!Plain_) return static_cast<int>(Made(a, b).size());
  int size = static_cast<int>(Parts_[0].size() + Parts_[1].size()) + Digits(a + Offsets_[0]);
  if (Numbers_ == 2) size += static_cast<int>(Parts_[2].size()) + Digits(b + Offsets_[1]);
  return size;
}

void NumberedCode::Append(std::string& out, int a, int b) {
  if (!Plain_) {
    out += Made(a, b);
    return;
  }
  out += Parts_[0];
  AppendNumber(out, a + Offsets_[0]);
  out += Parts_[1];
  if (Numbers_ == 2) {
    AppendNumber(out, b + Offsets_[1]);
    out += Parts_[2];
  }
}

}  // namespace velmora
