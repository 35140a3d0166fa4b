// What the fuzz targets share: a finding is reported as a crash, with the
// reason on standard error, so that libFuzzer keeps the input that made it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmora::fuzz {

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

inline void Require(bool holds, const std::string& what) {
  if (!holds) Finding(what);
}

// Bytes as a C string literal would show them, for the messages.
inline std::string Shown(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return "\"" + shown + "\"";
}

}  // namespace velmora::fuzz
