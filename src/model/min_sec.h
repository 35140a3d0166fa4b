// A time as minutes and seconds, each a single-precision number, as the
// chart shows and the record file keeps it.
#pragma once

#include <string>

namespace velmora {

inline constexpr int kSecondsPerMinute = 60;

struct MinSec {
  float Minutes = 0;
  float Seconds = 0;
  bool operator==(const MinSec&) const = default;
};

// The sum with one carry: when the seconds reach 60 they lose 60 and the
// minutes gain one. A sum beyond single precision ends the program with
// "Overflow".
MinSec AddMinSec(MinSec a, MinSec b);

// A time as minutes ":" seconds with the seconds in two digits when they
// are a whole number below 60 ("6:05", "49:40"); other values as the
// plain number form shows them ("1:75", "0:2.5", "-3:05").
std::string MinSecText(MinSec time);

}  // namespace velmora
