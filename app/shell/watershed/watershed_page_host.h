#pragma once

// WatershedPageHost: what the Watershed page needs of the main window that
// holds it. The main window implements it; tests fake it.

namespace velmora::shell {

class WatershedPageHost {
 public:
  virtual ~WatershedPageHost() = default;

  // The main window's field gate (FieldRules::checkFocused): false when the
  // field that holds the focus refuses its value, and then the page's
  // action (a tool button, Print, a popup entry, a key) does nothing.
  virtual bool checkFocused() = 0;
};

}  // namespace velmora::shell
