#include "console/screen_print.h"

namespace velmora {

std::string ScreenPrintBytes(const Screen& screen) {
  std::string bytes;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = RowText(screen, row);
    line.erase(line.find_last_not_of(' ') + 1);
    bytes += line + "\r\n";
  }
  return bytes;
}

}  // namespace velmora
