// The months kept in the data folder's "history" folder, one folder each,
// named for the month it keeps:
//
//   1994-01      January 1994: the year of four digits and the month's
//                number, for one of the twelve month names and a year text
//                that is four digits (blanks around it aside)
//   94-Sept      any other month name or year text: the year text, "-" and
//                the month name, blanks around each dropped, every byte
//                other than a letter, a digit or "-" made "_" (so a PC
//                letter such as an accented one becomes "_"), an empty text
//                written "_", each cut to 64 bytes; a result that reads
//                like the first form gets "_" before its month
//   1994-01.2    the second copy of a month already kept, then .3 and on
//
// Names beginning with "." are no kept months: the roll-over builds a
// month under such a name before it gives it its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_folder.h"

namespace velmora {

inline constexpr std::string_view kHistoryFolderName = "history";

// The name of the folder that keeps this month (its first copy).
std::string KeptMonthName(std::string_view month_name, std::string_view year_text);

struct KeptMonth {
  std::string Name;   // its folder in history: "1994-01.2"
  std::string Month;  // the month it keeps: "1994-01"
  int Copy = 1;
  bool operator==(const KeptMonth&) const = default;
};

// A folder name as a kept month, or nothing for a name that is none.
std::optional<KeptMonth> KeptMonthOf(std::string_view folder_name);

// The folder's kept months, by month and then by copy; none when the folder
// has no history.
std::vector<KeptMonth> ListKeptMonths(const DataFolder& folder);

// The kept month `wanted` names: the latest copy of a month ("1994-01"),
// or one copy by its own name ("1994-01.2"; "1994-01.1" for the first).
std::optional<KeptMonth> FindKeptMonth(const std::vector<KeptMonth>& kept, std::string_view wanted);

std::string HistoryPath(const DataFolder& folder);
// A kept month's folder, to be read as the data folder is.
std::string KeptMonthPath(const DataFolder& folder, const KeptMonth& month);

}  // namespace velmora
