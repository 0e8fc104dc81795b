#include "exec/results_xml.h"

#include "exec/executor_errors.h"

namespace velmora::exec {

void CopyHydrographToWorkDss(const serith::Pathname&, const serith::Pathname&, core::DateTime, std::int32_t,
                             const std::string&, const std::string&) {
  raiseNotBuiltYet("Copying a hydrograph into the work database");
}

void WriteResultsXml(model::BasinProject&, const std::vector<std::int32_t>&, core::DateTime,
                     const ExecutorContext&) {
  raiseNotBuiltYet("The county-method results file");
}

}  // namespace velmora::exec
