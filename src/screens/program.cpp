/*
 * Runs start-up and the menu loop on one session, and turns a ProgramEnd thrown inside them into
 * an exit status: 1 when terminated, otherwise 0 after an end report.
 */
#include "screens/program.h"

#include <utility>

#include "console/fatal.h"
#include "screens/main_menu.h"
#include "screens/session.h"
#include "screens/start_up.h"

namespace velmora {

namespace {

int Run(Session& session) {
  Console& console = session.Console;
  try {
    StartUp(session);
    MainMenu(session);
    console.Show();
    return 0;
  } catch (const ProgramEnd& end) {
    if (end.Reason == ProgramEnd::Why::Terminated) {
      console.Show();
      return 1;
    }
    try {
      ShowEndReport(console, end);
    } catch (const ProgramEnd&) {
      // Told to stop while the report waited for its key: the report stands.
    }
    return 0;
  }
}

}  // namespace

ProgramOutcome RunProgram(Device& device, DataFolder& folder) {
  Console console(device);
  Session session(console, folder);
  const int status = Run(session);
  // The session lives outside Run, so its unsaved work is still here after a fatal end.
  return {status, std::move(session.Unsaved)};
}

}  // namespace velmora
