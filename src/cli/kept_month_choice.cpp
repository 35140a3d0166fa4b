/*
 * Finds the folder of a kept month by listing the months, matching the wanted name and checking
 * that its roster file is there; each step that fails ends in a refusal.
 */
#include "cli/kept_month_choice.h"

#include <vector>

#include "cli/command_support.h"
#include "model/bbs_name.h"
#include "store/kept_months.h"

namespace velmora {

std::string NoMonthKeptText() {
  return "no month is kept in this folder (\"Start new month\" keeps each month it closes in " +
         std::string(kHistoryFolderName) + "/)";
}

std::string KeptMonthOrRefuse(const DataFolder& folder, std::string_view wanted, std::string& where) {
  const std::vector<KeptMonth> kept = ListKeptMonths(folder);
  if (kept.empty()) Refuse(NoMonthKeptText());
  const std::optional<KeptMonth> month = FindKeptMonth(kept, wanted);
  if (!month) Refuse("no month " + Quoted(std::string(wanted)) + " is kept in this folder ('velmora history' lists them)");
  where = std::string(kHistoryFolderName) + "/" + month->Name + ": ";
  std::string path = KeptMonthPath(folder, *month);
  // The prefix in where is set by now, so this refusal names the month, while the two above go
  // without it.
  RequireKeptRoster(DataFolder(path));
  return path;
}

void RequireKeptRoster(const DataFolder& month_folder) {
  // Only a missing file is refused here; other read failures pass.
  if (month_folder.TryRead(kRosterFileName).Outcome == FileRead::Status::Missing) {
    Refuse("it holds no \"" + kRosterFileName + "\"");
  }
}

}  // namespace velmora
