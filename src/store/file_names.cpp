#include "store/file_names.h"

#include <algorithm>

#include "model/bbs_name.h"

namespace velmora {

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), IsControlByte) && name.size() <= kMaxFileNameBytes;
}

}  // namespace velmora
