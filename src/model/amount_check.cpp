/*
 * Tries the budget steps that a newly typed amount takes part in and turns a failed one into a
 * problem with its message.
 */
#include "model/amount_check.h"

namespace velmora {

AmountProblem CheckAmount(const BudgetAmounts& a, Amount last) {
  const auto verdict = [](bool fits) { return fits ? AmountProblem::None : AmountProblem::TooLarge; };
  const auto paid_money = StoredValue(double{a.Payment} - double{a.Fee});
  switch (last) {
    case Amount::Payment:
      return AmountProblem::None;
    case Amount::Fee:
      return verdict(paid_money.has_value());
    case Amount::Rate:
      // Tested first, because PaidMinutesOf also gives nothing for a rate of 0, which would then
      // read as TooLarge.
      if (a.Rate == 0) return AmountProblem::ZeroRate;
      // The free hours are not typed yet, so the payment must fit both with and without the fee
      // taken off.
      return verdict(paid_money && PaidMinutesOf(a.Payment, a.Rate) && PaidMinutesOf(*paid_money, a.Rate));
    case Amount::FreeHours:
      return verdict(MonthlyBudgetOf(a).has_value());
  }
  return AmountProblem::None;
}

std::string_view AmountProblemText(AmountProblem problem) {
  switch (problem) {
    case AmountProblem::ZeroRate: return "The hourly rate may not be 0. Please type another.";
    case AmountProblem::TooLarge: return "That makes the budget too large to work out. Please type another.";
    case AmountProblem::None: break;
  }
  return "";
}

}  // namespace velmora
