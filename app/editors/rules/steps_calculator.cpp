#include "app/editors/rules/steps_calculator.h"

#include <cmath>
#include <limits>

#include "platform/core/component_error.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// The leading number of the text as a 32-bit real; a number beyond that
// range is the largest one of its sign.
float leadingSingle(const QString& text) {
  double value = 0;
  try {
    value = gui::NumberText::leading(text);
  } catch (const core::ComponentError&) {
    value = text.trimmed().startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
  }
  if (value > kLargest) return kLargest;
  if (value < -kLargest) return -kLargest;
  return static_cast<float>(value);
}

}  // namespace

QString StepsCalculator::ComputeNstps(const QString& length, const QString& velocity) {
  const float l = leadingSingle(length);
  const float v = leadingSingle(velocity);
  if (v < 0.00001f) return kInfinite;
  float q = l / v;
  q /= 2;
  q /= 60;
  if (q > 5) return "5";
  if (!(q >= -kLargest)) q = -kLargest;
  // Round half to even (the default rounding mode); no "-0".
  const double n = std::nearbyint(static_cast<double>(q));
  return QString::number(n == 0 ? 0.0 : n, 'f', 0);
}

QString StepsCalculator::stepsAfterCompute(const QString& caption, const QString& steps) {
  if (caption == kInfinite) return steps;
  const std::optional<double> value = gui::NumberText::read(caption);
  if (!value || *value < 1) return "1";
  return caption;
}

}  // namespace velmora::editors
