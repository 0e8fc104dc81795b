#pragma once

// LandUseList: the project's land-use list as the subbasin editors show it
// beside their value columns, and the row keys those columns are stored
// under.
//
// The list (BasinProject.LandUseDescriptions or NolteShedProps) holds one
// text per land use, its description and its imperviousness joined by "|",
// keyed "R01", "R02", ... Row r of a grid shows the entry keyed "R" and r in
// two digits: the description, and the number the imperviousness text
// begins with (a fraction, shown as a percentage by the grid).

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

  // "R" and the row in two digits: 1 gives "R01".
  static std::string rowKey(int row);
  // The grid row a stored row belongs to: the whole number formed by the
  // last two characters of its key ("R07" gives 7); 0 when they form none.
  static int gridRowOf(const std::string& rowId);
};

}  // namespace velmora::editors
