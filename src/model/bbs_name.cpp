/*
 * Decides whether a text can name a BBS and words the reason when it cannot. BbsNameRefusal
 * applies the rules that need no roster, and CheckBbsName adds the comparison with the other
 * slots. RefusalText turns the result into a full line, BbsNameProblem into a phrase. The tests
 * run in a fixed order, which settles the reason given when a name breaks several rules.
 */
#include "model/bbs_name.h"

#include <algorithm>
#include <array>

#include "console/number_read.h"
#include "console/pc_charset.h"

namespace velmora {
namespace {

// These views point into the header's strings, which are initialised first because their
// definitions come earlier in this unit.
const std::array<std::string_view, 2> kProgramFiles{kRosterFileName, kPrinterFileName};

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
// The roster file could not give such a name back as it was written.
bool BreaksTheRosterFile(char c) { return c == ',' || c == '"'; }
bool IsBadCharacter(char c) { return IsControlByte(c) || IsSeparator(c) || BreaksTheRosterFile(c); }

bool SameIgnoringCase(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

bool UsedByAnotherSlot(const Roster& roster, int slot, std::string_view name) {
  for (int k = 1; k <= kSlots; ++k) {
    const std::string& other = roster.Names[static_cast<std::size_t>(k)];
    // The slot's own name is passed over so that it can be kept or typed in another letter case.
    if (k != slot && other != kEmptySlot && !other.empty() && SameIgnoringCase(other, name)) return true;
  }
  return false;
}

// The record file is named in UTF-8, up to three bytes for a PC character.
bool TooLongForAFileName(std::string_view name) {
  // A name of 100 bytes can still be too long: 100 full blocks take 300 bytes in UTF-8.
  return name.size() > kMaxFileNameBytes || PcTextToUtf8(name).size() > kMaxFileNameBytes;
}

template <typename Test>
bool Holds(std::string_view name, Test test) {
  return std::any_of(name.begin(), name.end(), test);
}

// Which bad character, for a message that says what is wrong.
std::string BadCharacterPhrase(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return "contains a \"/\"";
  if (name.find('\\') != std::string_view::npos) return "contains a \"\\\"";
  if (Holds(name, IsControlByte)) return "contains a control character";
  return "contains a comma or a double quote";
}

}  // namespace

NameRefusal BbsNameRefusal(std::string_view name) {
  // Must stay ahead of the tests below, since front() and back() are undefined on an empty name.
  if (name.empty()) return NameRefusal::Empty;
  if (name == kEmptySlot) return NameRefusal::EmptySlotMark;
  if (Holds(name, IsBadCharacter)) return NameRefusal::BadCharacter;
  if (name.front() == '.') return NameRefusal::LeadingDot;
  for (std::string_view own : kProgramFiles)
    if (SameIgnoringCase(own, name)) return NameRefusal::ProgramFile;
  if (name.front() == ' ' || name.back() == ' ' || TooLongForAFileName(name)) return NameRefusal::NotAFileName;
  return NameRefusal::None;
}

NameRefusal CheckBbsName(const Roster& roster, int slot, std::string_view name) {
  const NameRefusal refusal = BbsNameRefusal(name);
  // NotAFileName is held back until the roster has been searched, so a name that is both a
  // duplicate and no file name is reported as Duplicate.
  if (refusal != NameRefusal::None && refusal != NameRefusal::NotAFileName) return refusal;
  if (UsedByAnotherSlot(roster, slot, name)) return NameRefusal::Duplicate;
  return refusal;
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
  // Reached for None, which has no line in the table.
  return "";
}

std::optional<std::string> BbsNameProblem(std::string_view name) {
  switch (BbsNameRefusal(name)) {
    case NameRefusal::None: return std::nullopt;
    case NameRefusal::Empty: return "is empty";
    case NameRefusal::EmptySlotMark: return "is the empty-slot mark \"0\"";
    case NameRefusal::BadCharacter: return BadCharacterPhrase(name);
    case NameRefusal::LeadingDot: return "begins with \".\"";
    case NameRefusal::ProgramFile: return "is the name of one of the program's own files";
    // BbsNameRefusal sees no roster and does not return this; the case keeps the switch complete.
    case NameRefusal::Duplicate: break;
    case NameRefusal::NotAFileName:
      // One refusal covers three faults, so the length tests are made again, and what passes both
      // must have a blank at an end.
      if (name.size() > kMaxFileNameBytes) return "is longer than 255 characters";
      if (TooLongForAFileName(name)) return "is longer than 255 bytes as a file name in UTF-8";
      return "begins or ends with a blank";
  }
  return "cannot be a BBS name";
}

std::string ShownName(std::string_view name, std::size_t width) {
  const std::string_view dots = "...";
  // With width 12, a name of 15 characters keeps its first 9 before the dots. A width of 3 or less
  // leaves no room beside the dots, so the name stays whole.
  std::string shown(name.size() > width && width > dots.size() ? name.substr(0, width - dots.size()) : name);
  for (char& c : shown) {
    if (IsControlByte(c)) c = '?';
  }
  // Replacing control characters keeps the length, so a shorter text means the name was cut.
  if (shown.size() < name.size()) shown += dots;
  return shown;
}

}  // namespace velmora
