#pragma once

// Test helpers, header-only: the error a call raises.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/component_error.h"

namespace velmora::core::testing {

// The ComponentError the call raises; a failure of the test when it raises
// none.
template <class Call>
ComponentError errorOf(Call&& call) {
  try {
    call();
  } catch (const ComponentError& error) {
    return error;
  }
  ADD_FAILURE() << "no error was raised";
  return ComponentError(0, "", "");
}

// The number of the ComponentError the call raises; 0 when it raises none.
template <class Call>
int errorNumberOf(Call&& call) {
  try {
    call();
  } catch (const ComponentError& error) {
    return error.number();
  }
  return 0;
}

// The system error code of the filesystem error the call raises; 0 when it
// raises none.
template <class Call>
int filesystemErrorOf(Call&& call) {
  try {
    call();
  } catch (const std::filesystem::filesystem_error& error) {
    return error.code().value();
  }
  return 0;
}

}  // namespace velmora::core::testing
