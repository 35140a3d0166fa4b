// The bytes of a record file, written out by hand for tests: the header line
// (total, daily budget, monthly budget) in 14-column zones, two lines a day
// for the day's log, one line a day for the day's total.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "model/bbs_record.h"

namespace velmora::testing {

// Numbers with their sign position (a blank unless the number is
// negative) and trailing blank, each but the last padded to the next
// 14-column zone.
inline std::string ZonedLine(const std::vector<std::string>& numbers) {
  std::string line;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    std::string item = (numbers[i].starts_with('-') ? "" : " ") + numbers[i] + " ";
    if (i + 1 < numbers.size()) item.resize(14, ' ');
    line += item;
  }
  return line + "\r\n";
}

struct LoggedDay {
  int Day;
  std::string LogMinutes, LogSeconds, TotalMinutes, TotalSeconds;
};

inline std::string RecordText(const std::vector<std::string>& header, int days,
                              const std::vector<LoggedDay>& logged = {}) {
  std::vector<LoggedDay> all(static_cast<std::size_t>(days) + 1, LoggedDay{0, "0", "0", "0", "0"});
  for (const LoggedDay& d : logged) all[static_cast<std::size_t>(d.Day)] = d;
  std::string text = ZonedLine(header);
  for (int d = 1; d <= days; ++d) {
    text += ZonedLine({all[d].LogMinutes}) + ZonedLine({all[d].LogSeconds});
  }
  for (int d = 1; d <= days; ++d) text += ZonedLine({all[d].TotalMinutes, all[d].TotalSeconds});
  return text;
}

// A record with nothing logged and the daily budget `minutes`:`seconds`.
inline std::string EmptiedRecord(const std::string& minutes, const std::string& seconds,
                                 const std::string& monthly, int days) {
  return RecordText({"0", "0", minutes, seconds, monthly}, days);
}

// The file of a record whose figures are all whole numbers.
inline std::string RecordTextOf(const BbsRecord& r, int days) {
  const auto whole = [](float value) { return std::to_string(std::lround(value)); };
  std::vector<LoggedDay> logged;
  for (int d = 1; d <= days; ++d) {
    logged.push_back({d, whole(r.DayLog[d].Minutes), whole(r.DayLog[d].Seconds), whole(r.DayTotal[d].Minutes),
                      whole(r.DayTotal[d].Seconds)});
  }
  return RecordText({whole(r.TotalOnline.Minutes), whole(r.TotalOnline.Seconds), whole(r.DailyBudget.Minutes),
                     whole(r.DailyBudget.Seconds), whole(r.MonthlyBudgetMinutes)},
                    days, logged);
}

}  // namespace velmora::testing
