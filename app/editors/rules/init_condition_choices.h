#pragma once

// InitConditionChoices: what the detention dialog's description method
// decides: the initial-condition types it allows, the headings of the pond
// table and whether the outlet and spillway frame shows.
//
//   DType   volume "V"  elevation "E"  discharge "Q"  pond headings                        outlet
//   "V-D"   allowed     no             allowed        "Volume, ac-ft", "Discharge, cfs"    hidden
//   "E-A"   no          allowed        no             "Elevation, ft", "Area, ac"          shown
//   "E-V"   allowed     allowed        no             "Elevation, ft", "Volume, ac-ft"     shown
//
// Until a description method is chosen every type stays allowed. The
// types and the outlet follow the engine's pond layouts
// (engine/deck_table_rules.h), as the run's checks do.

#include <QString>
#include <QStringList>
#include <array>

namespace velmora::editors {

class InitConditionChoices {
 public:
  // The description tags by option index 0 to 2, and the initial-condition
  // type tags by option: volume, elevation, discharge.
  static const QStringList& descriptionTags();
  static const QStringList& typeTags();

  // Whether the type ("V", "E" or "Q") may be chosen under the method
  // ("V-D", "E-A", "E-V"; any other text: no method chosen).
  static bool allows(const QString& method, const QString& type);
  // Column 0 and column 1 of the pond table under a chosen method.
  static std::array<QString, 2> pondHeadings(const QString& method);
  static bool showsOutlet(const QString& method);
};

}  // namespace velmora::editors
