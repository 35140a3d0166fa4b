#include "screens/start_up.h"

#include "screens/title_screen.h"
#include "store/roster_file.h"

namespace velmora {

void StartUp(State& state) {
  state.roster = Roster{};
  state.record = BbsRecord{};
  TitleScreen(state.console);
  LoadRoster(state);
  state.console.SetColours(kLightGrey, kBlack);
  state.console.ClearScreen();
}

}  // namespace velmora
