// Which typed names can serve as a BBS name. The name is also the name of
// the BBS's record file in the data folder and a line of the roster file,
// so it must be a plain file name that no other file of the program uses,
// must read back from the roster file as written, and must not look like an
// empty slot.
#pragma once

#include <string_view>

#include "model/roster.h"

namespace velmora {

enum class NameRefusal {
  None,
  Empty,
  EmptySlotMark,  // "0" would read as an empty slot
  BadCharacter,   // a path separator, a control character, a comma or a double quote
  LeadingDot,     // ".", ".." and hidden files
  ProgramFile,    // the program's own files
  Duplicate,      // another BBS of the roster, in any letter case
  NotAFileName,   // anything else the data folder will not take as a BBS's file
};

// Why `name` cannot be the name of the BBS in `slot`; None when it can.
// The slot's own present name never counts as a duplicate.
NameRefusal CheckBbsName(const Roster& roster, int slot, std::string_view name);

// The line the set-up dialog shows for a refused name.
std::string_view RefusalText(NameRefusal refusal);

}  // namespace velmora
