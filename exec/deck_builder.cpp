#include "exec/deck_builder.h"

#include "exec/executor_errors.h"

namespace velmora::exec {

void clsVelPre::RunHecModel(model::BasinProject&, core::DateTime, const std::string&, const std::string&,
                            const std::string&) {
  (void)context_;
  raiseNotBuiltYet("The HEC-1 deck builder");
}

void clsVelPre::CopyInputHydroGraphToInput(model::BasinProject&, core::DateTime, std::int32_t,
                                           const model::DesignStormSpec&) {
  raiseNotBuiltYet("Copying input hydrographs into the work database");
}

}  // namespace velmora::exec
