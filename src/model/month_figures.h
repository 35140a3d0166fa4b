// Figures of a board's month that the chart works out rather than keeps.
#pragma once

#include "model/bbs_record.h"

namespace velmora {

// The budget of days 1 to `day`: the daily budget added day by day with
// AddMinSec, as the chart's second column shows it.
MinSec CumulativeBudget(const BbsRecord& record, int day);

}  // namespace velmora
