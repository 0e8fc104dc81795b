#pragma once

// The typed interface of the test component library.

#include <string>

#include "platform/core/component_object.h"

namespace velmora::core::testing {

class Greeter : public ComponentObject {
 public:
  virtual std::string greet(const std::string& name) const = 0;
};

}  // namespace velmora::core::testing
