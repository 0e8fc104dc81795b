#pragma once

// fillLandUseColumns: the two fixed columns the subbasin editors' land-use
// grids share (the watershed wizard's soil and channel grids, the Nolte
// dialog's grid): one data row per land use of the project's list, column
// 0 "Land use" with its description, column 1 "Imper. area" with its
// imperviousness shown as a percentage, both fitted to their contents.

#include <string>

#include "platform/core/keyed_collection.h"

namespace velmora::gui {
class EditorGrid;
}

namespace velmora::editors {

void fillLandUseColumns(gui::EditorGrid& grid, const core::KeyedCollection<std::string>& landUses);

}  // namespace velmora::editors
