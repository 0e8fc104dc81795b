#include "exec/pondpack_xpswmm.h"

#include "exec/executor_errors.h"

namespace velmora::exec {

void ExportPondPack(const ExportState&, std::int32_t) { raiseNotBuiltYet("The PondPack export"); }

void ExportXpswmm(const ExportState&, std::int32_t) { raiseNotBuiltYet("The XPSWMM export"); }

}  // namespace velmora::exec
