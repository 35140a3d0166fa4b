/*
 * Joins a screen's trimmed rows, top to bottom, into one printable text.
 */
#include "console/screen_print.h"

namespace velmora {

std::string ScreenPrintBytes(const Screen& screen) {
  std::string bytes;
  for (int row = 1; row <= kRows; ++row) bytes += TrimmedRowText(screen, row) + "\r\n";
  return bytes;
}

}  // namespace velmora
