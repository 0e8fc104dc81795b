#pragma once

// A non-finite number must never reach the deck: HEC-1 would read a field
// of asterisks as an input error, and a comment would show a number that
// was never computed. Writers test their values with this first.

#include <cmath>
#include <initializer_list>

namespace velmora::engine {

inline bool allFinite(std::initializer_list<double> values) {
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace velmora::engine
