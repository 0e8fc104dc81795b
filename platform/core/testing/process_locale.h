#pragma once

#include "platform/base/testing/process_locale.h"

namespace velmora::core::testing {
using namespace velmora::base::testing;
}  // namespace velmora::core::testing
