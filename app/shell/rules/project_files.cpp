/*
 * Moves project files between disk and the program's one shared project collection: opening,
 * creating from the template and saving under a new name, each recording its failure text in the
 * last-error field instead of throwing. Opening and creating both pass through loadChecked, which
 * loads a file into a throwaway collection and checks its version before the shared collection is
 * touched. The read-only flag is set after each successful load, so it follows the file that was
 * loaded. The message service is used for the not-writable notice and the save-changes question.
 */
#include "app/shell/rules/project_files.h"

#include <QDateTime>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/shell/rules/version_info.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/component_error.h"
#include "platform/core/date_time.h"
#include "platform/core/file_changes.h"
#include "platform/core/file_replacement.h"
#include "platform/core/number_text.h"
#include "platform/core/own_folder.h"
#include "platform/core/read_only.h"
#include "platform/qt/services/messages.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

// The source name given to the version-check error.
constexpr const char* kProgramSource = "Velmora";

fs::path pathOf(const QString& path) { return fs::path(path.toStdString()); }

QString descriptionOf(const std::exception& failure) { return QString::fromStdString(failure.what()); }

// Reads the template byte for byte; an empty template gives an empty text.
std::string readWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Any failure to open is reported with the no-such-file code.
    throw fs::filesystem_error("Cannot read the project template", file,
                               std::make_error_code(std::errc::no_such_file_or_directory));
  }
  std::ostringstream content;
  content << in.rdbuf();
  // Only a stream fault counts as a failed read; reaching the end does not.
  if (in.bad())
    throw fs::filesystem_error("Cannot read the project template", file, std::make_error_code(std::errc::io_error));
  return content.str();
}

// The local time to the second, as the revision date of a new project; a time the civil conversion
// rejects gives a default DateTime.
core::DateTime now() {
  const QDateTime local = QDateTime::currentDateTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return core::DateTime::fromCivil({date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()})
      .value_or(core::DateTime());
}

}  // namespace

ProjectFiles::ProjectFiles(std::shared_ptr<model::Projects> projects, gui::Messages& messages,
                           std::filesystem::path templateFile)
    : projects_(std::move(projects)), messages_(messages), templateFile_(std::move(templateFile)) {}

// Found from the application folder, not from the current folder.
fs::path ProjectFiles::applicationTemplate() { return core::applicationFolder() / "system" / "projtemp.xml"; }

QString ProjectFiles::newerVersionMessage() {
  return QStringLiteral(
             "Project file was created using a version of Velmora that is newer than this one. Contact %1 for an "
             "update.")
      .arg(QString::fromLatin1(VersionInfo::kCompanyName));
}

void ProjectFiles::CheckProjectVersion(const model::Projects& projects) {
  // A file without Info or its Version (one written from the guide) is no
  // newer than this program.
  const std::optional<std::string> version = projects.InfoIfPresent("Version");
  // For example, a Version of "4" is above 3 and throws, while "3" passes.
  if (version && core::leadingNumber(*version) > kNewestProjectVersion) {
    throw core::ComponentError(-1, kProgramSource, newerVersionMessage().toStdString());
  }
}

QString ProjectFiles::GetExactPathName(const QString& path) {
  if (path.isEmpty()) return {};
  std::error_code error;
  fs::path exact = fs::absolute(pathOf(path), error);
  if (error) return {};
  exact = exact.lexically_normal();
  // "/a/b/" normalizes to "/a/b/" with an empty file name and becomes "/a/b"; "/" has no relative
  // path and stays.
  if (exact.has_relative_path() && exact.filename().empty()) exact = exact.parent_path();
  // symlink_status does not follow a link, so a link whose target is gone still counts as
  // existing; a status error counts as nothing there.
  if (!fs::exists(fs::symlink_status(exact, error))) return {};
  return QString::fromStdString(exact.string());
}

void ProjectFiles::loadChecked(const std::string& exactPath) {
  // The version can only be read once the file is loaded, so a fresh collection takes the first
  // load and any refusal, leaving the shown project alone.
  const std::shared_ptr<model::Projects> trial = model::Projects::Create();
  trial->LoadFrom(exactPath);
  CheckProjectVersion(*trial);
  projects_->LoadFrom(exactPath);
}

std::shared_ptr<model::BasinProject> ProjectFiles::OpenProjectFile(const QString& path, bool readOnly, QWidget* owner) {
  lastError_.clear();
  std::error_code error;
  // The error_code form does not throw, so a missing path, a folder or a status failure all land
  // here.
  if (!fs::is_regular_file(pathOf(path), error)) {
    lastError_ = "Velmora project file doesn't exist: " + path;
    return nullptr;
  }
  // The notice does not stop the open; the load goes on after the box is closed.
  if (core::isReadOnly(pathOf(path))) {
    messages_.show(owner, gui::MessageIcon::Information, QString(),
                   "Velmora project file: " + path + "\nis not writable. Changes you make will not be saved.");
  }
  try {
    loadChecked(GetExactPathName(path).toStdString());
    // The model's false keeps the flag while the file loaded is read-only.
    projects_->IsReadOnly(readOnly);
    // The project returned is the collection's item 1.
    return projects_->item(1);
  } catch (const std::exception& failure) {
    lastError_ = descriptionOf(failure);
    return nullptr;
  }
}

std::shared_ptr<model::BasinProject> ProjectFiles::CreateProjectFromTemplate(const QString& path) {
  lastError_.clear();
  try {
    const fs::path target = pathOf(path);
    core::replaceFileContent(target, readWholeFile(templateFile_), core::notRecorded());
    // Cleared after the copy, so a template stored read-only still gives a writable project.
    core::clearReadOnly(target);
    loadChecked(GetExactPathName(path).toStdString());
    projects_->IsReadOnly(false);
    // This runs only after the copy has loaded and passed the version check.
    std::shared_ptr<model::BasinProject> project = projects_->Add("Alpha");
    project->RevDate(core::Value(now()));
    return project;
  } catch (const std::exception& failure) {
    lastError_ = descriptionOf(failure);
    return nullptr;
  }
}

void ProjectFiles::SaveProjectAs(const QString& path, bool projectShown) {
  lastError_.clear();
  if (!projectShown) {
    lastError_ = QStringLiteral("No project is loaded.");
    return;
  }
  // Taken before the save so that either failure below can put the flag back to it.
  const bool wasReadOnly = projects_->IsReadOnly();
  try {
    projects_->SaveTo(path.toStdString(), true);
  } catch (const std::exception& failure) {
    lastError_ = "Unable to save to specified file: " + descriptionOf(failure);
    projects_->IsReadOnly(wasReadOnly);
    return;
  }
  try {
    const QString exact = GetExactPathName(path);
    // When the new file cannot be found again, the path as given is tried instead. This load skips
    // the trial collection used by loadChecked.
    projects_->LoadFrom((exact.isEmpty() ? path : exact).toStdString());
    // The copy follows its own permission: the copy of a read-only project
    // is writable.
    projects_->IsReadOnly(false);
  } catch (const std::exception& failure) {
    lastError_ = "File saved; unable to reload from new location: " + descriptionOf(failure);
    projects_->IsReadOnly(wasReadOnly);
  }
}

SaveChangesAnswer ProjectFiles::PromptSaveChanges(QWidget* owner, bool unwrittenChanges) {
  // A read-only collection is never asked about, because its changes cannot be saved there.
  if ((!unwrittenChanges && !projects_->Changed()) || projects_->IsReadOnly()) return SaveChangesAnswer::NothingToAsk;
  const gui::MessageAnswer answer = messages_.show(
      owner, gui::MessageIcon::None, QString(),
      QStringLiteral("The Velmora project has changed since it last was saved. Would you like to save those changes?"),
      gui::MessageButtons::YesNoCancel);
  switch (answer) {
    case gui::MessageAnswer::Yes: return SaveChangesAnswer::Yes;
    case gui::MessageAnswer::No: return SaveChangesAnswer::No;
    // Any other answer, including a box closed without a choice, counts as Cancel.
    default: return SaveChangesAnswer::Cancel;
  }
}

}  // namespace velmora::shell
