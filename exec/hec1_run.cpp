#include "exec/hec1_run.h"

#include "exec/executor_errors.h"

namespace velmora::exec {

void ExecuteHec1(const std::filesystem::path&, const std::string&, const std::string&, const std::string&,
                 const ExecutorContext&) {
  raiseNotBuiltYet("The HEC-1 run");
}

}  // namespace velmora::exec
