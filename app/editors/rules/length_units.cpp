#include "app/editors/rules/length_units.h"

#include <cmath>
#include <stdexcept>

#include "platform/qt/text/number_text.h"

namespace velmora::editors {

void LengthUnits::reset(Unit unit) {
  unit_ = unit;
  written_ = {};
}

void LengthUnits::switchTo(Unit to, QString& watercourse, QString& centroid) {
  if (to == unit_) return;
  convert(kWatercourse, to, watercourse);
  convert(kCentroid, to, centroid);
  unit_ = to;
}

std::optional<double> LengthUnits::value(Box box, const QString& text) const {
  const Written& last = written_[box];
  if (last.valid && last.text == text) return last.exact;
  return gui::NumberText::read(text);
}

void LengthUnits::convert(Box box, Unit to, QString& text) {
  const std::optional<double> length = value(box, text);
  Written& last = written_[box];
  if (!length) {
    last = {};
    return;
  }
  const double converted = to == Unit::Feet ? *length * kFeetPerMile : *length / kFeetPerMile;
  if (!std::isfinite(converted)) {
    last = {};
    return;  // a length beyond every range stays as typed
  }
  text = gui::NumberText::withPattern(converted, to == Unit::Feet ? QStringLiteral("#.") : QStringLiteral("0.###"));
  last = {text, converted, true};
}

}  // namespace velmora::editors
