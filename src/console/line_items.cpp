#include "console/line_items.h"

namespace velmora {

LineSplit SplitLineItems(std::string_view, const std::vector<ItemKind>&) { return {}; }

}  // namespace velmora
