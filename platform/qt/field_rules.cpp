#include "platform/qt/field_rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "platform/qt/grid/editor_grid.h"

namespace velmora::gui {
namespace {

bool contains(const QWidget* outer, const QWidget* widget) {
  return outer != nullptr && widget != nullptr && (outer == widget || outer->isAncestorOf(widget));
}

bool canTakeFocus(const QWidget* widget) {
  return widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

}  // namespace

FieldRules::FieldRules(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

void FieldRules::attach(QWidget* field, Rule rule) {
  if (field == nullptr) return;
  for (Field& existing : fields_) {
    if (existing.widget == field) {
      existing.rule = std::move(rule);
      return;
    }
  }
  fields_.push_back({field, std::move(rule)});
}

void FieldRules::exempt(QWidget* control) {
  if (control != nullptr) exempt_.emplace_back(control);
}

QWidget* FieldRules::fieldContaining(QWidget* widget) const {
  for (const Field& field : fields_) {
    if (contains(field.widget, widget)) return field.widget;
  }
  return nullptr;
}

EditorGrid* FieldRules::editingGridContaining(QWidget* widget) const {
  for (QWidget* w = widget; w != nullptr && inWindow(w); w = w->parentWidget()) {
    if (auto* grid = qobject_cast<EditorGrid*>(w)) return grid->isEditing() ? grid : nullptr;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool FieldRules::isExempt(QWidget* widget) const {
  for (const QPointer<QWidget>& control : exempt_) {
    if (contains(control, widget)) return true;
  }
  return false;
}

bool FieldRules::inWindow(const QWidget* widget) const {
  return widget != nullptr && widget->window() == window_.window();
}

bool FieldRules::movesAway(QWidget* from, QWidget* target) const {
  return target != nullptr && inWindow(target) && !contains(from, target) && !isExempt(target);
}

bool FieldRules::runRule(QWidget* field) {
  for (const Field& entry : fields_) {
    if (entry.widget != field || !entry.rule) continue;
    running_ = true;
    const bool passed = entry.rule();
    running_ = false;
    if (!passed) {
      refuse(field);
    } else if (refused_ == field) {
      // The refused field has been corrected where it stood.
      refused_ = nullptr;
    }
    return passed;
  }
  return true;
}

void FieldRules::refuse(QWidget* field) {
  refused_ = field;
  if (canTakeFocus(field) && !contains(field, QApplication::focusWidget())) field->setFocus(Qt::OtherFocusReason);
}

bool FieldRules::checkFocused() {
  QWidget* focus = window_.window()->focusWidget();
  if (refused_ != nullptr) {
    if (!contains(refused_, focus)) return false;
    refused_ = nullptr;
  }
  if (focus == nullptr) return true;
  if (EditorGrid* grid = editingGridContaining(focus)) {
    if (!grid->finishEdit()) return false;
  }
  QWidget* field = fieldContaining(focus);
  return field == nullptr || runRule(field);
}

bool FieldRules::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      if (refused_ != nullptr && watched->isWidgetType() && contains(refused_, static_cast<QWidget*>(watched))) {
        refused_ = nullptr;
      }
      return false;
    case QEvent::FocusOut:
      if (watched->isWidgetType())
        focusLeft(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A press reaches the window before its widget; the focus has moved
      // by the time it reaches the widget.
      if (!watched->isWidgetType()) return false;
      eatRelease_ = false;
      if (pressRefused()) {
        eatRelease_ = true;
        return true;
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (eatRelease_ && watched->isWidgetType()) {
        eatRelease_ = false;
        return true;
      }
      return false;
    case QEvent::KeyPress: return watched->isWidgetType() && keyMoveRefused(static_cast<QWidget*>(watched), event);
    case QEvent::Shortcut: return watched->isWidgetType() && shortcutRefused(static_cast<QWidget*>(watched));
    default: return false;
  }
}

void FieldRules::focusLeft(QWidget* widget, Qt::FocusReason reason) {
  if (running_ || movingByKey_ || !inWindow(widget)) return;
  QWidget* field = fieldContaining(widget);
  EditorGrid* grid = field == nullptr ? editingGridContaining(widget) : nullptr;
  QWidget* from = field != nullptr ? field : grid;
  if (from == nullptr || !movesAway(from, QApplication::focusWidget())) return;
  // Moves by keys are judged where the key arrives (Tab in the field, an
  // access key at its target); a move by the mouse when its press reaches
  // the widget that took the focus.
  if (reason != Qt::MouseFocusReason) return;
  pendingField_ = field;
  pendingGrid_ = grid;
  // A focus move by the mouse that brings no press (the wheel) is judged
  // once the events of the moment are done.
  QTimer::singleShot(0, this, &FieldRules::judgeLeftField);
}

void FieldRules::judgeLeftField() {
  pendingGrid_ = nullptr;
  QWidget* field = pendingField_;
  pendingField_ = nullptr;
  if (field != nullptr) runRule(field);
}

bool FieldRules::pressRefused() {
  if (EditorGrid* grid = pendingGrid_) {
    pendingGrid_ = nullptr;
    // The grid judged the edit when its editor lost the focus; a refused
    // edit has taken the focus back.
    return contains(grid, QApplication::focusWidget());
  }
  QWidget* field = pendingField_;
  pendingField_ = nullptr;
  return field != nullptr && !runRule(field);
}

bool FieldRules::keyMoveRefused(QWidget* receiver, QEvent* event) {
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (movingByKey_ || running_ || (key != Qt::Key_Tab && key != Qt::Key_Backtab)) return false;
  QWidget* field = fieldContaining(receiver);
  if (field == nullptr || !inWindow(field)) return false;
  // Let the key move the focus, then judge the move by where it went.
  movingByKey_ = true;
  QCoreApplication::sendEvent(receiver, event);
  movingByKey_ = false;
  event->accept();
  if (movesAway(field, QApplication::focusWidget())) runRule(field);
  return true;
}

bool FieldRules::shortcutRefused(QWidget* receiver) {
  if (running_ || !inWindow(receiver)) return false;
  QWidget* field = fieldContaining(window_.window()->focusWidget());
  if (field == nullptr) return false;
  QWidget* target = receiver;
  if (auto* label = qobject_cast<QLabel*>(receiver); label != nullptr && label->buddy() != nullptr) {
    target = label->buddy();
  }
  if (!movesAway(field, target)) return false;
  return !runRule(field);
}

}  // namespace velmora::gui
