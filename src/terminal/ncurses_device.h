// The device for users: the PC screen at the top-left of a terminal, the
// keyboard read from it, the monotonic clock and the printer as a file.
// This, its .cpp and terminfo_codes.cpp are the only files that know of the
// terminal library.
//
// The terminal must be at least 80x24 (row 25 shows only when the terminal
// has it; the program never writes it). A smaller one shows a notice with
// the size it needs, and the program waits, keys held, until it grows.
// SIGTERM, SIGHUP, SIGINT and SIGQUIT end the program at its next key wait.
// Close gives the terminal back and leaves the last screen readable in it,
// the shell prompt to follow below.
#pragma once

#include <memory>
#include <string>

#include "console/device.h"
#include "terminal/file_printer.h"

namespace velmora {

class NcursesDevice : public Device {
 public:
  // Takes over the terminal on standard input and output; nothing, and the
  // reason in `error`, when it cannot.
  static std::unique_ptr<NcursesDevice> Open(FilePrinter printer, std::string& error);
  ~NcursesDevice() override;

  // Gives the terminal back in the state it was found in and prints the
  // last screen on it as text. Done once; the destructor does it too.
  void Close();
  // The signal (SIGTERM, SIGHUP, SIGINT or SIGQUIT) that ended the program, or 0.
  int EndingSignal() const;

  void Show(const Screen& screen) override;
  bool ReceiveKeys(std::deque<Key>& buffer, std::optional<std::int64_t> until_ms) override;
  std::int64_t NowMs() override;
  CalendarDate Today() override;
  void Beep() override;
  void PrinterSend(std::string_view bytes) override;
  void PrinterEndJob(std::string_view title) override;

  struct Impl;

 private:
  explicit NcursesDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> Impl_;
};

}  // namespace velmora
