#include "cli/commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>

#include "cli/command_bodies.h"
#include "cli/kept_month_choice.h"
#include "console/fatal.h"

namespace velmora {
namespace {

struct CommandRow {
  CliCommand Command;
  int (*Body)(CommandRun&);
  int RefusedStatus;
  // Whether the output is what the command is for, so that failing to write
  // it fails the command; `log` and `call` only confirm a call stored, and
  // their status says whether it was.
  bool OutputIsTheWork;
};

constexpr CommandRow kCommands[] = {
    {CliCommand::Log, LogCall, kCommandRefusedStatus, false},
    {CliCommand::Call, TimedCall, kCallFailedStatus, false},
    {CliCommand::Chart, PrintChart, kCommandRefusedStatus, true},
    {CliCommand::List, ListRoster, kCommandRefusedStatus, true},
    {CliCommand::History, ListHistory, kCommandRefusedStatus, true},
    {CliCommand::Export, ExportMonth, kCommandRefusedStatus, true},
    {CliCommand::Plot, PlotMonth, kCommandRefusedStatus, true},
};

}  // namespace

int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err, CommandMachine& machine, const CommandOptions& options) {
  NoTerminal device;
  Console console(device);
  const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                [command](const CommandRow& r) { return r.Command == command; });
  // A kept month is read as the data folder is; what is wrong with it
  // says which month it is.
  std::string where;
  try {
    std::optional<DataFolder> kept;
    if (options.Month) kept.emplace(KeptMonthOrRefuse(folder, *options.Month, where));
    Session session(console, kept ? *kept : folder);
    CommandRun run{session, operands, out, err, options, where, machine};
    const int status = row->Body(run);
    if (!row->OutputIsTheWork || out.flush()) return status;
    err << "velmora: cannot write the output: " << std::strerror(errno) << "\n";
  } catch (const CommandRefused& refused) {
    err << "velmora: " << where << refused.what() << "\n";
  } catch (const ProgramEnd& end) {
    err << "velmora: " << where << end.what() << "\n";
  }
  return row->RefusedStatus;
}

}  // namespace velmora
