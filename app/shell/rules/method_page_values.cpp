#include "app/shell/rules/method_page_values.h"

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/rules/date_text.h"
#include "app/shell/rules/page_field_rule.h"
#include "model/basin_project.h"

namespace velmora::shell {
namespace {

// The zone as the page shows it: "" for none.
QString zoneText(const core::Value& zone) { return zone.isEmpty() ? QString() : QString::number(zone.toLong()); }

}  // namespace

MethodPageValues MethodPageValues::load(const model::BasinProject& project) {
  MethodPageValues values;
  values.method = model::RunMethod::of(shared::ReadTolerant::method(project));
  values.designStorm = shared::ReadTolerant::orNone([&] { return project.UseDesignStorm(); });
  const core::Value zone = shared::ReadTolerant::orNone([&] { return project.Nolte_Zone(); });
  values.zone = zoneText(zone);
  const QString start = QString::fromStdString(shared::ReadTolerant::orNone([&] { return project.StartDate(); }));
  values.startDate =
      start.isEmpty() ? QString::fromLatin1(DateText::kDefaultStartDate) : DateText::reformatStartDate(start);
  return values;
}

void MethodPageValues::save(model::BasinProject& project) const {
  const std::optional<core::Value> storedZone = shared::ReadTolerant::stored([&] { return project.Nolte_Zone(); });
  if (!storedZone || zoneText(*storedZone) != zone) project.Nolte_Zone(core::Value(zone.toStdString()));
  if (method && !shared::ReadTolerant::readsAs([&] { return project.Method(); }, method->code())) {
    project.Method(core::Value(method->code()));
  }
  if (!shared::ReadTolerant::readsAs([&] { return project.UseDesignStorm(); }, designStorm)) {
    project.UseDesignStorm(designStorm);
  }
  // A start date its box refuses is never stored.
  const std::optional<std::string> storedStart = shared::ReadTolerant::stored([&] { return project.StartDate(); });
  if (PageFieldRule::kStartDate.passes(startDate) &&
      (!storedStart || !DateText::sameStartDate(QString::fromStdString(*storedStart), startDate))) {
    project.StartDate(core::Value(startDate.toStdString()));
  }
}

}  // namespace velmora::shell
