#include "platform/qt/testing/modal_windows.h"

#include <QApplication>
#include <QMetaObject>

namespace velmora::gui::testing {

std::string describeWindow(const QWidget& window) {
  return QString("%1 (object name \"%2\", title \"%3\")")
      .arg(QString::fromLatin1(window.metaObject()->className()), window.objectName(), window.windowTitle())
      .toStdString();
}

void closeModalWindowsAbove(const QWidget* keep) {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (modal == keep) return;
    modal->hide();
    // A window that will not hide would keep this loop going.
    if (QApplication::activeModalWidget() == modal) return;
  }
}

}  // namespace velmora::gui::testing
