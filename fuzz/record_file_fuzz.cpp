// The record file loader on any bytes standing in a BBS's record file; the
// first byte chooses the month's length (28 to 31 days). A refused file
// leaves the record in memory and the folder untouched and says what is
// wrong; an accepted one gives figures that are all finite, and the file the
// program would save for them reads back to the same file.
#include <cmath>
#include <cstdint>
#include <string>

#include "console/fatal.h"
#include "fuzz_folder.h"
#include "store/data_folder.h"
#include "store/record_file.h"

namespace {

using velmora::fuzz::Require;
using velmora::fuzz::Shown;

const std::string kBbs = "BOARD";

bool AllFinite(const velmora::BbsRecord& r) {
  auto finite = [](const velmora::MinSec& t) { return std::isfinite(t.Minutes) && std::isfinite(t.Seconds); };
  bool ok = finite(r.TotalOnline) && finite(r.DailyBudget) && std::isfinite(r.MonthlyBudgetMinutes);
  for (int d = 1; d <= velmora::kMaxDays; ++d) ok = ok && finite(r.DayLog[d]) && finite(r.DayTotal[d]);
  return ok;
}

// A record whose every figure is a mark, to see what a refused load touched.
velmora::BbsRecord Marked() {
  velmora::BbsRecord r;
  r.TotalOnline = {-7, -7};
  r.DailyBudget = {-7, -7};
  r.MonthlyBudgetMinutes = -7;
  r.DayLog.fill({-7, -7});
  r.DayTotal.fill({-7, -7});
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velmora::fuzz::FuzzFolder dir;
  if (size == 0) return 0;
  const float days = static_cast<float>(28 + data[0] % 4);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  dir.Empty();
  dir.Write(kBbs, bytes);
  const auto before = dir.Files();

  velmora::DataFolder folder(dir.Path());
  velmora::BbsRecord record = Marked();
  std::optional<std::string> problem;
  try {
    problem = velmora::ReadRecordFile(folder, kBbs, days, record);
  } catch (const velmora::ProgramEnd& end) {
    problem = std::string(end.what());
  }
  Require(dir.Files() == before, "reading the record changed the folder: " + Shown(bytes));
  if (problem) {
    Require(!problem->empty(), "a record was refused without a message: " + Shown(bytes));
    Require(record == Marked(), "a refused record changed the one in memory: " + Shown(bytes));
    return 0;
  }
  Require(AllFinite(record), "a record with a figure that is not finite: " + Shown(bytes));
  const std::string saved = velmora::RecordFileBytes(record, days);
  dir.Write(kBbs, saved);
  velmora::BbsRecord again = Marked();
  const std::optional<std::string> second = velmora::ReadRecordFile(folder, kBbs, days, again);
  Require(!second.has_value(), "the saved record is refused: " + Shown(bytes));
  Require(velmora::RecordFileBytes(again, days) == saved, "the saved record reads back changed: " + Shown(bytes));
  return 0;
}
