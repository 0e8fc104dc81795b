#pragma once

// RegistryExecutorFactory: the program's executor factory. Every run gets a
// new executor, created by its class name "VelmoraExec.Executor" through
// the component registry of the application folder (components.conf), so
// the program never links the executor. A missing or broken library (or
// engine beside it) is the creation failure the run reports as "Executor
// component is unavailable".

#include "app/services/executor_factory.h"

namespace velmora::shell {

class RegistryExecutorFactory : public gui::ExecutorFactory {
 public:
  std::shared_ptr<exec::IExecutor> create() override;
};

}  // namespace velmora::shell
