#include "console/number_read.h"

namespace velmora {

NumberScan ScanNumber(std::string_view, std::size_t start) { return {0, start, false}; }
float NumberValue(std::string_view) { return 0; }
std::string UpperCase(std::string_view t) { return std::string(t); }

}  // namespace velmora
