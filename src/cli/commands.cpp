#include "cli/commands.h"

#include <algorithm>
#include <iterator>

#include "cli/command_bodies.h"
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
};

}  // namespace

int RunCliCommand(CliCommand command, const std::vector<std::string>& operands, DataFolder& folder,
                  std::ostream& out, std::ostream& err) {
  NoTerminal device;
  Console console(device);
  Session session(console, folder);
  CommandRun run{session, operands, out, err};
  const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                [command](const CommandRow& r) { return r.Command == command; });
  try {
    return row->Body(run);
  } catch (const CommandRefused& refused) {
    err << "velmora: " << refused.what() << "\n";
  } catch (const ProgramEnd& end) {
    err << "velmora: " << end.what() << "\n";
  }
  return kCommandRefusedStatus;
}

}  // namespace velmora
