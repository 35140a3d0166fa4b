// How an action ends the program, for tests of the errors that do.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/fatal.h"

namespace velmora::testing {

// The message of the fatal error the action ends with, or "(no fatal
// error)" when it returns; an end of another kind (a break, say) is named
// as such, so that it never passes for the fatal error.
inline std::string FatalMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    if (end.Reason != ProgramEnd::Why::Fatal) return std::string("(not a fatal error: ") + end.what() + ")";
    return end.what();
  }
  return "(no fatal error)";
}

// Why the action ended the program, or nothing when it returned.
inline std::optional<ProgramEnd::Why> EndOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end.Reason;
  }
  return std::nullopt;
}

}  // namespace velmora::testing
