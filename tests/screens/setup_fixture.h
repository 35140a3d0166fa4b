// What the set-up dialog tests share: a roster put straight into the state,
// the keys of one pass of the dialog, and the bytes of a record file built
// by hand from its figures.
#pragma once

#include <string>
#include <vector>

#include "screens/budget_setup.h"
#include "support/program_fixture.h"

namespace velmora::testing {

// A number as the record file holds it, padded to its 14-column zone.
inline std::string Zone(const std::string& number) { return number + std::string(14 - number.size(), ' '); }

// A record with nothing logged: the daily budget minutes and seconds and the
// monthly budget in their file texts (" 6 ", " 26 ", " 199.79 ").
inline std::string RecordBytes(const std::string& minutes, const std::string& seconds,
                               const std::string& monthly, int days) {
  std::string bytes = Zone(" 0 ") + Zone(" 0 ") + Zone(minutes) + Zone(seconds) + monthly + "\r\n";
  for (int line = 0; line < 2 * days; ++line) bytes += " 0 \r\n";
  for (int day = 0; day < days; ++day) bytes += Zone(" 0 ") + " 0 \r\n";
  return bytes;
}

inline std::string ClearedRecordBytes(int days) { return RecordBytes(" 0 ", " 0 ", " 0 ", days); }

// The prompt column's indent.
inline std::string At8(const std::string& text) { return std::string(7, ' ') + text; }

struct Pass {
  std::string MonthLine;
  std::string Name;
  std::vector<std::string> Amounts;  // payment, fee, rate, free hours as typed
};

class SetUpDialog : public ProgramFixture {
 protected:
  SetUpDialog() { UseRoster({}, "March", "1993"); }

  void TypePass(const Pass& pass) {
    Device.TypeLine(pass.MonthLine);
    Device.TypeLine(pass.Name);
    for (const std::string& amount : pass.Amounts) Device.TypeLine(amount);
  }

  bool Run() {
    return RunUntilKeysEnd([&] { BudgetSetUp(Session); });
  }

  // Whether any screen the dialog waited on showed `text` on `row`.
  bool SomeFrameShows(int row, const std::string& text) const {
    for (const Screen& frame : Device.Frames)
      if (RowText(frame, row).find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace velmora::testing
