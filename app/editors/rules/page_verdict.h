#pragma once

// PageVerdict: what an editor's load or save rule tells its window. Saved,
// the window may leave the page; refused, it stays: the tab (or page) `tab`
// is shown first when it is 0 or more, the control named by `focus` (its
// objectName) takes the focus with the mark given (a grid with its cell
// `row`, `column` made current when `row` is 1 or more), and with `reload`
// the page is filled again from the model. Messages and beeps have been
// given by the rule itself, in their order.

#include <QString>
#include <utility>

namespace velmora::editors {

struct PageVerdict {
  enum class Mark {
    None,
    SelectAll,             // the whole text selected
    SelectFirstCharacter,  // the first character selected
    RedBackground,         // the box turns red until its text is edited
  };

  bool saved = true;
  QString focus;
  Mark mark = Mark::None;
  bool reload = false;
  int tab = -1;
  int row = 0;  // a grid's data row, 1 for the first; 0 for no cell
  int column = 0;

  static PageVerdict ok() { return {}; }
  static PageVerdict refused(QString focus = {}, Mark mark = Mark::None, int tab = -1) {
    return {false, std::move(focus), mark, false, tab};
  }
  static PageVerdict refusedAtCell(QString grid, int row, int column, int tab = -1) {
    return {false, std::move(grid), Mark::None, false, tab, row, column};
  }
};

}  // namespace velmora::editors
