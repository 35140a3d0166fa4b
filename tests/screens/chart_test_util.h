// Helpers for the chart, logging and roster tests: pieces of screen rows.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "screens/session.h"
#include "support/program_fixture.h"
#include "support/record_text.h"

namespace velmora::chart_test {

// `length` characters of a screen row from column `col` on.
inline std::string Piece(const Screen& screen, int row, int col, std::size_t length) {
  return RowText(screen, row).substr(static_cast<std::size_t>(col - 1), length);
}

}  // namespace velmora::chart_test
