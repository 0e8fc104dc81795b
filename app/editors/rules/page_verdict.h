#pragma once

// PageVerdict: what an editor's load or save rule tells its window. Saved,
// the window may leave the page; refused, it stays: the tab (or page) `tab`
// is shown first when it is 0 or more, the control named by `focus` (its
// objectName) takes the focus with the mark given, and with `reload` the
// page is filled again from the model. Messages and beeps have been given
// by the rule itself, in their order.

#include <QString>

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

  static PageVerdict ok() { return {}; }
  static PageVerdict refused(QString focus = {}, Mark mark = Mark::None, int tab = -1) {
    return {false, std::move(focus), mark, false, tab};
  }
};

}  // namespace velmora::editors
