#include "console/line_editor.h"


namespace velmora {

EditResult LineEditor::Take(const Key& key) {
  if (key == keys::Enter) return EditResult::Done;
  if (key == keys::CtrlC) return EditResult::Break;
  if (key == keys::Backspace) {
    if (Text.empty()) return EditResult::Ignored;
    Text.pop_back();
    return EditResult::Removed;
  }
  // Extended keys (a NUL and a scan code) and control characters have no
  // place in a typed line.
  if (key.size() != 1 || static_cast<unsigned char>(key[0]) < 32) return EditResult::Ignored;
  if (Text.size() >= kMaxLineLength) return EditResult::Refused;
  Text += key[0];
  return EditResult::Added;
}

}  // namespace velmora
