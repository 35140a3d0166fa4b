// The two habits every system call of the program keeps: a call that a
// signal (a terminal resize, say) broke in on is made again, and a write
// goes on until every byte is out.
#pragma once

#include <cerrno>
#include <string_view>

namespace velmora {

template <typename Call>
auto Retry(Call call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

// False when the file takes no more (errno tells why, or 0 bytes went).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace velmora
