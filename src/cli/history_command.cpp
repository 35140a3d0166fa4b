#include "cli/command_bodies.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/cli_text.h"
#include "cli/commands.h"
#include "cli/kept_month_choice.h"
#include "console/pc_charset.h"
#include "model/min_sec.h"
#include "store/kept_months.h"
#include "store/record_file.h"

namespace velmora {
namespace {

constexpr std::size_t kColumnGap = 4;

struct HistoryLine {
  std::string Name;
  std::string Month;   // "January, 1994", or what is wrong with the kept month
  std::string Boards;  // "DRAGON 36:15   KNIGHT 0:00"
};

// One kept month read as the data folder is; every problem goes to the
// error stream, named for the month.
HistoryLine ReadKeptMonth(CommandRun& run, const KeptMonth& kept, bool& damaged) {
  HistoryLine line{kept.Name, {}, {}};
  const std::string where = std::string(kHistoryFolderName) + "/" + kept.Name + ": ";
  auto complain = [&](const std::string& problem) {
    run.Err << "velmora: " << where << problem << "\n";
    damaged = true;
  };
  DataFolder folder(KeptMonthPath(run.Session.Folder, kept));
  Session session(run.Session.Console, folder);
  try {
    RequireKeptRoster(folder);
    LoadRosterOrRefuse(session);
  } catch (const CommandRefused& refused) {
    complain(refused.what());
    line.Month = "cannot be read";
    return line;
  }
  line.Month = MonthText(session.Roster);
  for (int slot = 1; slot <= SlotsInUse(session.Roster); ++slot) {
    const std::string& name = session.Roster.Names[slot];
    BbsRecord record;
    std::string total = "unreadable";
    if (std::optional<std::string> problem = ReadRecordFile(folder, name, session.DaysInMonth, record)) {
      complain(*problem);
    } else {
      total = MinSecText(record.TotalOnline);
    }
    line.Boards += (line.Boards.empty() ? "" : "   ") + PcTextToUtf8(name) + " " + total;
  }
  if (line.Boards.empty()) line.Boards = "no boards";
  return line;
}

}  // namespace

// A kept month that cannot be read is listed as such and makes the listing
// end with the refusal status, the other months still shown.
int ListHistory(CommandRun& run) {
  const std::vector<KeptMonth> kept = ListKeptMonths(run.Session.Folder);
  if (kept.empty()) Refuse(NoMonthKeptText());
  bool damaged = false;
  std::vector<HistoryLine> lines;
  std::size_t name_width = 0, month_width = 0;
  for (const KeptMonth& month : kept) {
    const HistoryLine& line = lines.emplace_back(ReadKeptMonth(run, month, damaged));
    name_width = std::max(name_width, CodePoints(line.Name));
    month_width = std::max(month_width, CodePoints(line.Month));
  }
  for (const HistoryLine& line : lines) {
    std::string text = PadRight(line.Name, name_width + kColumnGap) + PadRight(line.Month, month_width + kColumnGap) +
                       line.Boards;
    text.erase(text.find_last_not_of(' ') + 1);
    run.Out << text << "\n";
  }
  return damaged ? kCommandRefusedStatus : 0;
}

}  // namespace velmora
