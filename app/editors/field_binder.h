#pragma once

// FieldBinder: shows the page values of a FieldTable in a window's
// controls and reads them back, each row's control found among the
// window's children by its objectName: a line box, a multi-line box or an
// editable drop-down shows the row's text, a check box its tick.

#include <QString>
#include <QStringList>

#include "app/editors/rules/field_table.h"

class QWidget;

namespace velmora::editors {

class FieldBinder {
 public:
  template <class Values, class Part>
  static void show(QWidget& window, const FieldTable<Values, Part>& table, const Values& values) {
    for (const auto& row : table.rows()) {
      if (row.text != nullptr) {
        setText(window, row.control, values.*row.text);
      } else {
        setTicked(window, row.control, values.*row.ticked);
      }
    }
  }

  template <class Values, class Part>
  static void read(const QWidget& window, const FieldTable<Values, Part>& table, Values& values) {
    for (const auto& row : table.rows()) {
      if (row.text != nullptr) {
        values.*row.text = text(window, row.control);
      } else {
        values.*row.ticked = ticked(window, row.control);
      }
    }
  }

  // The rows whose control the window lacks, or has of a kind that does
  // not show the row's value (a text, or a tick).
  template <class Values, class Part>
  static QStringList unbound(const QWidget& window, const FieldTable<Values, Part>& table) {
    QStringList missing;
    for (const auto& row : table.rows()) {
      const bool found = row.text != nullptr ? showsText(window, row.control) : showsTick(window, row.control);
      if (!found) missing << row.control;
    }
    return missing;
  }

 private:
  static void setText(QWidget& window, const char* control, const QString& text);
  static QString text(const QWidget& window, const char* control);
  static void setTicked(QWidget& window, const char* control, bool ticked);
  static bool ticked(const QWidget& window, const char* control);
  static bool showsText(const QWidget& window, const char* control);
  static bool showsTick(const QWidget& window, const char* control);
};

}  // namespace velmora::editors
