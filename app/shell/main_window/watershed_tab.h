#pragma once

// WatershedTab: the Watershed tab's frame of the main window (fraEditor_4),
// holding the diagram page WatershedPage. It hands the page the project
// the window shows (drawn anew whenever the window is handed a project,
// and filled again each time the tab is shown) and is the page's host: the
// page's tool buttons, Print, popup entries and keys pass through the
// window's field gate first. The page writes every edit into the project
// as it happens, so committing the tab writes nothing.

#include <memory>

#include "app/services/gui_services.h"
#include "app/shell/main_window/main_window_page.h"
#include "app/shell/watershed/watershed_page_host.h"

namespace velmora::gui {
class FieldRules;
}

namespace velmora::shell {

class WatershedPage;

class WatershedTab : public MainWindowPage, private WatershedPageHost {
  Q_OBJECT

 public:
  // `services` and `rules` (the window's field rules) must outlive the tab.
  WatershedTab(gui::GuiServices& services, gui::FieldRules& rules, QWidget* parent = nullptr);
  ~WatershedTab() override;

  void populate(model::BasinProject& project) override;
  void projectSet(const std::shared_ptr<model::BasinProject>& project) override;

  WatershedPage& page() const { return *page_; }

 private:
  bool checkFocused() override;

  gui::FieldRules& rules_;
  WatershedPage* page_;
};

}  // namespace velmora::shell
