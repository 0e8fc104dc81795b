#pragma once

// Helpers of the shell's and the editors' tests: a project made from the
// program's template (or the bundled example) in a folder of the test's
// own, and a window shown active.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/testing/scratch_folder.h"

namespace velmora::shared::testing {

// The bundled example project of the county method, as staged.
inline std::filesystem::path exampleProjectFile() {
  return std::filesystem::path(VELMORA_BIN_DIR) / "examples" / "sample.velmo";
}

// A new project from the staged template (or another project file, such as
// the example), loaded from its own copy.
class TemplateProject {
 public:
  explicit TemplateProject(const std::filesystem::path& source = std::filesystem::path(VELMORA_BIN_DIR) / "system" /
                                                                 "projtemp.xml") {
    const std::filesystem::path file = folder_.path() / "project.velmo";
    std::filesystem::copy_file(source, file);
    projects_ = model::Projects::Create();
    projects_->LoadFrom(file.string());
    project_ = projects_->item(1);
  }

  model::BasinProject& project() { return *project_; }
  const std::shared_ptr<model::BasinProject>& shared() { return project_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  core::testing::ScratchFolder folder_{"velmora-shell"};
  std::shared_ptr<model::Projects> projects_;
  std::shared_ptr<model::BasinProject> project_;
};

inline void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace velmora::shared::testing
