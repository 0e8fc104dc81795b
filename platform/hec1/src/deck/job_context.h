#pragma once
// What the station cards need of the job cards: the IT card's start and
// century, against which IN dates and times are read.

#include "platform/hec1/src/time/time_base.h"

namespace velmora::hec1 {

struct JobContext {
  bool valid = false;  // false when the IT card was missing or bad
  Minutes start = 0;
  CardDate startDate;
  int century = 1900;
};

}  // namespace velmora::hec1
