// The commands that work on the data folder without opening the screens,
// for a caller's terminal program that runs a command when a call ends, and
// for pipes:
//
//   log NAME DAY MM:SS   one call logged, as if typed in the board's chart
//                        and ended with "end"
//   call NAME [--day DAY] -- COMMAND [ARG...]
//                        COMMAND run, timed and added to the day's time
//   chart NAME           the board's month chart as the screen shows it
//   list                 the roster with each board's budgets, total, what
//                        is left and the month's forecast
//   history              the months kept, with each board's on-line total
//   export               every board's figures of every day, CSV or JSON
//   plot NAME            the board's month drawn as an SVG picture
//
// chart, list, export and plot read a kept month instead of the current
// one with --month.
//
// They read the folder's files as the screens do and never write a first
// "DATA". A refusal is one line on the error stream and the command's
// refusal status (1; 125 for `call`, whose other statuses are its
// command's), with nothing written.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/device.h"
#include "store/data_folder.h"

namespace velmora {

inline constexpr int kCommandRefusedStatus = 1;
// As env, nice and timeout: VELMORA failed; 126 and 127 as a shell gives them.
inline constexpr int kCallFailedStatus = 125;
inline constexpr int kCannotRunStatus = 126;
inline constexpr int kNotFoundStatus = 127;

enum class CliCommand { Log, Call, Chart, List, History, Export, Plot };

enum class ExportFormat { Csv, Json };

// What the options after a command's name ask for.
struct CommandOptions {
  std::optional<std::string> Month;       // a kept month ("1994-01") instead of the current one
  ExportFormat Format = ExportFormat::Csv;
  std::optional<std::string> OutputPath;  // a file instead of the standard output
  bool Add = false;                       // log: the time added to the day's, not put in its place
};

// The machine's calendar and a clock for timing, given by the program (the
// system's) or by a test (a fixed day).
class CommandClock {
 public:
  virtual ~CommandClock() = default;
  // Today in local time.
  virtual CalendarDate Today() = 0;
  // Milliseconds of a clock that changes of the system time do not move.
  virtual std::int64_t MonotonicMs() = 0;
};

// What the commands take from where they run besides the folder, and one
// thing they give back.
struct CommandMachine {
  CommandClock& Clock;
  // Whether the output stream shows colours (a terminal that takes them).
  bool ColourOutput = false;
  // How long `log` waits while another process holds the folder.
  std::int64_t LockWaitMs = 5000;
  // Set by `call` when its command was ended by a signal: the exit status
  // is then 128 + the signal, as a shell gives it, and the program should
  // end by that same signal, so that a shell script around it stops on
  // Ctrl-C as it would around the command itself.
  int EndingSignal = 0;
};

// `operands` are the arguments after the command's name, as many as the
// command takes (the command line has counted them); for `call`: NAME, the
// DAY or "" without --day, then COMMAND and its arguments. Returns the exit
// status.
int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err, CommandMachine& machine,
                  const CommandOptions& options = {});

}  // namespace velmora
