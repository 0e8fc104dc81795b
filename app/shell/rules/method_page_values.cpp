#include "app/shell/rules/method_page_values.h"

#include "app/shell/rules/date_text.h"
#include "app/shell/rules/read_tolerant.h"
#include "model/basin_project.h"

namespace velmora::shell {

MethodPageValues MethodPageValues::load(const model::BasinProject& project) {
  MethodPageValues values;
  const std::int32_t method = ReadTolerant::method(project);
  values.method = method >= 1 && method <= 8 ? method : kNoMethod;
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
  if (method >= 1 && method <= 8) project.Method(core::Value(std::int32_t{method}));
  project.UseDesignStorm(designStorm);
  project.StartDate(core::Value(startDate.toStdString()));
}

}  // namespace velmora::shell
