/*
 * Moves the Project page between the shown project, the per-user settings store and plain values.
 * load reads each member through ReadTolerant, so a failed read shows as empty; save compares each
 * member with the page's value first and writes only those that differ.
 */
#include "app/shell/rules/project_page_values.h"

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/rules/date_text.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/settings_store.h"

namespace velmora::shell {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }
core::Value value(const QString& text) { return core::Value(text.toStdString()); }

}  // namespace

QString ProjectPageValues::projectTypeText(bool nolteMethod) {
  return nolteMethod ? QStringLiteral("Nolte method") : QStringLiteral("Orvanto County HEC-1 method");
}

ProjectPageValues ProjectPageValues::load(model::BasinProject& project, const core::SettingsStore& settings) {
  ProjectPageValues values;
  // The project type is a label derived from the method and is never written back.
  values.projectType = projectTypeText(shared::ReadTolerant::isNolteMethod(project));
  values.preparedBy = text(shared::ReadTolerant::orNone([&] { return project.PreparedBy(); }));
  values.title = text(shared::ReadTolerant::orNone([&] { return project.ProjTitle(); }));
  values.comments = text(shared::ReadTolerant::orNone([&] { return project.Comments(); }));
  values.date = DateText::revisionDateText(text(shared::ReadTolerant::orNone([&] { return project.RevDate(); })));
  // When the setting is absent, the box shows empty.
  values.outputFolder = text(settings.value("Settings", "FileLocation").value_or(std::string()));
  // A parent whose read-only flag cannot be read reads false, which leaves Save enabled.
  values.saveEnabled = !shared::ReadTolerant::orNone([&] { return project.Parent()->IsReadOnly(); });
  return values;
}

void ProjectPageValues::save(model::BasinProject& project, core::SettingsStore& settings) const {
  // A blank box means no date; other text that DateText cannot read also gives nullopt, which
  // stores an empty date.
  const std::optional<core::DateTime> revised = date.trimmed().isEmpty() ? std::nullopt : DateText::read(date);
  const std::optional<std::string> storedDate = shared::ReadTolerant::stored([&] { return project.RevDate(); });
  // A stored date that cannot be read is always written over.
  if (!storedDate || !DateText::sameRevisionDate(text(*storedDate), revised)) {
    if (revised) {
      const core::CivilDateTime day = revised->civil();
      // Only the day is kept; when fromDate rejects it, the date is stored with its time.
      project.RevDate(core::Value(core::DateTime::fromDate(day.year, day.month, day.day).value_or(*revised)));
    } else {
      project.RevDate(core::Value());
    }
  }
  if (!shared::ReadTolerant::readsAs([&] { return project.PreparedBy(); }, preparedBy.toStdString())) {
    project.PreparedBy(value(preparedBy));
  }
  if (!shared::ReadTolerant::readsAs([&] { return project.ProjTitle(); }, title.toStdString())) {
    project.ProjTitle(value(title));
  }
  if (!shared::ReadTolerant::readsAs([&] { return project.Comments(); }, comments.toStdString())) {
    project.Comments(value(comments));
  }
  // Unlike the members, the setting is written every time.
  settings.setValue("Settings", "FileLocation", outputFolder.trimmed().toStdString());
}

}  // namespace velmora::shell
