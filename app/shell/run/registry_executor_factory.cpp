#include "app/shell/run/registry_executor_factory.h"

#include "platform/core/component_registry.h"

namespace velmora::shell {

std::shared_ptr<exec::IExecutor> RegistryExecutorFactory::create() {
  return core::ComponentRegistry::application().createAs<exec::IExecutor>(exec::kExecutorClassName);
}

}  // namespace velmora::shell
