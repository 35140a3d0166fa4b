#include "cli/commands.h"

#include <algorithm>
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
};

constexpr CommandRow kCommands[] = {
    {CliCommand::Log, LogCall},
    {CliCommand::Chart, PrintChart},
    {CliCommand::List, ListRoster},
    {CliCommand::History, ListHistory},
    {CliCommand::Export, ExportMonth},
    {CliCommand::Plot, PlotMonth},
};

}  // namespace

int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err, const CommandOptions& options) {
  NoTerminal device;
  Console console(device);
  const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                [command](const CommandRow& r) { return r.Command == command; });
  // A kept month is read as the data folder is; what is wrong with it
  // says which month it is.
  std::string where;
  try {
    std::optional<DataFolder> kept;
    if (options.Month) kept = KeptMonthOrRefuse(folder, *options.Month, where);
    Session session(console, kept ? *kept : folder);
    CommandRun run{session, operands, out, err, options, where};
    return row->Body(run);
  } catch (const CommandRefused& refused) {
    err << "velmora: " << where << refused.what() << "\n";
  } catch (const ProgramEnd& end) {
    err << "velmora: " << where << end.what() << "\n";
  }
  return kCommandRefusedStatus;
}

}  // namespace velmora
