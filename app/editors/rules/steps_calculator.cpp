#include "app/editors/rules/steps_calculator.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/component_error.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// The leading number of the text as a 32-bit real; a number beyond that
// range is the largest one of its sign. Nothing when the number would be
// cut at a separator.
std::optional<float> leadingSingle(const QString& text) {
  std::optional<double> value;
  try {
    value = gui::NumberText::leading(text);
  } catch (const core::ComponentError&) {
    value = text.trimmed().startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
  }
  if (!value) return std::nullopt;
  if (*value > kLargest) return kLargest;
  if (*value < -kLargest) return -kLargest;
  return static_cast<float>(*value);
}

}  // namespace

QString StepsCalculator::ComputeNstps(const QString& length, const QString& velocity) {
  const std::optional<float> lengthValue = leadingSingle(length);
  const std::optional<float> velocityValue = leadingSingle(velocity);
  if (!lengthValue || !velocityValue) return kNoResult;
  const float l = *lengthValue;
  const float v = *velocityValue;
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
  if (caption == kInfinite || caption == kNoResult) return steps;
  const std::optional<double> value = gui::NumberText::read(caption);
  if (!value || *value < 1) return "1";
  return caption;
}

}  // namespace velmora::editors
