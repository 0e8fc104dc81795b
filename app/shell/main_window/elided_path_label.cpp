#include "app/shell/main_window/elided_path_label.h"

#include <QEvent>
#include <QFontMetrics>

#include "platform/qt/plain_tool_tip.h"

namespace velmora::shell {

ElidedPathLabel::ElidedPathLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);  // a path, never markup
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedPathLabel::setPath(const QString& path) {
  path_ = path;
  setToolTip(gui::plainToolTip(path));
  elide();
}

QSize ElidedPathLabel::sizeHint() const { return minimumSizeHint(); }

QSize ElidedPathLabel::minimumSizeHint() const {
  return {minimumWidth(), fontMetrics().height() + contentsMargins().top() + contentsMargins().bottom()};
}

void ElidedPathLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedPathLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) elide();
}

void ElidedPathLabel::elide() {
  // elidedText measures the parts it keeps one by one, so their joined text
  // can come out a few pixels wider than asked: ask again for less until
  // the text as drawn fits.
  const QFontMetrics metrics = fontMetrics();
  const int width = contentsRect().width();
  QString shown = metrics.elidedText(path_, Qt::ElideMiddle, width);
  for (int room = width - 1; room > 0 && metrics.horizontalAdvance(shown) > width; --room) {
    shown = metrics.elidedText(path_, Qt::ElideMiddle, room);
  }
  setText(shown);
}

}  // namespace velmora::shell
