#pragma once

// RunController: running the analysis of a project, its report, and the
// output viewer. The program computes nothing itself: for every run it
// creates the analysis executor ("VelmoraExec.Executor"), calls Execute,
// has the output viewer ("VelmoraViewer.Viewer") show the results and asks
// the executor to write the export files of the project's run method.
// Either component may be missing; each absence and every failure ends in
// a message box:
//
//   run method 1, 3 or 6 without the export back end   information box, no run
//   several design storms with input hydrographs       Yes/No question; No: no run
//   no executor                                        warning "...; Executor component is unavailable."
//   Execute fails with 7170                            the two-part box
//   Execute fails with another code 7168 to 7199       the two-part box, then (county
//                                                      method) the output folder's vm.dat
//                                                      when this run wrote it
//   Execute fails with any other number                warning " (code n:0)." + description
//   no viewer after a run                              warning; the exports are still written
//   a viewer that cannot start (its browser engine     the viewer's reason in place of the
//   as root)                                           "not available" warning
//   a viewer out of reach (its socket path too long)   the "not available" warning and the
//                                                      cause with its fix
//   WriteExportFiles fails                             warning "...but export failed: ..."
//
// It keeps the viewer it reached last (the kept viewer reference), which
// HideViewer hides when the program ends; nothing else of a run is kept.
// One user-interface thread; a run blocks it until it ends.

#include <QString>
#include <cstdint>
#include <memory>

#include "app/services/gui_services.h"

class QWidget;

namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

class RunController {
 public:
  // The name of the report snapshot in the user's private temporary folder.
  static constexpr const char* kReportSnapshotName = "VelmoraProjectSnapshot.xml";

  // The services must outlive the controller.
  explicit RunController(gui::GuiServices& services) : services_(services) {}
  RunController(const RunController&) = delete;
  RunController& operator=(const RunController&) = delete;

  // Runs the analysis of the project; boxes are owned by `owner`. True when
  // the analysis and its exports were written; false when the run was
  // refused or failed, which its message has said.
  bool RunProject(const std::shared_ptr<model::BasinProject>& project, QWidget* owner = nullptr);

  // Shows the report of the project (0 the standard report, 1 the
  // presentation report): a snapshot of the document with that report
  // style sheet, in the viewer. The project's file, change state and file
  // name stay as they were. A null project shows nothing.
  void ShowProjectReport(const std::shared_ptr<model::BasinProject>& project, std::int16_t index,
                         QWidget* owner = nullptr);

  // A viewer object, attached to the running viewer or one started for it.
  // Throws core::ComponentError when neither can be had.
  std::shared_ptr<gui::ViewerObject> GetViewer();
  // Hides the viewer window when a viewer was reached; failures are ignored.
  void HideViewer();

 private:
  // The kept viewer, renewed; null when none can be had.
  std::shared_ptr<gui::ViewerObject> reachViewer();
  // What to say when no viewer was had: `notAvailable` (followed by the
  // cause when the viewer is out of reach), or, when the viewer refused to
  // start, `cannotShow` followed by the viewer's reason.
  QString viewerMissingText(const char* notAvailable, const char* cannotShow) const;
  // The output folder's HEC-1 input file.
  QString deckPath(const model::BasinProject& project) const;
  // Shows the output folder's HEC-1 input file; false when it cannot.
  bool showDeck(const model::BasinProject& project);

  gui::GuiServices& services_;
  std::shared_ptr<gui::ViewerObject> viewer_;
  // Why the viewer last reached refused to start; empty otherwise.
  QString viewerRefusal_;
  // Why the viewer last reached is out of reach; empty otherwise.
  QString viewerOutOfReach_;
};

}  // namespace velmora::shell
