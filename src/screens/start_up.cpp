#include "screens/start_up.h"

#include "screens/title_screen.h"
#include "store/roster_file.h"

namespace velmora {

void StartUp(Session& session) {
  session.Roster = Roster{};
  session.Record = BbsRecord{};
  TitleScreen(session.Console);
  LoadRoster(session);
  session.Console.SetColours(kLightGrey, kBlack);
  session.Console.ClearScreen();
}

}  // namespace velmora
