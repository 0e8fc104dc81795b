#pragma once

// The small pieces the main window's pages build their controls from.

#include <QLabel>
#include <QString>
#include <QWidget>

namespace velmora::shell::page_widgets {

// The widget, named `name` (its objectName).
template <class Widget>
Widget* named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// A caption whose access key moves the focus to `buddy` (none when null).
inline QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* made = new QLabel(text, parent);
  if (buddy != nullptr) made->setBuddy(buddy);
  return made;
}

}  // namespace velmora::shell::page_widgets
