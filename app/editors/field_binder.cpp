#include "app/editors/field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace velmora::editors {

void FieldBinder::setText(QWidget& window, const char* control, const QString& text) {
  if (auto* box = window.findChild<QLineEdit*>(control)) {
    box->setText(text);
  } else if (auto* comment = window.findChild<QPlainTextEdit*>(control)) {
    comment->setPlainText(text);
  } else if (auto* list = window.findChild<QComboBox*>(control)) {
    list->setEditText(text);
  }
}

QString FieldBinder::text(const QWidget& window, const char* control) {
  if (const auto* box = window.findChild<const QLineEdit*>(control)) return box->text();
  if (const auto* comment = window.findChild<const QPlainTextEdit*>(control)) return comment->toPlainText();
  if (const auto* list = window.findChild<const QComboBox*>(control)) return list->currentText();
  return {};
}

void FieldBinder::setTicked(QWidget& window, const char* control, bool ticked) {
  if (auto* box = window.findChild<QCheckBox*>(control)) box->setChecked(ticked);
}

bool FieldBinder::ticked(const QWidget& window, const char* control) {
  const auto* box = window.findChild<const QCheckBox*>(control);
  return box != nullptr && box->isChecked();
}

bool FieldBinder::showsText(const QWidget& window, const char* control) {
  return window.findChild<const QLineEdit*>(control) != nullptr ||
         window.findChild<const QPlainTextEdit*>(control) != nullptr ||
         window.findChild<const QComboBox*>(control) != nullptr;
}

bool FieldBinder::showsTick(const QWidget& window, const char* control) {
  return window.findChild<const QCheckBox*>(control) != nullptr;
}

}  // namespace velmora::editors
