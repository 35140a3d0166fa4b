// The commands that work on the data folder without opening the screens,
// for a caller's terminal program that runs a command when a call ends, and
// for pipes:
//
//   log NAME DAY MM:SS   one call logged, as if typed in the board's chart
//                        and ended with "end"
//   chart NAME           the board's month chart as the screen shows it
//   list                 the roster with each board's budgets and total
//
// They read the folder's files as the screens do and never write a first
// "DATA". A refusal is one line on the error stream and exit status 1, with
// nothing written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "store/data_folder.h"

namespace velmora {

inline constexpr int kCommandRefusedStatus = 1;

enum class CliCommand { Log, Chart, List };

// `operands` are the arguments after the command's name, as many as the
// command takes (the command line has counted them). Returns the exit status.
int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err);

}  // namespace velmora
