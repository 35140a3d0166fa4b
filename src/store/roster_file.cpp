// The roster file is read item by item, the way it always was, and then
// checked as a whole before the program takes it: a roster whose count or
// names the other screens cannot live with is refused with a message that
// names the fault, and nothing is written.
#include "store/roster_file.h"

#include <cmath>
#include <optional>

#include "console/fatal.h"
#include "console/file_items.h"
#include "console/number_form.h"
#include "console/number_read.h"
#include "model/bbs_name.h"

namespace velmora {
namespace {

constexpr std::size_t kRosterLines = 9;

std::optional<std::string> SlotProblem(const Roster& roster, int slot) {
  const std::string& name = roster.Names[slot];
  const std::string where = "slot " + std::to_string(slot);
  if (slot > roster.Count) {
    if (name == kEmptySlot) return std::nullopt;
    return where + " holds a name, but the count is " + std::to_string(roster.Count);
  }
  if (name == kEmptySlot) return where + " is empty, but the count is " + std::to_string(roster.Count);
  if (auto problem = BbsNameProblem(name)) return "the name in " + where + " " + *problem;
  return std::nullopt;
}

// Two slots of one name would share one record file and overwrite each
// other's month; a file system may ignore case, so the set-up's rule holds.
std::optional<std::string> SharedName(const Roster& roster) {
  for (int slot = 2; slot <= roster.Count; ++slot) {
    for (int earlier = 1; earlier < slot; ++earlier) {
      if (UpperCase(roster.Names[earlier]) == UpperCase(roster.Names[slot])) {
        return "slots " + std::to_string(earlier) + " and " + std::to_string(slot) + " hold the same name";
      }
    }
  }
  return std::nullopt;
}

// Reads the nine items; the count as it stood in the file, for the message.
// Anything after them but blank lines would be dropped at the next save:
// such a file is refused.
Roster ReadRoster(const std::string& bytes, float& count) {
  FileReader reader(bytes);
  Roster roster;
  for (int slot = 1; slot <= kSlots; ++slot) roster.Names[slot] = reader.ReadText();
  count = reader.ReadNumber();
  roster.MonthName = reader.ReadText();
  roster.YearText = reader.ReadText();
  if (!reader.OnlyBlankLinesLeft()) {
    const std::size_t lines = reader.LineCount();
    if (lines > kRosterLines) {
      FatalError(kRosterFileName + ": it has " + std::to_string(lines) + " lines, not " + std::to_string(kRosterLines));
    }
    FatalError(kRosterFileName + ": it holds more than nine items");
  }
  return roster;
}

// A month or year text with a comma or a line end in it (typed in quotes,
// or quoted in a hand-edited file) would split into two items when read
// back and shift the rest of the file; written in quotes it comes back
// whole. Such a text can hold no quote of its own. Every other text is
// written as it stands, so the blanks the file format drops still go.
std::string TextThatReadsBack(const std::string& text) {
  const bool splits = text.find_first_of(",\r\n") != std::string::npos;
  if (!splits || text.find('"') != std::string::npos) return text;
  return '"' + text + '"';
}

}  // namespace

std::string RosterFileBytes(const Roster& roster) {
  FileWriter writer;
  for (int slot = 1; slot <= kSlots; ++slot) writer.PrintText(roster.Names[slot], Ending::LineEnd);
  writer.PrintNumber(roster.Count, Ending::LineEnd);
  writer.PrintText(TextThatReadsBack(roster.MonthName), Ending::LineEnd);
  writer.PrintText(TextThatReadsBack(roster.YearText), Ending::LineEnd);
  return writer.Bytes();
}

std::optional<Roster> LoadRoster(const DataFolder& folder) {
  const std::optional<std::string> bytes = folder.Read(kRosterFileName);
  if (!bytes) return std::nullopt;
  float count = 0;
  Roster roster = ReadRoster(*bytes, count);
  // The count is a whole number in the file's own rounding: halves to even.
  const float whole = std::nearbyint(count);
  if (!(whole >= 0 && whole <= kSlots)) {
    FatalError(kRosterFileName + ": the count " + BareNumberText(count) + " is outside 0 to 6");
  }
  roster.Count = static_cast<std::int16_t>(whole);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (auto problem = SlotProblem(roster, slot)) FatalError(kRosterFileName + ": " + *problem);
  }
  if (auto problem = SharedName(roster)) FatalError(kRosterFileName + ": " + *problem);
  return roster;
}

NewFile RosterFileOf(const Roster& roster) { return {kRosterFileName, RosterFileBytes(roster)}; }

void SaveRoster(DataFolder& folder, const Roster& roster) { folder.ReplaceAll({RosterFileOf(roster)}); }

}  // namespace velmora
