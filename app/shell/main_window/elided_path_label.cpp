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

void ElidedPathLabel::elide() { setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, contentsRect().width())); }

}  // namespace velmora::shell
