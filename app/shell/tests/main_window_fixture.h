#pragma once

// A main window for the shell's tests and pictures: frmMain over the fake
// services, showing a project file made from the template in a folder of
// its own, or one the test writes there, whose elements may open in the
// program's own editors.

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/editors/modal_editor_launcher.h"
#include "app/shell/main_window/frm_main.h"
#include "app/shell/rules/project_files.h"
#include "app/shell/rules/run_controller.h"
#include "app/shell/tests/project_fixture.h"
#include "app/shell/tests/scripted_welcome.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/qt/page_tabs.h"

namespace velmora::shell::testing {

class MainWindowFixture {
 public:
  // `settings` are stored (section "Settings") before the window is built.
  explicit MainWindowFixture(const ProjectFileOptions& options = {},
                             const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    for (const auto& [name, value] : settings) fakes_.settings.setValue("Settings", name, value);
    std::filesystem::create_directories(folder_.path() / options.subfolder);
    open(writeProjectFile(folder_.path() / options.subfolder / "plan.velmo", options), fakes_.services());
  }

  // How the editors open: through the fake launcher, which records the
  // calls, or in the program's own modal windows (answer each with a
  // gui::testing::ModalAnswer).
  enum class Editors { Fake, Program };

  // The window over the project file `write` writes into the folder it is
  // given (the fixture's own) and names.
  MainWindowFixture(const std::function<std::filesystem::path(const std::filesystem::path& folder)>& write,
                    Editors editors) {
    gui::GuiServices& fakes = fakes_.services();
    services_ = std::make_unique<gui::GuiServices>(gui::GuiServices{
        fakes.messages, fakes.dialogs, fakes.help, fakes.settings, fakes.executors, fakes.viewers,
        editors == Editors::Program ? static_cast<gui::EditorLauncher&>(programEditors_) : fakes.editors,
        fakes.exportBackendAvailable});
    programEditors_.setServices(*services_);
    open(write(folder_.path()), *services_);
  }

  frmMain& window() { return *window_; }
  model::BasinProject& project() { return *project_; }
  const std::shared_ptr<model::BasinProject>& shared() const { return project_; }
  model::Projects& projects() { return *projects_; }
  gui::testing::FakeServices& fakes() { return fakes_; }
  ProjectFiles& files() { return files_; }
  ScriptedWelcome& welcome() { return welcome_; }
  const std::filesystem::path& projectFile() const { return projectFile_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  template <class Widget>
  Widget* child(const QString& name) {
    return window_->findChild<Widget*>(name);
  }

  // Presses tab `number` (1 Project ... 4 Watershed) with the mouse.
  void pressTab(int number) {
    QTabBar* bar = child<gui::PageTabs>("tsMain")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(number - 1).center());
  }
  int selectedTab() { return child<gui::PageTabs>("tsMain")->selectedTab() + 1; }

 private:
  void open(const std::filesystem::path& projectFile, gui::GuiServices& services) {
    projectFile_ = projectFile;
    project_ = files_.OpenProjectFile(QString::fromStdString(projectFile_.string()), false);
    window_ = std::make_unique<frmMain>(services, files_, runs_, welcome_);
    window_->setProject(project_);
  }

  core::testing::ScratchFolder folder_{"velmora-main-window"};
  gui::testing::FakeServices fakes_;
  std::shared_ptr<model::Projects> projects_ = model::Projects::Create();
  ProjectFiles files_{projects_, fakes_.messages};
  RunController runs_{fakes_.services()};
  ScriptedWelcome welcome_;
  std::filesystem::path projectFile_;
  std::shared_ptr<model::BasinProject> project_;
  editors::ModalEditorLauncher programEditors_;
  std::unique_ptr<gui::GuiServices> services_;
  std::unique_ptr<frmMain> window_;
};

}  // namespace velmora::shell::testing
