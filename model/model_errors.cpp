#include "model/model_errors.h"

#include "platform/core/runtime_errors.h"

namespace velmora::model {

void raiseOwnerReleased(const char* owner) {
  throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::ObjectNotSet), kErrorSource,
                             std::string("The owning ") + owner + " object no longer exists");
}

}  // namespace velmora::model
