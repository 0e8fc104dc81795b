#pragma once

// The test helpers every folder shares live in platform/base/testing, the
// lowest layer; the tests of the core and of the folders above it name
// them core::testing as well.

#include "platform/base/testing/file_size_limit.h"

namespace velmora::core::testing {
using namespace velmora::base::testing;
}  // namespace velmora::core::testing
