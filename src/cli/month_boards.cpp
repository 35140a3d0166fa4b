/*
 * Walks the roster's slots from 1 upward and reads each board's record straight into its place in
 * the returned vector, refusing with the reader's own problem text.
 */
#include "cli/month_boards.h"

#include <optional>

#include "store/record_file.h"

namespace velmora {

std::vector<BoardMonth> ReadEveryBoardOrRefuse(const Session& session) {
  std::vector<BoardMonth> boards;
  for (int slot = 1; slot <= SlotsInUse(session.Roster); ++slot) {
    BoardMonth& board = boards.emplace_back(BoardMonth{session.Roster.Names[slot], BbsRecord{}});
    if (std::optional<std::string> problem =
            ReadRecordFile(session.Folder, board.Name, session.DaysInMonth, board.Record)) {
      Refuse(*problem);
    }
  }
  return boards;
}

}  // namespace velmora
