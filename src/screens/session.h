// What the screens hold for the whole run, in one place, passed by
// reference to every screen and operation. Nothing below the screens sees
// it: the files are read and written with the values taken out of it.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"
#include "model/bbs_record.h"
#include "model/roster.h"
#include "screens/unsaved_work.h"
#include "store/data_folder.h"

namespace velmora {

// The operation pending between the main menu and the board list.
enum class MenuMode { None, Delete, ResetUp };

struct PrintRun {
  bool On = false;
  int PageCounter = 0;  // charts shown since the last form feed
};

struct Session {
  Session(velmora::Console& console, DataFolder& folder) : Console(console), Folder(folder) {}

  velmora::Console& Console;
  DataFolder& Folder;
  velmora::Roster Roster;
  BbsRecord Record;  // the one BBS being worked on
  int CurrentSlot = 0;
  float DaysInMonth = 31;
  MenuMode Mode = MenuMode::None;
  PrintRun Print;
  std::string DeletedName;  // for the notice after a delete
  UnsavedWork Unsaved;      // what a failed save left undone, told after the run
};

// Where an operation sends the program when it is done: the menu drawn
// afresh, the menu's option prompt with its rows left on screen, the board
// list again (a print run's "Any more?"), or the end of the program.
enum class Next { MenuTop, OptionPrompt, BoardList, End };

// DaysInMonth from the roster's month and year.
void SetDaysInMonth(Session& session);

// Reads the record file of the BBS in `slot` into the session's record for
// the current DaysInMonth; what is wrong when it cannot (the record is then
// as it was).
[[nodiscard]] std::optional<std::string> LoadBbsRecord(Session& session, int slot);

}  // namespace velmora
