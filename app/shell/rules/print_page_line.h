#pragma once

// PrintPageLine: the line printed at the foot of the diagram's page,
// RevDate + " - " + PreparedBy + "|| Page <PAGE>", in its three sections
// (left, centre, right) split at "|"; the printer puts the page number in
// place of "<PAGE>".
//
// The last two "|" are the ones the line itself adds, so a "|" typed in the
// revision date or the preparer's name stays in the left section instead of
// pushing the page number off the line.

#include <QString>

namespace velmora::shell {

class PrintPageLine {
 public:
  struct Sections {
    QString left;
    QString centre;
    QString right;
  };

  // The whole line as one text.
  static QString text(const QString& revDate, const QString& preparedBy);
  // Its three sections.
  static Sections sections(const QString& revDate, const QString& preparedBy);
};

}  // namespace velmora::shell
