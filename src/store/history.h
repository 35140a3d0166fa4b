// The month the roll-over closes, kept before anything of it is changed:
// "DATA" and every rolled board's record file, byte for byte, copied into
// a folder of "history" named for the month (store/kept_months.h). The
// copy is whole or absent: it is built under a temporary name, each file
// and the folder synced, and only then renamed to its own name
// (never over a month already kept: a second copy is the next ".N"), and
// the history folder synced. A temporary folder that a killed run left is
// removed by the next keep.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/data_folder.h"

namespace velmora {

struct MonthToKeep {
  std::string MonthName;
  std::string YearText;
  std::vector<std::string> Boards;  // the BBS names whose record files are kept
};

// The steps of a keep, for tests that fail or stop it at each in turn.
enum class KeepStep { MakeHistory, MakeFolder, WriteFile, SyncFile, SyncFolder, Rename, SyncHistory };
// Asked before every step; an errno other than 0 makes that step fail with it.
using KeepFaults = std::function<int(KeepStep)>;

// The temporary folders of a keep begin with this; no kept month does.
inline constexpr std::string_view kKeepingPrefix = ".keeping-";

// Keeps the month; returns what is wrong when it cannot be kept whole, and
// then nothing of it is left in history. `kept_name` gets the name of the
// folder it was kept in.
[[nodiscard]] std::optional<std::string> KeepMonth(const DataFolder& folder, const MonthToKeep& month,
                                                   std::string* kept_name = nullptr, const KeepFaults& faults = {});

}  // namespace velmora
