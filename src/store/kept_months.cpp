/*
 * Turns a month name and year text into a folder name, and the folder names found in history back
 * into months and copy numbers. KeptMonthOf splits a name at its last dot, and ListKeptMonths
 * applies it to the entries of the history folder and sorts what remains. FindKeptMonth searches
 * such a list without touching the disk. The split relies on NamePart letting no dot through: a
 * year text "94.2" becomes "94_2", not a second copy of "94".
 */
#include "store/kept_months.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <tuple>

#include "model/calendar_month.h"
#include "store/folder_files.h"

namespace velmora {
namespace {

constexpr std::size_t kLongestPart = 64;
constexpr int kLastCopy = 1'000'000;
constexpr std::string_view kFirstCopySuffix = ".1";  // the first copy has none of its own

bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string NamePart(std::string_view text) {
  text = WithoutBlanks(text).substr(0, kLongestPart);
  if (text.empty()) return "_";
  std::string part;
  for (char c : text) part += IsAsciiLetterOrDigit(c) || c == '-' ? c : '_';
  return part;
}

bool ReadsAsCalendarName(std::string_view name) {
  if (name.size() != 7 || name[4] != '-') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i != 4 && (name[i] < '0' || name[i] > '9')) return false;
  }
  return true;
}

bool IsFolderIn(int history, const char* name) {
  struct stat info {};
  return ::fstatat(history, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string KeptMonthName(std::string_view month_name, std::string_view year_text) {
  if (std::optional<CalendarMonth> month = CalendarMonthOf(month_name, year_text)) return MonthIsoText(*month);
  const std::string year = NamePart(year_text);
  const std::string month = NamePart(month_name);
  // Keeps free text out of the calendar form: if year "1994" and month "13" make no calendar
  // month, the result is "1994-_13", not "1994-13".
  if (ReadsAsCalendarName(year + "-" + month)) return year + "-_" + month;
  return year + "-" + month;
}

std::optional<KeptMonth> KeptMonthOf(std::string_view folder_name) {
  if (folder_name.empty() || folder_name.front() == '.') return std::nullopt;
  KeptMonth kept{std::string(folder_name), std::string(folder_name), 1};
  const std::size_t dot = folder_name.rfind('.');
  if (dot == std::string_view::npos) return kept;
  // Only the roll-over's own suffixes count as copies: ".2" on, no zeros
  // in front. A name a month never gets is still listed, as itself.
  const std::string_view suffix = folder_name.substr(dot + 1);
  int copy = 0;
  const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), copy);
  // The order matters: an empty suffix, as in "1994-01.", already fails in from_chars, so front()
  // is never called on it. "1994-01.02" and "1994-01.1" stay whole names with copy 1.
  if (error == std::errc{} && end == suffix.data() + suffix.size() && suffix.front() != '0' && copy >= 2 &&
      copy <= kLastCopy) {
    kept.Month = std::string(folder_name.substr(0, dot));
    kept.Copy = copy;
  }
  return kept;
}

std::vector<KeptMonth> ListKeptMonths(const DataFolder& folder) {
  std::vector<KeptMonth> kept;
  FileDescriptor history = OpenFolder(AT_FDCWD, HistoryPath(folder));
  if (!history.Valid()) return kept;
  // closedir closes the descriptor given to fdopendir, so the listing gets a duplicate and
  // `history` stays open for IsFolderIn.
  DIR* entries = ::fdopendir(::fcntl(history.Get(), F_DUPFD_CLOEXEC, 0));
  if (entries == nullptr) return kept;
  while (const dirent* entry = ::readdir(entries)) {
    std::optional<KeptMonth> month = KeptMonthOf(entry->d_name);
    if (month && IsFolderIn(history.Get(), entry->d_name)) kept.push_back(std::move(*month));
  }
  ::closedir(entries);
  // readdir promises no order. Copies compare as numbers, so ".10" comes after ".9".
  std::sort(kept.begin(), kept.end(), [](const KeptMonth& a, const KeptMonth& b) {
    return std::tie(a.Month, a.Copy, a.Name) < std::tie(b.Month, b.Copy, b.Name);
  });
  return kept;
}

std::optional<KeptMonth> FindKeptMonth(const std::vector<KeptMonth>& kept, std::string_view wanted) {
  std::optional<KeptMonth> found;
  for (const KeptMonth& month : kept) {
    // A month match wins over a folder name: with copies 1 to 3 of "1994-01", that text finds copy
    // 3, though copy 1 bears exactly that name.
    if (month.Month == wanted && (!found || month.Copy > found->Copy)) found = month;
  }
  if (found) return found;
  for (const KeptMonth& month : kept) {
    if (month.Name == wanted || (month.Copy == 1 && month.Name + std::string(kFirstCopySuffix) == wanted)) return month;
  }
  return std::nullopt;
}

std::string HistoryPath(const DataFolder& folder) {
  return folder.PathOf(kHistoryFolderName);
}

std::string KeptMonthPath(const DataFolder& folder, const KeptMonth& month) {
  return HistoryPath(folder) + "/" + month.Name;
}

}  // namespace velmora
