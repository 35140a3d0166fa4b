/*
 * Plays a timed script of keys to a program on a virtual clock. Typing queues keys stamped with
 * the script's time; ReceiveKeys hands over those that are due and otherwise moves the clock on to
 * the next key, ending signal or deadline. Keys must be scripted in rising order of time, since
 * only the front of the queue is looked at.
 */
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

void ScriptedDevice::TypeKey(const Key& key) { Script_.push_back({ScriptTime_, key}); }

void ScriptedDevice::PressScreenPrint() { TypeKey(kScreenPrintKey); }

void ScriptedDevice::Show(const Screen& screen) { Frames.push_back(screen); }

bool ScriptedDevice::ReceiveKeys(std::deque<Key>& buffer, std::optional<std::int64_t> until_ms) {
  for (;;) {
    // The signal goes before keys due at the same moment, and is cleared so that it ends only one
    // wait.
    if (TerminateAt_ && *TerminateAt_ <= Now_) {
      TerminateAt_.reset();
      throw ProgramEnd(ProgramEnd::Why::Terminated, "");
    }
    bool got = false;
    while (!Script_.empty() && Script_.front().at <= Now_) {
      Key key = Script_.front().Key;
      Script_.pop_front();
      // Never reaches the program and does not count as a key got, so the wait goes on.
      if (key == kScreenPrintKey) {
        PrinterSend(ScreenPrintBytes(Frames.empty() ? Screen{} : Frames.back()));
        continue;
      }
      buffer.push_back(key);
      got = true;
    }
    if (got) return true;
    if (until_ms && *until_ms <= Now_) return false;
    if (Script_.empty() && !TerminateAt_) {
      if (until_ms) {
        Now_ = *until_ms;
        return false;
      }
      throw ScriptExhausted();
    }
    std::int64_t next = Script_.empty() ? *TerminateAt_ : Script_.front().at;
    if (TerminateAt_) next = std::min(next, *TerminateAt_);
    if (until_ms && *until_ms < next) {
      Now_ = *until_ms;
      return false;
    }
    Now_ = next;
  }
}

void ScriptedDevice::PrinterSend(std::string_view bytes) {
  if (PrinterFault_ >= 0) FatalError(static_cast<ErrorKind>(PrinterFault_));
  Printed.append(bytes);
}

}  // namespace velmora
