// A problem that stops an operation before it changes anything: said on the
// screen from `row`, with the lines that tell what it means for the user,
// then a key, and back to the menu top.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screens/session.h"

namespace velmora {

inline constexpr std::string_view kContinueText = "To continue, press any key.";

// The problem and each closing line end with a line end, but the last
// closing line stays on its row (so that a report ending on row 24 does not
// scroll) when `last_stays` is set.
Next ShowProblem(Console& console, int row, const std::string& problem, std::initializer_list<std::string_view> closing,
                 bool last_stays = false);

}  // namespace velmora
