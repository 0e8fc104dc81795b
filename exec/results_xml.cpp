#include "exec/results_xml.h"

#include "exec/executor_errors.h"

namespace velmora::exec {

void WriteResultsXml(model::BasinProject&, const std::vector<std::int32_t>&, core::DateTime,
                     const ExecutorContext&) {
  raiseNotBuiltYet("The county-method results file");
}

}  // namespace velmora::exec
