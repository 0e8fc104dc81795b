#pragma once

// A value that is not finite must never reach a card field: HEC-1 would
// read a field of asterisks as an input error far from its cause. Element
// exports test every value they are about to write and fail first.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

namespace velmora::engine {

inline bool allFinite(std::span<const float> values) {
  return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}

inline bool allFinite(std::initializer_list<float> values) {
  return allFinite(std::span<const float>(values.begin(), values.size()));
}

}  // namespace velmora::engine
