#include "app/editors/rules/init_condition_choices.h"

namespace velmora::editors {

const QStringList& InitConditionChoices::descriptionTags() {
  static const QStringList tags{"V-D", "E-A", "E-V"};
  return tags;
}

const QStringList& InitConditionChoices::typeTags() {
  static const QStringList tags{"V", "E", "Q"};
  return tags;
}

bool InitConditionChoices::allows(const QString& method, const QString& type) {
  if (method == "V-D") return type == "V" || type == "Q";
  if (method == "E-A") return type == "E";
  if (method == "E-V") return type == "V" || type == "E";
  return true;
}

std::array<QString, 2> InitConditionChoices::pondHeadings(const QString& method) {
  if (method == "E-A") return {"Elevation, ft", "Area, ac"};
  if (method == "E-V") return {"Elevation, ft", "Volume, ac-ft"};
  return {"Volume, ac-ft", "Discharge, cfs"};
}

bool InitConditionChoices::showsOutlet(const QString& method) { return method == "E-A" || method == "E-V"; }

}  // namespace velmora::editors
