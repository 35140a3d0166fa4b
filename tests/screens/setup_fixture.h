// What the set-up dialog tests share: a roster put straight into the
// session and the keys of one pass of the dialog.
#pragma once

#include <string>
#include <vector>

#include "screens/budget_setup.h"
#include "support/program_fixture.h"
#include "support/record_text.h"

namespace velmora::testing {

// A record with nothing logged for a month of `days` days.
inline std::string ClearedRecordBytes(int days) { return EmptiedRecord("0", "0", "0", days); }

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
