#include "app/shell/main_window/main_window_page.h"

namespace velmora::shell {

MainWindowPage::MainWindowPage(const QString& frameName, QWidget* parent) : QWidget(parent) {
  setObjectName(frameName);
}

void MainWindowPage::populate(model::BasinProject& /*project*/) {}
void MainWindowPage::commit(model::BasinProject& /*project*/) {}
void MainWindowPage::projectSet(const std::shared_ptr<model::BasinProject>& /*project*/) {}

}  // namespace velmora::shell
