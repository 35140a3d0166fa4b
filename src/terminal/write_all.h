// A write goes on until every byte is out.
#pragma once

#include <string_view>

namespace velmora {

// False when the file takes no more (errno tells why, or 0 bytes went).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace velmora
