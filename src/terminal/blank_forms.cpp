/*
 * Picks the colours in which drawn cells are sent, so that the colour changes between them cost
 * least in total. ChooseForms gathers the colours a blank may take on each background, RunsOf
 * groups the drawn cells into runs, and ColourChangeCost prices each step from one run to the
 * next. Characters keep their colours; the freedom lies in a blank's foreground.
 */
#include "terminal/blank_forms.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "terminal/terminal_colours.h"

namespace velmora {
namespace {

constexpr Colours kNormal{kLightGrey, kBlack};

// Light grey counts as default only on black; on another background it has to be set and paid for.
bool DefaultForeground(Colours c) { return c.Fg == kTerminalForeground || c == kNormal; }
bool DefaultBackground(Colours c) { return c.Bg == kBlack; }

// A stretch of drawn cells that take one colours: characters of one
// colours, or blanks on one background.
struct Run {
  std::size_t First = 0;
  std::size_t End = 0;
  bool Blank = false;
  std::vector<Colours> Choices;
};

std::vector<Run> RunsOf(const ScreenCells& frame, const std::array<bool, kRows * kColumns>& drawn, int rows,
                        const std::array<std::vector<Colours>, 8>& blank_choices) {
  std::vector<Run> runs;
  const auto cells = static_cast<std::size_t>(rows * kColumns);
  for (std::size_t i = 0; i < cells; ++i) {
    if (!drawn[i]) continue;
    const Cell& cell = frame[i];
    const bool blank = IsBlankCell(cell);
    if (!runs.empty()) {
      Run& last = runs.back();
      const Cell& before = frame[last.End - 1];
      // A run ends at a gap, at the start of a row, or where blanks and characters meet. Blanks
      // join on background alone, since their foreground is still open.
      const bool joins = last.End == i && i % kColumns != 0 && last.Blank == blank &&
                         (blank ? before.Colours.Bg == cell.Colours.Bg : before.Colours == cell.Colours);
      if (joins) {
        last.End = i + 1;
        continue;
      }
    }
    Run run{i, i + 1, blank, {}};
    run.Choices = blank ? blank_choices[cell.Colours.Bg & 7] : std::vector<Colours>{cell.Colours};
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace

int ColourChangeCost(Colours from, Colours to, const ColourCosts& costs) {
  if (from == to) return 0;
  if (to == kNormal) return costs.Reset;
  int cost = 0;
  // A default part is reached only through a reset, which drops the other part as well. With Reset
  // 4 and Background 5, yellow on blue to the terminal foreground on blue costs 4 + 5 = 9. Each
  // non-default part of `to` is charged even when `from` already has it.
  if ((DefaultForeground(to) && !DefaultForeground(from)) || (DefaultBackground(to) && !DefaultBackground(from))) {
    cost += costs.Reset;
  }
  if (!DefaultForeground(to)) cost += costs.Foreground;
  if (!DefaultBackground(to)) cost += costs.Background;
  return cost;
}

void ChooseForms(const ScreenCells& frame, const std::array<bool, kRows * kColumns>& drawn, int rows,
                 const ColourCosts& costs, ScreenCells& forms) {
  // RunsOf makes the cell count unsigned, so a negative `rows` would become a huge one.
  rows = std::clamp(rows, 0, kRows);
  // A blank may take the terminal's own foreground, or that of any
  // character of the frame on its background; on black only the normal
  // colours.
  std::array<std::vector<Colours>, 8> blank_choices;
  blank_choices[kBlack] = {kNormal};
  for (std::uint8_t bg = 1; bg < 8; ++bg) {
    if (costs.TerminalForeground) blank_choices[bg].push_back({kTerminalForeground, bg});
    blank_choices[bg].push_back({kLightGrey, bg});
  }
  for (int i = 0; i < rows * kColumns; ++i) {
    const Cell& cell = frame[static_cast<std::size_t>(i)];
    auto& choices = blank_choices[cell.Colours.Bg & 7];
    if (!IsBlankCell(cell) && cell.Colours.Bg != kBlack &&
        std::find(choices.begin(), choices.end(), cell.Colours) == choices.end()) {
      choices.push_back(cell.Colours);
    }
  }
  const std::vector<Run> runs = RunsOf(frame, drawn, rows, blank_choices);
  if (runs.empty()) return;

  // The cheapest colours for each run given the one before, from the
  // normal colours the library leaves the terminal in after each update.
  std::vector<std::vector<int>> cost(runs.size());
  std::vector<std::vector<std::size_t>> came_from(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const auto& choices = runs[r].Choices;
    // Each run has at least one choice, so INT_MAX is replaced before the next run adds to it.
    cost[r].assign(choices.size(), INT_MAX);
    came_from[r].assign(choices.size(), 0);
    for (std::size_t c = 0; c < choices.size(); ++c) {
      if (r == 0) {
        cost[r][c] = ColourChangeCost(kNormal, choices[c], costs);
        continue;
      }
      const auto& before = runs[r - 1].Choices;
      for (std::size_t b = 0; b < before.size(); ++b) {
        const int total = cost[r - 1][b] + ColourChangeCost(before[b], choices[c], costs);
        // On a tie the earlier choice stays, which puts the terminal foreground, where allowed,
        // before light grey.
        if (total < cost[r][c]) {
          cost[r][c] = total;
          came_from[r][c] = b;
        }
      }
    }
  }
  std::size_t choice = static_cast<std::size_t>(
      std::min_element(cost.back().begin(), cost.back().end()) - cost.back().begin());
  // The best last choice is known only now, so the path is followed backwards through came_from.
  // Cells outside the runs keep what `forms` held.
  for (std::size_t r = runs.size(); r-- > 0;) {
    const Run& run = runs[r];
    const Colours colours = run.Choices[choice];
    for (std::size_t i = run.First; i < run.End; ++i) {
      forms[i] = run.Blank ? Cell{' ', colours} : frame[i];
    }
    choice = came_from[r][choice];
  }
}

}  // namespace velmora
