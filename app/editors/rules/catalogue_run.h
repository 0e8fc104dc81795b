#pragma once

// CatalogueRun: the catalogue browser's work as a state machine, one state
// per step() (the browser's timer calls it every 60 ms), so that the window
// repaints its status between the steps and takes Cancel between them.
//
//   0  hide the tree, clear the status, create the database object,
//      disable "&OK", "&Refresh" and "S&elect"
//   1  "Cataloging...": connect to the HEC-DSS file (never creating it),
//      have our library write its catalogue, disconnect
//   2  "Grouping...", "Found n pathnames": read the catalogue, keep the
//      flow records, delete the catalogue file; "Catalog is empty"
//   3  "Clearing tree...", "Sorting n pathnames...": clear the tree, keep
//      the standard intervals, sort by E, A, B, C, F
//   4  "Setting up tree...", "... p%", "Done": build the tree
//   5, 99  show the tree, release the database, enable "&OK" and
//      "&Refresh"; the run is idle (state 0) again and step() gives false
//
// A failure in a state shows "State n, error code X" + line break + the
// description (X the error number in upper-case hexadecimal) and stops the
// run at the next step, showing the tree as far as it was built. Cancel
// during a run shows "Cancelled" and does the same.
//
// The catalogue file is a new file of a unique name in the user's private
// temporary folder (never beside the HEC-DSS file, whose folder may be
// read-only). It is removed once read, and also when the run fails, is
// cancelled or the browser closes; it never carries the HEC-DSS file's
// own name.

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/rules/catalogue_reader.h"

namespace velmora::serith {
class DSSDatabase;
}

namespace velmora::editors {

// What the run drives: the browser's window, or a test's record.
class CatalogueView {
 public:
  virtual ~CatalogueView() = default;
  // Sets the status text and shows it at once.
  virtual void showStatus(const QString& text) = 0;
  // Shows the tree (true) or the "Information" frame with the status.
  virtual void showTree(bool shown) = 0;
  virtual void clearTree() = 0;
  // Adds a node under `parent` (-1: the root) and returns its handle.
  virtual int addNode(int parent, const QString& text, const QString& tag, const QString& picture) = 0;
  // Opens the root one level and shows its first child.
  virtual void showFirstChildOfRoot() = 0;
  // "&OK" and "&Refresh".
  virtual void enableIdleButtons(bool enabled) = 0;
  virtual void enableSelect(bool enabled) = 0;
};

class CatalogueRun {
 public:
  enum State : int { kIdle = 0, kCatalogue = 1, kRead = 2, kSort = 3, kTree = 4, kFinishing = 5, kStopped = 99 };

  // `dssFileName`: the HEC-DSS file to browse ("" browses nothing).
  CatalogueRun(CatalogueView& view, std::string dssFileName);
  // Ends a run still going, as end() does.
  ~CatalogueRun();
  CatalogueRun(const CatalogueRun&) = delete;
  CatalogueRun& operator=(const CatalogueRun&) = delete;

  // Does the work of the current state. False when the run has finished
  // and is idle again (the timer stops); true while there is more to do.
  bool step();
  // Cancel: true when idle (the browser closes); during a run shows
  // "Cancelled", stops the run at the next step and gives false.
  bool cancel();
  // The browser closes: the catalogue file is removed and the database
  // released at once; the run is idle.
  void end();

  int state() const { return state_; }
  bool isIdle() const { return state_ == kIdle; }
  // The catalogue file while it exists, else empty.
  const std::filesystem::path& catalogueFile() const { return catalogueFile_; }

 private:
  void catalogue();
  void readCatalogue();
  void sort();
  void buildTree();
  void finish();
  void fail(std::int32_t number, const std::string& description);
  void releaseDatabase();
  void removeCatalogueFile();
  std::filesystem::path newCatalogueFile() const;

  CatalogueView& view_;
  std::string dssFileName_;
  int state_ = kIdle;
  std::unique_ptr<serith::DSSDatabase> database_;
  std::filesystem::path catalogueFile_;
  std::vector<CatalogueRow> kept_;    // the flow records
  std::vector<CatalogueRow> sorted_;  // those of a standard interval, in tree order
};

}  // namespace velmora::editors
