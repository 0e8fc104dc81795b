#include "app/editors/rules/init_condition_choices.h"

#include "engine/deck_table_rules.h"

namespace velmora::editors {

const QStringList& InitConditionChoices::descriptionTags() {
  static const QStringList tags{"V-D", "E-A", "E-V"};
  return tags;
}

const QStringList& InitConditionChoices::typeTags() {
  static const QStringList tags{"V", "E", "Q"};
  return tags;
}

namespace {

// The layout of a description tag, as the engine writes its pond; nothing
// for any other text.
const engine::PondLayout* layoutOf(const QString& method) {
  if (!InitConditionChoices::descriptionTags().contains(method)) return nullptr;
  return engine::pondLayoutOf(method.toStdString());
}

}  // namespace

bool InitConditionChoices::allows(const QString& method, const QString& type) {
  const engine::PondLayout* layout = layoutOf(method);
  if (layout == nullptr) return true;
  const engine::PondStart* start = engine::pondStartOf(type.toStdString());
  return start != nullptr && engine::takesStart(*layout, *start);
}

std::array<QString, 2> InitConditionChoices::pondHeadings(const QString& method) {
  if (method == "E-A") return {"Elevation, ft", "Area, ac"};
  if (method == "E-V") return {"Elevation, ft", "Volume, ac-ft"};
  return {"Volume, ac-ft", "Discharge, cfs"};
}

bool InitConditionChoices::showsOutlet(const QString& method) {
  const engine::PondLayout* layout = layoutOf(method);
  return layout != nullptr && layout->elevations;
}

}  // namespace velmora::editors
