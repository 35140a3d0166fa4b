// The commands that work on the data folder without opening the screens,
// for a caller's terminal program that runs a command when a call ends, and
// for pipes:
//
//   log NAME DAY MM:SS   one call logged, as if typed in the board's chart
//                        and ended with "end"
//   chart NAME           the board's month chart as the screen shows it
//   list                 the roster with each board's budgets and total
//   history              the months kept, with each board's on-line total
//   export               every board's figures of every day, CSV or JSON
//   plot NAME            the board's month drawn as an SVG picture
//
// chart, list, export and plot read a kept month instead of the current
// one with --month.
//
// They read the folder's files as the screens do and never write a first
// "DATA". A refusal is one line on the error stream and exit status 1, with
// nothing written.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/device.h"
#include "store/data_folder.h"

namespace velmora {

inline constexpr int kCommandRefusedStatus = 1;

enum class CliCommand { Log, Chart, List, History, Export, Plot };

enum class ExportFormat { Csv, Json };

// What the options after a command's name ask for, and what the program
// hands every command.
struct CommandOptions {
  std::optional<std::string> Month;       // a kept month ("1994-01") instead of the current one
  ExportFormat Format = ExportFormat::Csv;
  std::optional<std::string> OutputPath;  // a file instead of the standard output
  std::optional<CalendarDate> Today;      // the calendar's today, marked on the current month's plot
};

// `operands` are the arguments after the command's name, as many as the
// command takes (the command line has counted them). Returns the exit status.
int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err, const CommandOptions& options = {});

}  // namespace velmora
