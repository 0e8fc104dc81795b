#pragma once

// StoredText: the model's texts on an editor page and back. Boxes and cells
// show the screen form of a stored number text (the user's decimal
// separator) and store the stored form of a typed one (NumberText); grid
// values are the cell's number.

#include <QString>
#include <optional>
#include <string>

namespace velmora::editors {

class StoredText {
 public:
  // A stored text as a box or cell shows it.
  static QString shown(const std::string& stored);
  // A stored text as a cell shows it, empty when the stored value is 0 or
  // empty.
  static QString shownOrEmptyWhenZero(const std::string& stored);
  // A typed text as the model stores it.
  static std::string stored(const QString& typed);

  // A stored text's number; nothing for an empty text or one that is no
  // number.
  static std::optional<double> number(const std::string& stored);
  // A cell's value: its number in the user's locale, 0 when it is no number.
  static double cellValue(const QString& cell);
};

}  // namespace velmora::editors
