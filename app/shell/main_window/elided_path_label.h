#pragma once

// ElidedPathLabel: a label that shows a file's path in the width the
// layout gives it, cut in the middle ("/home/…/plan.velmo") when the whole
// path does not fit, and the whole path in its tool tip. The path never
// sets the label's width: its size hints are those of an empty label of
// the minimum width, so a long path cannot widen the window. The path is
// shown as plain text, never as markup.

#include <QLabel>
#include <QString>

namespace velmora::shell {

class ElidedPathLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedPathLabel(QWidget* parent = nullptr);

  void setPath(const QString& path);
  const QString& path() const { return path_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The path as it fits the label's width now.
  void elide();

  QString path_;
};

}  // namespace velmora::shell
