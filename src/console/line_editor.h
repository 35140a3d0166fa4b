// The typed line as the user edits it, apart from any drawing: characters
// are added at the end, Backspace takes the last one back, Enter ends the
// line and Ctrl-C breaks off the program.
#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"

namespace velmora {

// Typed lines hold at most this many characters.
inline constexpr std::size_t kMaxLineLength = 255;

enum class EditResult {
  Added,    // the key's character now ends the line
  Removed,  // the last character is gone
  Done,     // Enter
  Break,    // Ctrl-C
  Refused,  // the line is full: beep
  Ignored,  // keys the line input has no use for
};

struct LineEditor {
  std::string Text;
  EditResult Take(const Key& key);
};

}  // namespace velmora
