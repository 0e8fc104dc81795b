#include "app/shared/rules/read_tolerant.h"

#include "model/basin_project.h"
#include "model/run_method.h"

namespace velmora::shared {

std::int32_t ReadTolerant::method(const model::BasinProject& project) {
  return orNone([&] { return project.Method(); });
}

bool ReadTolerant::isNolteMethod(const model::BasinProject& project) {
  return model::RunMethod::countsAsNolte(method(project));
}

}  // namespace velmora::shared
