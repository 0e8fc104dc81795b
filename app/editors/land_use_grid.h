#pragma once

// fillLandUseColumns: the two fixed columns the subbasin editors' land-use
// grids share (the watershed wizard's soil and channel grids, the Nolte
// dialog's grid): one data row per land use, column 0 "Land use" with its
// description, column 1 "Imper. area" with its imperviousness shown as a
// percentage, both fitted to their contents. The Nolte dialog shows the
// land uses of the project's list, the wizard every county land use
// (LandUseList::countyEntries).

#include <QVector>
#include <string>

#include "app/editors/rules/land_use_list.h"
#include "platform/core/keyed_collection.h"

namespace velmora::gui {
class EditorGrid;
}

namespace velmora::editors {

void fillLandUseColumns(gui::EditorGrid& grid, const QVector<LandUseList::Entry>& landUses);
// The land uses of the list (LandUseList::entries).
void fillLandUseColumns(gui::EditorGrid& grid, const core::KeyedCollection<std::string>& landUses);

}  // namespace velmora::editors
