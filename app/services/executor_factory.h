#pragma once

// ExecutorFactory: creates the analysis executor "VelmoraExec.Executor".
// The program never links the executor; the real factory creates it by
// class name through platform/core's component registry. Tests script it
// (app/testing/fake_executor.h).

#include <memory>

#include "exec/executor_interface.h"

namespace velmora::gui {

class ExecutorFactory {
 public:
  virtual ~ExecutorFactory() = default;

  // A new executor. Throws core::ComponentError when it cannot be created
  // (its library or the engine beside it missing or broken), which the
  // caller reports as the executor being unavailable.
  virtual std::shared_ptr<exec::IExecutor> create() = 0;
};

}  // namespace velmora::gui
