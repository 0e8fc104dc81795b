#include "app/shared/handle_grid_keys.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora::shared {

void HandleGridKeys(gui::EditorGrid& grid, gui::KeyDown& key) {
  if (key.key == Qt::Key_Delete) grid.clear(2);
  if (key.key == Qt::Key_C && key.ctrlAlone()) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(grid.clipText());
    key.consumed = true;
  }
  if (key.key == Qt::Key_V && key.ctrlAlone()) {
    grid.setClipText(QGuiApplication::clipboard()->text());
    key.consumed = true;
  }
}

}  // namespace velmora::shared
