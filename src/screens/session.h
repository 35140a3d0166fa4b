// Everything the program holds for the whole run, in one place, passed by
// reference to every screen and operation.
#pragma once

#include <string>

#include "console/console.h"
#include "model/bbs_record.h"
#include "store/data_folder.h"
#include "model/roster.h"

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
  BbsRecord Record;
  int CurrentSlot = 0;
  float DaysInMonth = 31;
  MenuMode Mode = MenuMode::None;
  PrintRun Print;
  std::string DeletedName;
};

// Where an operation sends the program when it is done: the menu drawn
// afresh, the menu's option prompt with its rows left on screen, the board
// list again (a print run's "Any more?"), or the end of the program.
enum class Next { MenuTop, OptionPrompt, BoardList, End };

}  // namespace velmora
