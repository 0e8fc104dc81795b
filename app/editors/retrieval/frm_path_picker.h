#pragma once

// frmPathPicker: the catalogue browser, "HEC-DSS Catalog Browser". It has
// our library write the catalogue of an HEC-DSS file and shows its flow
// records of the standard intervals as a tree (the file, then E, A, B, C,
// F). Selecting a leaf gives its pathname "/A/B/C//E/F/"; OK writes it
// into the caller's pathname, only when a leaf was selected during this
// showing, and leaves the pathname as it was otherwise.
//
// The work is a CatalogueRun driven by a 60 ms timer, one state per tick;
// tick() is that slot, which tests call by hand. Cancel closes the browser
// while it is idle and stops a run otherwise; Enter presses Cancel unless
// another button has the focus. Closing the window ends a run at once and
// removes its catalogue file.

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "app/editors/rules/catalogue_run.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidgetItem;

namespace velmora::gui {
class TaggedTree;
}

namespace velmora::serith {
class Pathname;
}

namespace velmora::editors {

class frmPathPicker : public QDialog, private CatalogueView {
  Q_OBJECT

 public:
  // `pathname` (DSSPathName) is shown at load and replaced on OK;
  // `dssFileName` (DSSFileName) is the HEC-DSS file to browse. The
  // browser starts its run at once.
  frmPathPicker(serith::Pathname& pathname, const QString& dssFileName, QWidget* owner = nullptr);
  ~frmPathPicker() override;

  // One tick of the timer: one state of the run.
  void tick();
  // Whether the timer runs: from the start until the run has finished.
  bool isRunning() const;
  // The run, for tests.
  const CatalogueRun& run() const { return *run_; }

  // Escape: the Cancel button's action.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // CatalogueView
  void showStatus(const QString& text) override;
  void showTree(bool shown) override;
  void clearTree() override;
  int addNode(int parent, const QString& text, const QString& tag, const QString& picture) override;
  void showFirstChildOfRoot() override;
  void enableIdleButtons(bool enabled) override;
  void enableSelect(bool enabled) override;

  void buildControls();
  void clickNode(QTreeWidgetItem* item);
  void doubleClickNode();
  void pressSelect();
  void pressCancel();
  void pressRefresh();
  void pressOk();

  serith::Pathname& pathname_;
  std::unique_ptr<CatalogueRun> run_;
  QTimer* timer_ = nullptr;
  std::vector<QTreeWidgetItem*> nodes_;  // by handle
  bool selected_ = false;                // a leaf was selected during this showing

  QStackedWidget* stack_ = nullptr;
  gui::TaggedTree* tvwPaths_ = nullptr;
  QGroupBox* fraInformation_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QGroupBox* fraSelected_ = nullptr;
  QLabel* lblSelectedPathname_ = nullptr;
  QPushButton* cmdSelect_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QPushButton* cmdRefresh_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};

}  // namespace velmora::editors
