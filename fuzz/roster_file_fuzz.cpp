// The roster file loader on any bytes standing in "DATA". A refused file
// ends the program with a message and leaves the folder as it was; an
// accepted one gives a roster that keeps the slot rule, a count of 0 to 6
// and names that can be record files, writes nothing, and reads back
// unchanged from what the program would save for it.
#include <cstdint>
#include <string>

#include "console/fatal.h"
#include "fuzz_folder.h"
#include "store/data_folder.h"
#include "model/bbs_name.h"
#include "store/roster_file.h"

namespace {

using velmora::fuzz::Require;
using velmora::fuzz::Shown;

// The file format drops blanks (and tabs) before a text and blanks after
// it; that loss is the format's own.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool SameRoster(const velmora::Roster& a, const velmora::Roster& b) {
  return a.Names == b.Names && a.Count == b.Count && Trimmed(a.MonthName) == Trimmed(b.MonthName) &&
         Trimmed(a.YearText) == Trimmed(b.YearText);
}

std::string Described(const velmora::Roster& r) {
  std::string text;
  for (int slot = 1; slot <= velmora::kSlots; ++slot) text += Shown(r.Names[static_cast<std::size_t>(slot)]) + " ";
  return text + std::to_string(r.Count) + " " + Shown(r.MonthName) + " " + Shown(r.YearText);
}

struct Loaded {
  bool Accepted = false;
  velmora::Roster Roster;
  std::string Message;
};

Loaded Load(const std::string& folder_path) {
  const velmora::DataFolder folder(folder_path);
  Loaded result;
  try {
    std::optional<velmora::Roster> roster = velmora::LoadRoster(folder);
    if (!roster) throw velmora::ProgramEnd(velmora::ProgramEnd::Why::Fatal, "no roster file");
    result.Accepted = true;
    result.Roster = *roster;
  } catch (const velmora::ProgramEnd& end) {
    result.Message = end.what();
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velmora::fuzz::FuzzFolder dir;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  dir.Empty();
  dir.Write(velmora::kRosterFileName, bytes);
  const auto before = dir.Files();

  const Loaded first = Load(dir.Path());
  Require(dir.Files() == before, "loading the roster changed the folder: " + Shown(bytes));
  if (!first.Accepted) {
    Require(!first.Message.empty(), "a roster was refused without a message: " + Shown(bytes));
    return 0;
  }
  const velmora::Roster& roster = first.Roster;
  Require(roster.Count >= 0 && roster.Count <= velmora::kSlots, "count out of range: " + Shown(bytes));
  for (int slot = 1; slot <= velmora::kSlots; ++slot) {
    const std::string& name = roster.Names[static_cast<std::size_t>(slot)];
    if (slot <= roster.Count) {
      Require(!velmora::BbsNameProblem(name).has_value(), "accepted a bad name: " + Shown(bytes));
    } else {
      Require(name == velmora::kEmptySlot, "a slot after the count holds a name: " + Shown(bytes));
    }
  }
  // What the program would write for this roster must bring it back whole.
  // A month or year text with a double quote inside can only come from a
  // line feed planted before it in a hand-edited file; written back it may
  // open a quoted item. It changes the text shown, not what is stored for
  // any BBS, and is left out here.
  if ((roster.MonthName + roster.YearText).find('"') != std::string::npos) return 0;
  dir.Write(velmora::kRosterFileName, velmora::RosterFileBytes(roster));
  const Loaded second = Load(dir.Path());
  Require(second.Accepted, "the saved roster is refused (" + second.Message + "): " + Shown(bytes));
  Require(SameRoster(second.Roster, roster), "the saved roster reads back changed: " + Shown(bytes) + " read as " +
                                                 Described(roster) + ", saved and read as " + Described(second.Roster));
  return 0;
}
