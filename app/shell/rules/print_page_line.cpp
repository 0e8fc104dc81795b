#include "app/shell/rules/print_page_line.h"

namespace velmora::shell {

QString PrintPageLine::text(const QString& revDate, const QString& preparedBy) {
  return revDate + QStringLiteral(" - ") + preparedBy + QStringLiteral("|| Page <PAGE>");
}

PrintPageLine::Sections PrintPageLine::sections(const QString& revDate, const QString& preparedBy) {
  const QString line = text(revDate, preparedBy);
  const qsizetype second = line.lastIndexOf(u'|');
  const qsizetype first = line.lastIndexOf(u'|', second - 1);
  return {line.left(first), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
}

}  // namespace velmora::shell
