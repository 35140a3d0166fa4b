// Small helpers for the file tests, on top of the shared test folder.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "console/fatal.h"
#include "support/program_end.h"
#include "support/program_fixture.h"

namespace velmora::store_test {

using velmora::testing::TempFolder;

inline std::string PathIn(const TempFolder& dir, const std::string& name) { return dir.Path() + "/" + name; }

inline std::set<std::string> FileSet(const TempFolder& dir) {
  const std::vector<std::string> names = dir.Files();
  return {names.begin(), names.end()};
}

using velmora::testing::FatalMessage;

}  // namespace velmora::store_test
