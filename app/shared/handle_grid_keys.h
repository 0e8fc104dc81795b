#pragma once

// HandleGridKeys: the key handling the editors' grids share, for an
// EditorGrid's key-down handler. Three independent tests, in this order:
//   1. Delete: empties the selected cells; the grid still gets the key.
//   2. Ctrl+C (Ctrl alone): the clipboard is emptied and takes the clip
//      text of the selection; the key stops there.
//   3. Ctrl+V (Ctrl alone): the clipboard's text is pasted from the
//      selection; the key stops there.
// Ctrl+Shift+C, Ctrl+Alt+V and the like do nothing here.
//
//   grid->setKeyDownHandler([grid](gui::KeyDown& key) { HandleGridKeys(*grid, key); });

#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/grid/key_down.h"

namespace velmora::shared {

void HandleGridKeys(gui::EditorGrid& grid, gui::KeyDown& key);

}  // namespace velmora::shared
