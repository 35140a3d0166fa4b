#include "terminal/write_all.h"

#include <unistd.h>

#include <cstddef>

#include "console/retry.h"

namespace velmora {

// Loops over write, dropping from the front what each call took; an empty string succeeds without
// a call.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = Retry([&] { return ::write(fd, bytes.data(), bytes.size()); });
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace velmora
