/*
 * Runs the whole program on scripted keys against a folder, with a file fault if one is wanted,
 * and can then tell whether the program starts again from what was left. RunScript turns the last
 * frame into a RunOutcome; FreshStartProblem opens the folder anew and returns the first problem,
 * or an empty text. Folder contents move in and out as a map from relative path to bytes, so a
 * state can be compared or put back.
 */
#include "support/program_run.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cli/commands.h"
#include "console/console.h"
#include "console/fatal.h"
#include "console/pc_charset.h"
#include "model/month_table.h"
#include "screens/program.h"
#include "screens/session.h"
#include "screens/start_up.h"
#include "store/record_file.h"
#include "store/roster_file.h"
#include "support/fixed_clock.h"

namespace velmora::reliability {
namespace fs = std::filesystem;

namespace {

// Far past anything a script does: the key that dismisses the end report.
constexpr std::int64_t kReportKeyMs = 1'000'000'000;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

Folder::Folder() {
  // On Linux /dev/shm is normally held in memory, which spares the disk; without write access
  // there the usual temporary folder serves.
  const fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / "velmora-reliability-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Path_ = pattern;
}

Folder::~Folder() {
  std::error_code ignored;
  fs::remove_all(Path_, ignored);
}

Files ReadFolder(const std::string& path) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(path)) {
    // Only files are recorded, so a subfolder without files leaves no trace in the map.
    if (!entry.is_directory()) files[fs::relative(entry.path(), path).string()] = ReadBytes(entry.path());
  }
  return files;
}

void WriteFolder(const std::string& path, const Files& files) {
  // Old entries go first, or files absent from the map would stay behind and mix two states.
  for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files) {
    fs::create_directories((fs::path(path) / name).parent_path());
    std::ofstream out(fs::path(path) / name, std::ios::binary);
    out << bytes;
  }
}

Files Folder::Read() const { return ReadFolder(Path_); }

void Folder::Write(const Files& files) const { WriteFolder(Path_, files); }

RunOutcome RunScript(const std::string& folder_path, const Script& script, std::optional<InjectedFault> fault) {
  ScriptedDevice device;
  script(device);
  device.Type("7");
  device.At(kReportKeyMs);
  device.Type("x");
  DataFolder folder(folder_path);
  // Set before the run, so that a fault can strike during start-up too.
  if (fault) folder.InjectFault(*fault);
  RunOutcome outcome;
  // Running out of keys is an outcome too: ran_to_end is then not set, and the last frame is still
  // read below.
  try {
    RunProgram(device, folder);
    outcome.ran_to_end = true;
  } catch (const ScriptExhausted&) {
  }
  const Screen& last = device.Frames.back();
  for (int row = 1; row <= kRows; ++row) {
    std::string text = RowText(last, row);
    outcome.Screen += text + "\n";
    if (text.find(" in module VELMORA  at address ") != std::string::npos) {
      outcome.ended_by_error = true;
      // A row that begins "Disk full in module VELMORA" gives the report "Disk full".
      outcome.report = text.substr(0, text.find(" in module VELMORA"));
    }
  }
  return outcome;
}

std::string FreshStartProblem(const std::string& folder_path) {
  ScriptedDevice device;
  Console console(device);
  DataFolder folder(folder_path);
  Session session(console, folder);
  try {
    // Has to come first: the loops below take their count and names from the session's roster as
    // it stands afterwards.
    StartUp(session);
    for (int slot = 1; slot <= session.Roster.Count; ++slot) {
      SetDaysInMonth(session);
      if (auto problem = LoadBbsRecord(session, slot)) return *problem;
    }
  } catch (const ProgramEnd& end) {
    return std::string("the start ends: ") + end.what();
  }
  std::ostringstream out, err;
  // With a fixed today the commands' results do not depend on the day of the run.
  testing::FixedClock clock;
  CommandMachine machine{clock};
  if (RunCliCommand(CliCommand::List, {}, folder, out, err, machine) != 0) return "list: " + err.str();
  for (int slot = 1; slot <= session.Roster.Count; ++slot) {
    const std::string& name = session.Roster.Names[static_cast<std::size_t>(slot)];
    // Names are PC bytes; the command line takes them as the terminal shows them.
    if (RunCliCommand(CliCommand::Chart, {PcTextToUtf8(name)}, folder, out, err, machine) != 0) return "chart " + name + ": " + err.str();
  }
  return "";
}

}  // namespace velmora::reliability
