#include "platform/qt/plain_tool_tip.h"

#include <QTextDocument>

namespace velmora::gui {

QString plainToolTip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

}  // namespace velmora::gui
