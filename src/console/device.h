// What the program needs of the machine it runs on: a text screen to show,
// a keyboard with a type-ahead buffer, a clock and a calendar, and a printer. The terminal
// device serves users; the scripted device serves tests. Nothing else
// touches the terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

namespace velmora {

// A day of the calendar in local time.
struct CalendarDate {
  int Year = 1994;
  int Month = 1;  // 1 to 12
  int Day = 1;    // 1 to 31
  bool operator==(const CalendarDate&) const = default;
};

class Device {
 public:
  virtual ~Device() = default;

  // Makes the visible screen match the model; sends only what changed.
  virtual void Show(const Screen& screen) = 0;

  // Appends the keys that have arrived to the keyboard buffer. Blocks until
  // at least one key has arrived or the clock reaches `until_ms`; with
  // `until_ms` at or before now it only looks. Returns whether a key came.
  // Never spins. The system's screen print is taken here and never becomes
  // a key.
  virtual bool ReceiveKeys(std::deque<Key>& buffer, std::optional<std::int64_t> until_ms) = 0;

  // Milliseconds of a monotonic clock.
  virtual std::int64_t NowMs() = 0;
  // Today's date in local time.
  virtual CalendarDate Today() = 0;

  virtual void Beep() = 0;

  // Bytes for the first parallel printer. A printer failure ends the program
  // (throws ProgramEnd).
  virtual void PrinterSend(std::string_view bytes) = 0;
  // A print run is over: what it printed goes on to paper as one job, under
  // this title (PC text).
  virtual void PrinterEndJob(std::string_view title) = 0;
};

}  // namespace velmora
