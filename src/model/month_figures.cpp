#include "model/month_figures.h"

namespace velmora {

MinSec CumulativeBudget(const BbsRecord& record, int day) {
  MinSec cumulative;
  for (int d = 1; d <= day; ++d) cumulative = AddMinSec(cumulative, record.DailyBudget);
  return cumulative;
}

}  // namespace velmora
