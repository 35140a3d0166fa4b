#include "support/scripted_device.h"

#include <algorithm>

#include "console/fatal.h"
#include "console/screen_print.h"

namespace velmora {
namespace {
const Key kScreenPrintKey = "\x10";  // Ctrl-P
}

void ScriptedDevice::Type(std::string_view text) {
  for (char c : text) TypeKey(Key(1, c));
}

void ScriptedDevice::TypeLine(std::string_view text) {
  Type(text);
  TypeKey(keys::Enter);
}

void ScriptedDevice::TypeKey(const Key& key) { script_.push_back({script_time_, key}); }

void ScriptedDevice::PressScreenPrint() { TypeKey(kScreenPrintKey); }

void ScriptedDevice::Show(const Screen& screen) { frames.push_back(screen); }

bool ScriptedDevice::ReceiveKeys(std::deque<Key>& buffer, std::optional<std::int64_t> until_ms) {
  for (;;) {
    if (terminate_at_ && *terminate_at_ <= now_) {
      terminate_at_.reset();
      throw ProgramEnd(ProgramEnd::Why::Terminated, "");
    }
    bool got = false;
    while (!script_.empty() && script_.front().at <= now_) {
      Key key = script_.front().key;
      script_.pop_front();
      if (key == kScreenPrintKey) {
        PrinterSend(ScreenPrintBytes(frames.empty() ? Screen{} : frames.back()));
        continue;
      }
      buffer.push_back(key);
      got = true;
    }
    if (got) return true;
    if (until_ms && *until_ms <= now_) return false;
    if (script_.empty() && !terminate_at_) {
      if (until_ms) {
        now_ = *until_ms;
        return false;
      }
      throw ScriptExhausted();
    }
    std::int64_t next = script_.empty() ? *terminate_at_ : script_.front().at;
    if (terminate_at_) next = std::min(next, *terminate_at_);
    if (until_ms && *until_ms < next) {
      now_ = *until_ms;
      return false;
    }
    now_ = next;
  }
}

void ScriptedDevice::PrinterSend(std::string_view bytes) {
  if (printer_fault_ >= 0) FatalError(static_cast<ErrorKind>(printer_fault_));
  printed.append(bytes);
}

}  // namespace velmora
