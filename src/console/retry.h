// A system call that a signal (a terminal resize, say) broke in on is made
// again: the habit every system call of the program keeps.
#pragma once

#include <cerrno>

namespace velmora {

template <typename Call>
auto Retry(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

}  // namespace velmora
