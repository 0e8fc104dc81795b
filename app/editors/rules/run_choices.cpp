/*
 * Reads the element's project, two Parent levels up, for its routing method and its design-storm
 * choice. A ComponentError from a released project gives the answer of the county method with
 * design storms.
 */
#include "app/editors/rules/run_choices.h"

#include "app/shared/rules/read_tolerant.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/core/component_error.h"

namespace velmora::editors {

bool RunChoices::nolteMethod(const model::Element& element) {
  try {
    return shared::ReadTolerant::isNolteMethod(*element.Parent()->Parent());
  } catch (const core::ComponentError&) {
    return false;  // the project has been released
  }
}

bool RunChoices::designStorms(const model::Element& element) {
  try {
    const std::shared_ptr<model::BasinProject> project = element.Parent()->Parent();
    // A setting that ReadTolerant cannot read also counts as design storms.
    return shared::ReadTolerant::value([&] { return project->UseDesignStorm(); }).value_or(true);
  } catch (const core::ComponentError&) {
    return true;  // the project has been released
  }
}

}  // namespace velmora::editors
