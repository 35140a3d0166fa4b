// Which names can serve as a BBS name. The name is also the name of the
// BBS's record file in the data folder (in UTF-8) and a line of the roster
// file (in PC bytes), so it must be a plain file name that no other file of
// the program uses, in any letter case (a folder may live on a file system
// that ignores case), must read back from the roster file as written, and
// must not look like an empty slot. The set-up dialog, the roster file's reader and the record
// files all go by this one rule.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/roster.h"

namespace velmora {

// The program's own files in the data folder.
inline const std::string kRosterFileName = "DATA";
inline const std::string kPrinterFileName = "PRINTER.TXT";

// The longest file name the file system takes, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A byte below the blank or DEL: no part of a file name or a message line.
inline bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

enum class NameRefusal {
  None,
  Empty,
  EmptySlotMark,  // "0" would read as an empty slot
  BadCharacter,   // a path separator, a control character, a comma or a double quote
  LeadingDot,     // ".", ".." and hidden files
  ProgramFile,    // the program's own files
  Duplicate,      // another BBS of the roster, in any letter case
  NotAFileName,   // blanks at either end, or longer than a file name may be (in UTF-8)
};

// Why `name` can be no BBS's name whatever the roster holds; None when it can.
NameRefusal BbsNameRefusal(std::string_view name);

// Why `name` cannot be the name of the BBS in `slot`; None when it can.
// The slot's own present name never counts as a duplicate.
NameRefusal CheckBbsName(const Roster& roster, int slot, std::string_view name);

// The line the set-up dialog shows for a refused name.
std::string_view RefusalText(NameRefusal refusal);

// Why `name` can be no BBS's name, as a phrase after the name in a message
// ("contains a \"/\""), or nothing when it can.
std::optional<std::string> BbsNameProblem(std::string_view name);

// The name as it may stand in a one-line message: control characters shown
// as "?", and shortened with "..." when longer than `width`.
std::string ShownName(std::string_view name, std::size_t width = 12);

}  // namespace velmora
