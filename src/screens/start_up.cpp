#include "screens/start_up.h"

#include "screens/title_screen.h"
#include "store/folder_recovery.h"
#include "store/roster_file.h"

namespace velmora {

void StartUp(Session& session) {
  session.Roster = Roster{};
  session.Record = BbsRecord{};
  TitleScreen(session.Console);
  // The screens hold the folder's lock from the program's first moment.
  RecoverFolder(session.Folder);
  std::optional<Roster> roster = LoadRoster(session.Folder);
  if (!roster) {
    // A first run: an empty roster for this month of the calendar.
    const CalendarDate today = session.Console.Device.Today();
    roster = EmptyRoster(today.Month, today.Year);
    SaveRoster(session.Folder, *roster);
  }
  session.Roster = std::move(*roster);
  session.Console.SetColours(kLightGrey, kBlack);
  session.Console.ClearScreen();
}

}  // namespace velmora
