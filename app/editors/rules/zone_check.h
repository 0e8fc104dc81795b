#pragma once

// ZoneCheck: the precipitation zone of a county subbasin. The zone text,
// read as a number in the user's locale and rounded to a whole number (a
// half to the even neighbour), must be 1, 2 or 3. So "2.5" passes as zone 2
// (and is stored as typed), "3.5" is zone 4 and fails, and a text that is
// no number fails.

#include <QString>

namespace velmora::editors {

class ZoneCheck {
 public:
  static bool passes(const QString& zone);
};

}  // namespace velmora::editors
