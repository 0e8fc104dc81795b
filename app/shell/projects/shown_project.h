#pragma once

// ShownProject: what the welcome dialog needs of the main window: the
// project it shows (none before the main window exists, as at start-up),
// its save in place, and what a save elsewhere (Save As) takes from the
// window first. The main window implements it; tests fake it.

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

  // Before a save of the shown project elsewhere: when it is changed,
  // writes into it the places the diagram gave the elements the file
  // places nowhere, as SaveCurrent does before it saves.
  virtual void keepDrawnPlaces() = 0;
};

}  // namespace velmora::shell
