#include "model/internal/clock.h"

#include <ctime>

namespace velmora::model::internal {

core::DateTime currentLocalDateTime() {
  std::time_t now = std::time(nullptr);
  // Every call of the model comes from the caller's one thread.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return core::DateTime();
  core::CivilDateTime parts{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                            local->tm_hour,        local->tm_min,     local->tm_sec > 59 ? 59 : local->tm_sec};
  return core::DateTime::fromCivil(parts).value_or(core::DateTime());
}

}  // namespace velmora::model::internal
