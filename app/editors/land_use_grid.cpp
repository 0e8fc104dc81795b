#include "app/editors/land_use_grid.h"

#include <QObject>

#include "platform/qt/grid/editor_grid.h"

namespace velmora::editors {

void fillLandUseColumns(gui::EditorGrid& grid, const core::KeyedCollection<std::string>& landUses) {
  fillLandUseColumns(grid, LandUseList::entries(landUses));
}

void fillLandUseColumns(gui::EditorGrid& grid, const QVector<LandUseList::Entry>& entries) {
  grid.setRowCountWithHeader(static_cast<int>(entries.size()) + 1);
  grid.setRedraw(0);
  grid.setCellText(0, 0, QObject::tr("Land use"));
  grid.setCellText(0, 1, QObject::tr("Imper. area"));
  grid.setHeaderAlignment(0, 4);
  grid.setHeaderAlignment(1, 4);
  grid.setColumnFormat(1, QStringLiteral("##%"));
  for (int row = 1; row <= entries.size(); ++row) {
    grid.setCellText(row, 0, entries[row - 1].description);
    grid.setCellText(row, 1, entries[row - 1].imperviousness);
  }
  grid.fitColumns(0, 1);
  grid.setRedraw(-1);
}

}  // namespace velmora::editors
