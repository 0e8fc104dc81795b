#include "platform/core/component_object.h"

namespace velmora::core {

// Defined here so that the class's type information lives once, in this
// library, and dynamic_cast works on objects made by any library.
ComponentObject::~ComponentObject() = default;

}  // namespace velmora::core
