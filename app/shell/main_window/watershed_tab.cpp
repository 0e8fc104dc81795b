#include "app/shell/main_window/watershed_tab.h"

#include <QVBoxLayout>

#include "app/shell/watershed/watershed_page.h"
#include "model/basin_project.h"
#include "platform/qt/field_rules.h"

namespace velmora::shell {

WatershedTab::WatershedTab(gui::GuiServices& services, gui::FieldRules& rules, QWidget* parent)
    : MainWindowPage("fraEditor_4", parent), rules_(rules), page_(new WatershedPage(services, *this, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
}

WatershedTab::~WatershedTab() = default;

void WatershedTab::populate(model::BasinProject& project) {
  // The page keeps the project it was handed; the window fills the tab
  // with the project it holds, which is that one.
  const std::shared_ptr<model::BasinProject>& drawn = page_->project();
  page_->populate(drawn.get() == &project ? drawn : nullptr);
}

void WatershedTab::projectSet(const std::shared_ptr<model::BasinProject>& project) { page_->setProject(project); }

bool WatershedTab::checkFocused() { return rules_.checkFocused(); }

}  // namespace velmora::shell
