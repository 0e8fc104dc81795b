#pragma once

// ShownProject: what the welcome dialog needs of the main window: the
// project it shows (none before the main window exists, as at start-up)
// and its save in place. The main window implements it; tests fake it.

#include <memory>

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class ShownProject {
 public:
  virtual ~ShownProject() = default;

  // The project the main window shows; null when it shows none.
  virtual std::shared_ptr<model::BasinProject> shownProject() const = 0;

  // Saves the shown project in place (nothing for a read-only project).
  // False when the save failed; the failure has been reported.
  virtual bool SaveCurrent() = 0;
};

}  // namespace velmora::shell
