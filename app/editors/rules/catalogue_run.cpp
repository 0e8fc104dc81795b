/*
 * Drives the catalogue browser one state per step() call. The states use the database object to
 * write a catalogue file, CatalogueReader and CatalogueTree to read, filter, sort and build nodes,
 * and CatalogueView to report. state_, database_, catalogueFile_, kept_ and sorted_ carry the work
 * from one step to the next. An exception in any state goes to fail(), which sets kStopped so that
 * the next step finishes the run. end() and the destructor release whatever a run still holds.
 */
#include "app/editors/rules/catalogue_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/editors/rules/catalogue_tree.h"
#include "platform/core/component_error.h"
#include "platform/core/runtime_errors.h"
#include "platform/core/temp_folder.h"
#include "serith/catalogue_file.h"
#include "serith/dss_database.h"

namespace velmora::editors {

namespace fs = std::filesystem;

CatalogueRun::CatalogueRun(CatalogueView& view, std::string dssFileName)
    : view_(view), dssFileName_(std::move(dssFileName)) {}

CatalogueRun::~CatalogueRun() { end(); }

bool CatalogueRun::step() {
  try {
    switch (state_) {
      case kIdle:
        view_.showTree(false);
        view_.showStatus(QString());
        database_ = std::make_unique<serith::DSSDatabase>();
        view_.enableIdleButtons(false);
        view_.enableSelect(false);
        break;
      case kCatalogue: catalogue(); break;
      case kRead: readCatalogue(); break;
      case kSort: sort(); break;
      case kTree: buildTree(); break;
      // Both kFinishing and kStopped land here; returning false tells the caller's timer to stop.
      default: finish(); return false;
    }
    // state_ advances only when the state's work returns normally; after a throw, fail() has
    // already set kStopped and this line is skipped.
    ++state_;
  } catch (const core::ComponentError& error) {
    // A ComponentError keeps its own number; any other exception reports 0.
    fail(error.number(), error.description());
  } catch (const std::exception& error) {
    fail(0, error.what());
  }
  return true;
}

bool CatalogueRun::cancel() {
  if (isIdle()) return true;
  view_.showStatus("Cancelled");
  // Setting kStopped makes the next step() finish the run instead of doing more work.
  state_ = kStopped;
  return false;
}

void CatalogueRun::end() {
  removeCatalogueFile();
  releaseDatabase();
  state_ = kIdle;
}

void CatalogueRun::catalogue() {
  // With no file name, this state and the next do nothing.
  if (dssFileName_.empty()) return;
  view_.showStatus("Cataloging...");
  catalogueFile_ = newCatalogueFile();
  database_->setName(dssFileName_);
  database_->Connect(false);
  database_->MakeNewCatalog(catalogueFile_.string());
  database_->Disconnect();
}

void CatalogueRun::readCatalogue() {
  if (dssFileName_.empty()) return;
  view_.showStatus("Grouping...");
  kept_.clear();
  const std::vector<CatalogueRow> rows = CatalogueReader::read(
      catalogueFile_, [this](int count) { view_.showStatus("Found " + QString::number(count) + " pathnames"); });
  kept_ = CatalogueTree::flowRows(rows);
  // The file is removed as soon as its rows are held in kept_, rather than waiting for the run to
  // end.
  removeCatalogueFile();
  if (kept_.empty()) view_.showStatus("Catalog is empty");
}

void CatalogueRun::sort() {
  view_.showStatus("Clearing tree...");
  view_.clearTree();
  view_.showStatus("Sorting " + QString::number(kept_.size()) + " pathnames...");
  sorted_ = CatalogueTree::sortedIntervalRows(kept_);
}

void CatalogueRun::buildTree() {
  const QString rootText = QString::fromStdString(fs::path(dssFileName_).filename().string());
  const CatalogueTree::Sink sink{[this](int parent, const QString& text, const QString& tag, const QString& picture) {
                                   return view_.addNode(parent, text, tag, picture);
                                 },
                                 [this](const QString& status) { view_.showStatus(status); }};
  // build's second value is true only when at least one row added a node under the root.
  if (CatalogueTree::build(sorted_, rootText, sink).second) view_.showFirstChildOfRoot();
}

void CatalogueRun::finish() {
  view_.showTree(true);
  state_ = kIdle;
  removeCatalogueFile();
  releaseDatabase();
  view_.enableIdleButtons(true);
}

void CatalogueRun::fail(std::int32_t number, const std::string& description) {
  // The number is cast to unsigned so a negative number shows in two's-complement form, for
  // example -1 as FFFFFFFF.
  const QString hex = QString::number(static_cast<std::uint32_t>(number), 16).toUpper();
  view_.showStatus("State " + QString::number(state_) + ", error code " + hex + "\n" +
                   QString::fromStdString(description));
  state_ = kStopped;
  // A catalogue written but not read is of no further use.
  removeCatalogueFile();
}

void CatalogueRun::releaseDatabase() {
  if (!database_) return;
  try {
    database_->Disconnect();
  } catch (const core::ComponentError&) {
    // Closing a file that our library holds cannot be refused; the object
    // is released all the same.
  }
  database_.reset();
}

void CatalogueRun::removeCatalogueFile() {
  if (catalogueFile_.empty()) return;
  // The same guard as our library's: never the HEC-DSS file itself.
  if (!serith::sameFile(catalogueFile_, fs::path(dssFileName_))) {
    std::error_code ignored;
    fs::remove(catalogueFile_, ignored);
  }
  catalogueFile_.clear();
}

fs::path CatalogueRun::newCatalogueFile() const {
  std::error_code error;
  const fs::path folder = core::userTempFolder(error);
  std::string pattern = (folder / "catalogue-XXXXXX.dsc").string();
  int descriptor = -1;
  if (!error) {
    // mkstemps keeps the four-character suffix ".dsc", replaces the six X's and creates the file,
    // so the name is reserved before the library writes to it.
    descriptor = ::mkstemps(pattern.data(), 4);
    if (descriptor < 0) error = std::error_code(errno, std::generic_category());
  }
  if (error) {
    throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::PathFileAccessError), "frmPathPicker",
                               "Unable to create the catalogue file in the temporary folder " +
                                   (folder.empty() ? std::string("of the user") : folder.string()) + ": " +
                                   error.message());
  }
  ::close(descriptor);
  return pattern;
}

}  // namespace velmora::editors
