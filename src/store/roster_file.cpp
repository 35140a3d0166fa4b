// The roster file is read item by item, the way it always was, and then
// checked as a whole before the program takes it: a roster whose count or
// names the other screens cannot live with is refused with a message that
// names the fault, and nothing is written.
#include "store/roster_file.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "model/month_table.h"
#include "console/fatal.h"
#include "console/file_items.h"
#include "console/number_form.h"
#include "store/file_names.h"

namespace velmora {
namespace {

Roster EmptyRoster(CalendarMonth today) {
  Roster roster;
  for (int slot = 1; slot <= kSlots; ++slot) roster.Names[slot] = EMPTY_SLOT;
  roster.Count = 0;
  const int month = today.Month >= 1 && today.Month <= 12 ? today.Month : 1;
  roster.MonthName = std::string(MonthAt(month - 1).Name);
  roster.YearText = std::to_string(today.Year);
  return roster;
}

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::optional<std::string> SlotProblem(const Roster& roster, int slot) {
  const std::string& name = roster.Names[slot];
  const std::string where = "slot " + std::to_string(slot);
  if (slot > roster.Count) {
    if (name == EMPTY_SLOT) return std::nullopt;
    return where + " holds a name, but the count is " + std::to_string(roster.Count);
  }
  if (name == EMPTY_SLOT) return where + " is empty, but the count is " + std::to_string(roster.Count);
  if (auto problem = BbsNameProblem(name)) return "the name in " + where + " " + *problem;
  return std::nullopt;
}

// Reads the nine items; the count as it stood in the file, for the message.
Roster ReadRoster(const std::string& bytes, float& count) {
  FileReader reader(bytes);
  Roster roster;
  for (int slot = 1; slot <= kSlots; ++slot) roster.Names[slot] = reader.ReadText();
  count = reader.ReadNumber();
  roster.MonthName = reader.ReadText();
  roster.YearText = reader.ReadText();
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

CalendarMonth LocalCalendarMonth() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return {local.tm_mon + 1, local.tm_year + 1900};
}

std::string RosterFileBytes(const Roster& roster) {
  FileWriter writer;
  for (int slot = 1; slot <= kSlots; ++slot) writer.PrintText(roster.Names[slot], Ending::LineEnd);
  writer.PrintNumber(roster.Count, Ending::LineEnd);
  writer.PrintText(TextThatReadsBack(roster.MonthName), Ending::LineEnd);
  writer.PrintText(TextThatReadsBack(roster.YearText), Ending::LineEnd);
  return writer.Bytes();
}

void LoadRoster(Session& session) { LoadRoster(session, LocalCalendarMonth()); }

void LoadRoster(Session& session, CalendarMonth today) {
  const std::optional<std::string> bytes = session.Folder.Read(kRosterFileName);
  if (!bytes) {
    session.Roster = EmptyRoster(today);
    SaveRoster(session);
    return;
  }
  float count = 0;
  Roster roster = ReadRoster(*bytes, count);
  // The count is a whole number in the file's own rounding: halves to even.
  const float whole = std::nearbyint(count);
  if (!(whole >= 0 && whole <= kSlots)) {
    FatalError(kRosterFileName + ": the count " + Trimmed(NumberText(count)) + " is outside 0 to 6");
  }
  roster.Count = static_cast<std::int16_t>(whole);
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (auto problem = SlotProblem(roster, slot)) FatalError(kRosterFileName + ": " + *problem);
  }
  session.Roster = std::move(roster);
}

void SaveRoster(Session& session) { session.Folder.Replace(kRosterFileName, RosterFileBytes(session.Roster)); }

}  // namespace velmora
