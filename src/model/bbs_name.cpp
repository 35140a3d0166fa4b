#include "model/bbs_name.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/console.h"
#include "terminal/file_printer.h"
#include "console/number_read.h"
#include "store/file_names.h"
#include "store/roster_file.h"

namespace velmora {
namespace {

// A typed line is never longer than a file name may be.
static_assert(kMaxLineLength <= kMaxFileNameBytes);

// Files the program itself keeps in the data folder: the roster file and
// the file the printer output goes to. The temporary file of a save begins
// with a dot, like every name the folder keeps to itself.
const std::array<std::string_view, 2> kProgramFiles{kRosterFileName, kPrinterFileName};

bool IsBadCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ',' || c == '"';
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

bool UsedByAnotherSlot(const Roster& roster, int slot, std::string_view name) {
  for (int k = 1; k <= kSlots; ++k) {
    const std::string& other = roster.Names[static_cast<std::size_t>(k)];
    if (k != slot && other != EMPTY_SLOT && !other.empty() && SameIgnoringCase(other, name))
      return true;
  }
  return false;
}

}  // namespace

NameRefusal CheckBbsName(const Roster& roster, int slot, std::string_view name) {
  if (name.empty()) return NameRefusal::Empty;
  if (name == EMPTY_SLOT) return NameRefusal::EmptySlotMark;
  if (std::any_of(name.begin(), name.end(), IsBadCharacter)) return NameRefusal::BadCharacter;
  if (name.front() == '.') return NameRefusal::LeadingDot;
  for (std::string_view own : kProgramFiles)
    if (SameIgnoringCase(own, name)) return NameRefusal::ProgramFile;
  if (UsedByAnotherSlot(roster, slot, name)) return NameRefusal::Duplicate;
  // The roster file is read back with the store's own rule; a name it would
  // refuse must never be written.
  if (BbsNameProblem(name)) return NameRefusal::NotAFileName;
  return NameRefusal::None;
}

std::string_view RefusalText(NameRefusal refusal) {
  struct Line {
    NameRefusal Refusal;
    std::string_view Text;
  };
  static constexpr std::array<Line, 7> kLines{{
      {NameRefusal::Empty, "Please type a name for the BBS."},
      {NameRefusal::EmptySlotMark, "The name 0 marks an empty slot. Please type another."},
      {NameRefusal::BadCharacter, "A name may not hold / \\ , \" or control keys. Please type another."},
      {NameRefusal::LeadingDot, "A name may not begin with a dot. Please type another."},
      {NameRefusal::ProgramFile, "VELMORA keeps its own file under that name. Please type another."},
      {NameRefusal::Duplicate, "Another BBS has that name. Please type another."},
      {NameRefusal::NotAFileName, "That name cannot be a file name. Please type another."},
  }};
  for (const Line& line : kLines)
    if (line.Refusal == refusal) return line.Text;
  return "";
}

}  // namespace velmora
