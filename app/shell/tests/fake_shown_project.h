#pragma once

// FakeShownProject: the main window as the welcome dialog sees it, for
// tests: the project it shows and a save in place that is counted and
// answers as the test says.

#include <memory>

#include "app/shell/projects/shown_project.h"
#include "model/basin_project.h"
#include "model/projects.h"

namespace velmora::shell::testing {

class FakeShownProject : public ShownProject {
 public:
  explicit FakeShownProject(std::shared_ptr<model::BasinProject> project = nullptr) : project_(std::move(project)) {}

  void show(std::shared_ptr<model::BasinProject> project) { project_ = std::move(project); }
  void failSaves() { saveSucceeds_ = false; }

  std::shared_ptr<model::BasinProject> shownProject() const override { return project_; }
  bool SaveCurrent() override {
    ++saves_;
    if (saveSucceeds_ && project_) project_->Parent()->SaveTo(project_->Parent()->LastPathnameLoaded(), false);
    return saveSucceeds_;
  }

  void keepDrawnPlaces() override { ++placesKept_; }

  int saves() const { return saves_; }
  int placesKept() const { return placesKept_; }

 private:
  std::shared_ptr<model::BasinProject> project_;
  bool saveSucceeds_ = true;
  int saves_ = 0;
  int placesKept_ = 0;
};

}  // namespace velmora::shell::testing
