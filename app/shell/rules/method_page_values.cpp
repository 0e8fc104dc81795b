#include "app/shell/rules/method_page_values.h"

#include "app/shell/rules/date_text.h"
#include "app/shell/rules/read_tolerant.h"
#include "model/basin_project.h"

namespace velmora::shell {

MethodPageValues MethodPageValues::load(const model::BasinProject& project) {
  MethodPageValues values;
  values.method = model::RunMethod::of(ReadTolerant::method(project));
  values.designStorm = ReadTolerant::orNone([&] { return project.UseDesignStorm(); });
  const core::Value zone = ReadTolerant::orNone([&] { return project.Nolte_Zone(); });
  values.zone = zone.isEmpty() ? QString() : QString::number(zone.toLong());
  const QString start = QString::fromStdString(ReadTolerant::orNone([&] { return project.StartDate(); }));
  values.startDate =
      start.isEmpty() ? QString::fromLatin1(DateText::kDefaultStartDate) : DateText::reformatStartDate(start);
  return values;
}

void MethodPageValues::save(model::BasinProject& project) const {
  project.Nolte_Zone(core::Value(zone.toStdString()));
  if (method) project.Method(core::Value(method->code()));
  project.UseDesignStorm(designStorm);
  project.StartDate(core::Value(startDate.toStdString()));
}

}  // namespace velmora::shell
