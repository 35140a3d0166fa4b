// A device for tests: keys from a script, each typed at a moment of a
// virtual clock; the screen shown at every wait kept as a frame; the
// printer captured. Waiting costs no real time: the clock jumps to the next
// key or to the deadline. When the script has run out and the program
// waits for a key with no deadline, ScriptExhausted is thrown so that a
// test ends where the keys end.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"

namespace velmora {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script has run out") {}
};

class ScriptedDevice : public Device {
 public:
  // Each character of `text` is one key, typed at the script's current time.
  void Type(std::string_view text);
  // A line typed and ended with Enter.
  void TypeLine(std::string_view text);
  void TypeKey(const Key& key);
  // Keys typed later: from now on the script's time is `ms`.
  void At(std::int64_t ms) { ScriptTime_ = ms; }
  // The system's screen-print key, as the user presses it.
  void PressScreenPrint();
  // An ending signal (SIGTERM, a hang-up) that arrives at `ms` on the
  // script's clock: the first key wait at or after it ends the program, as
  // the terminal device does.
  void TerminateAt(std::int64_t ms) { TerminateAt_ = ms; }
  // Makes the printer fail from now on.
  void BreakPrinter(int error_kind_code) { PrinterFault_ = error_kind_code; }

  void Show(const Screen& screen) override;
  bool ReceiveKeys(std::deque<Key>& buffer, std::optional<std::int64_t> until_ms) override;
  std::int64_t NowMs() override { return Now_; }
  CalendarDate Today() override { return TodayDate; }
  void Beep() override { ++Beeps; }
  void PrinterSend(std::string_view bytes) override;
  void PrinterEndJob(std::string_view title) override { PrintJobs.emplace_back(title); }

  CalendarDate TodayDate;      // the calendar's day, for as long as a test runs
  std::vector<Screen> Frames;  // every screen shown, oldest first
  std::string Printed;         // every byte sent to the printer
  int Beeps = 0;
  std::vector<std::string> PrintJobs;  // the title of each print job ended
  std::size_t KeysLeft() const { return Script_.size(); }

 private:
  struct Timed {
    std::int64_t at;
    velmora::Key Key;
  };
  std::deque<Timed> Script_;
  std::int64_t ScriptTime_ = 0;
  std::int64_t Now_ = 0;
  int PrinterFault_ = -1;
  std::optional<std::int64_t> TerminateAt_;
};

}  // namespace velmora
