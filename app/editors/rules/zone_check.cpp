#include "app/editors/rules/zone_check.h"

#include <optional>

#include "platform/core/value.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

bool ZoneCheck::passes(const QString& zone) {
  const std::optional<double> value = gui::NumberText::read(zone);
  if (!value) return false;
  const double rounded = core::roundHalfEven(*value);
  return rounded == 1 || rounded == 2 || rounded == 3;
}

}  // namespace velmora::editors
