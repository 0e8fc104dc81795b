#pragma once

// LandUseList: the project's land-use list as the subbasin editors show it
// beside their value columns, and the row keys those columns are stored
// under.
//
// The list (BasinProject.LandUseDescriptions or NolteShedProps) holds one
// text per land use, its description and its imperviousness joined by "|",
// keyed "R01", "R02", ... Row r of a grid shows the entry keyed "R" and r in
// two digits: the description, and the number the imperviousness text
// begins with (a fraction, shown as a percentage by the grid). The county
// method's grids show every county land use (countyEntries).

#include <QString>
#include <QVector>
#include <string>

#include "platform/core/keyed_collection.h"

namespace velmora::editors {

class LandUseList {
 public:
  struct Entry {
    QString description;
    QString imperviousness;  // the fraction's screen text
  };

  // Entries 1 to the list's count; an entry missing under its key shows
  // empty.
  static QVector<Entry> entries(const core::KeyedCollection<std::string>& list);

  // The county method's land uses, as the watershed wizard's grids show
  // them: a run reads a subbasin's land-use rows by their keys alone
  // (model::countyLandUseOf), whatever the list holds, so row r is county
  // land use r, for each of the 18. Each takes its description and
  // imperviousness from the list's entry under its key; one that the list
  // leaves without a description (a list cut short, or none at all) shows
  // its key ("R07") and no imperviousness.
  static QVector<Entry> countyEntries(const core::KeyedCollection<std::string>& list);

  // "R" and the row in two digits: 1 gives "R01".
  static std::string rowKey(int row);
};

}  // namespace velmora::editors
