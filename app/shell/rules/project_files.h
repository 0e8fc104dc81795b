#pragma once

// ProjectFiles: every project file the desktop program opens, creates from
// its template or saves under a new name goes through here, into and out of
// the program's one project collection. It keeps the one last project-file
// error text, which the welcome dialog and the start-up show as the
// specifics of their two-part box: each of OpenProjectFile,
// CreateProjectFromTemplate and SaveProjectAs empties it when it starts and
// sets it to the failure's description when it fails.
//
// A refused or unreadable file never replaces the shown project: a file is
// first loaded into a second, short-lived collection and its version
// checked there, and only a file that passes is loaded into the one
// collection (whose load is itself all or nothing). On any failure the
// shown project, its document, file name, change state and read-only state
// stay as they were, editable and saveable.
//
// The read-only state is settled against the file actually loaded: after
// an open, read-only when the user asked for it or the file's owner write
// bit is clear; a new project from the template is writable; after a Save
// As, the new file's own permission decides.
//
// Not copyable; the collection and the message service must outlive it.

#include <QString>
#include <filesystem>
#include <memory>

namespace velmora::gui {
class Messages;
}
namespace velmora::model {
class BasinProject;
class Projects;
}  // namespace velmora::model

class QWidget;

namespace velmora::shell {

// The answers of PromptSaveChanges, numbered as the system's message boxes
// number them.
enum class SaveChangesAnswer { Yes = 6, No = 7, Cancel = 2, NothingToAsk = 5 };

class ProjectFiles {
 public:
  // The highest project file version this program reads.
  static constexpr int kNewestProjectVersion = 3;

  // `templateFile` is the template of new projects ("system/projtemp.xml"
  // in the application folder unless a test gives another).
  ProjectFiles(std::shared_ptr<model::Projects> projects, gui::Messages& messages,
               std::filesystem::path templateFile = applicationTemplate());
  ProjectFiles(const ProjectFiles&) = delete;
  ProjectFiles& operator=(const ProjectFiles&) = delete;

  static std::filesystem::path applicationTemplate();

  const std::shared_ptr<model::Projects>& projects() const { return projects_; }

  // Opens the project file, or gives null with the reason in the last
  // error text ("Velmora project file doesn't exist: <path>" for a missing
  // file or a folder, the load's or the version check's description
  // otherwise). A file whose owner write bit is clear first gets the
  // information box "Velmora project file: <path>\nis not writable. Changes
  // you make will not be saved." (owned by `owner`) and then opens.
  std::shared_ptr<model::BasinProject> OpenProjectFile(const QString& path, bool readOnly, QWidget* owner = nullptr);

  // Copies the template to the path (atomically, over an existing file
  // unless it is read-only), makes the copy writable, loads it and gives
  // its project, keyed "Alpha", with the revision date set to now; null
  // with the reason in the last error text. The copy stays on disk when a
  // later step fails.
  std::shared_ptr<model::BasinProject> CreateProjectFromTemplate(const QString& path);

  // Saves the shown project under the path and goes on with that file.
  // Without a shown project the last error text becomes "No project is
  // loaded."; a failed save "Unable to save to specified file: <reason>";
  // a failed reload "File saved; unable to reload from new location:
  // <reason>" (the collection then stays on the file it had).
  void SaveProjectAs(const QString& path, bool projectShown);

  const QString& GetLastProjectError() const { return lastError_; }

  // Throws core::ComponentError -1 (source "Velmora") when the collection's
  // Info "Version" is above kNewestProjectVersion; a file without Info or
  // Version passes, as no newer one.
  static void CheckProjectVersion(const model::Projects& projects);
  static QString newerVersionMessage();

  // The path made absolute against the current folder and cleaned
  // lexically (no link resolved); empty when nothing exists there. Linux
  // names are case-sensitive, so an existing path is already spelled as
  // stored.
  static QString GetExactPathName(const QString& path);

  // Asks "The Velmora project has changed since it last was saved. Would
  // you like to save those changes?" (Yes, No, Cancel) when the collection
  // has changed, or the window holds changes not yet written into it
  // (`unwrittenChanges`), and is not read-only; NothingToAsk otherwise.
  SaveChangesAnswer PromptSaveChanges(QWidget* owner = nullptr, bool unwrittenChanges = false);

 private:
  // Loads the file into the one collection once a trial collection has
  // loaded it and passed the version check.
  void loadChecked(const std::string& exactPath);

  std::shared_ptr<model::Projects> projects_;
  gui::Messages& messages_;
  std::filesystem::path templateFile_;
  QString lastError_;
};

}  // namespace velmora::shell
