#include "app/shell/rules/node_tooltip.h"

#include <QList>

namespace velmora::shell {

QString NodeTooltip::text(const QString& comment) {
  const QList<uint> characters = comment.toUcs4();
  if (characters.size() < kWholeBelow) return comment;
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kShortenedTo) +
         QStringLiteral("...");
}

}  // namespace velmora::shell
