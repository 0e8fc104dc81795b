#pragma once

// ProjectPageValues: the Project page of the main window as values: what
// filling the page shows and what writing it stores.
//
// Filling never fails on stored data: a member that cannot be read shows
// as empty. Writing stores, in this order, the revision date (the date the
// box holds, the date alone; any other text an empty date), "Prepared by",
// the title, the comments (the title of the HEC-1 input deck) and the
// per-user output folder setting "FileLocation" (the box's text without
// blanks at either end). Each member is stored only when it does not hold
// the page's value already (the revision date: the same day, or empty
// while the box holds no date; a member the file lacks holds ""), so that
// a page written back unchanged leaves the project as it was. A write the
// model refuses (a broken document) throws its core::ComponentError; the
// writes before it stay.

#include <QString>

namespace velmora::core {
class SettingsStore;
}
namespace velmora::model {
class BasinProject;
}

namespace velmora::shell {

struct ProjectPageValues {
  QString projectType;      // txtPtype, shown only
  QString title;            // txtTitle
  QString preparedBy;       // txtPrep
  QString date;             // txtDate, "M/D/YYYY"
  QString comments;         // txtNotes_1
  QString outputFolder;     // txtImportFolder
  bool saveEnabled = true;  // cmdSave: the project file may be written

  // "Nolte method" or "Orvanto County HEC-1 method".
  static QString projectTypeText(bool nolteMethod);

  static ProjectPageValues load(model::BasinProject& project, const core::SettingsStore& settings);
  void save(model::BasinProject& project, core::SettingsStore& settings) const;
};

}  // namespace velmora::shell
