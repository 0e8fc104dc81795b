#pragma once

#include "platform/core/date_time.h"

namespace velmora::model::internal {

// The current local date and time, to the second.
core::DateTime currentLocalDateTime();

}  // namespace velmora::model::internal
