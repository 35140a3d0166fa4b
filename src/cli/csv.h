// Comma-separated values as RFC 4180 writes them: records ending in CR LF,
// and a field quoted, its quotes doubled, only when it holds a comma, a
// quote or a line break.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

std::string CsvField(std::string_view text);
// The fields joined by commas, with the record's CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace velmora
