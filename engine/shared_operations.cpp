#include "engine/internal/shared_operations.h"

#include <algorithm>
#include <iterator>

#include "engine/internal/engine_state.h"
#include "engine/velmora_engine.h"
#include "platform/base/fortran_format.h"

namespace velmora::engine {
namespace {

std::string digitsOrStars(std::int32_t value, std::int32_t largest, int digits) {
  if (value < 1 || value > largest) return base::overflowField(digits);
  return base::formatInteger(value, digits, digits);
}

}  // namespace

std::string TABLEPATH(std::string_view name) {
  std::string path = engineState().tableFolder;
  path += '/';
  path += name;
  return path;
}

int FREQINDEX(std::int32_t recInterval) {
  auto found = std::find(std::begin(kRecurrenceIntervals), std::end(kRecurrenceIntervals), recInterval);
  return found == std::end(kRecurrenceIntervals) ? 0 : static_cast<int>(found - std::begin(kRecurrenceIntervals)) + 1;
}

std::string recurrenceIntervalDetail(std::int32_t recInterval) {
  std::vector<std::string> listed;
  for (std::int32_t interval : kRecurrenceIntervals) listed.push_back(std::to_string(interval));
  return "the recurrence interval " + std::to_string(recInterval) +
         " years is none of the recurrence intervals of the county tables: " + listedText(listed) + " years";
}

std::string listedText(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k > 0) text += k + 1 == items.size() ? " and " : ", ";
    text += items[k];
  }
  return text;
}

float INTERPOLATE(std::span<const float> xs, std::span<const float> ys, float x) {
  std::size_t n = std::min(xs.size(), ys.size());
  if (n == 0) return 0.0f;
  if (n == 1) return ys[0];
  // The segment that ends at the first inner point above x, else the last.
  std::size_t k = 1;
  while (k < n - 1 && !(x < xs[k])) ++k;
  return ys[k - 1] + (ys[k] - ys[k - 1]) * (x - xs[k - 1]) / (xs[k] - xs[k - 1]);
}

std::string FPARTTEXT(std::int32_t recInterval, std::int32_t duration, int width) {
  std::string text;
  if (recInterval == 0 || duration == 0) {
    text = "HIST-STORM";
  } else {
    text = digitsOrStars(recInterval, 999, 3) + "YR-" + digitsOrStars(duration, 99, 2) +
           (duration == 5 || duration == 10 ? "DY" : "HR");
  }
  if (static_cast<int>(text.size()) < width) text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

}  // namespace velmora::engine
