#include "app/editors/rules/run_bound_rule.h"

#include <cmath>
#include <limits>
#include <optional>

#include "model/value_bounds.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

namespace bounds = model::bounds;
using Holds = RunBound::Holds;

const RunBound RunBound::kSteps{Holds::Count, bounds::kSteps, bounds::kFewestSteps, bounds::kMostSteps};
const RunBound RunBound::kMuskingumK{Holds::Number, bounds::kMuskingumK, bounds::kLeastMuskingumK};
const RunBound RunBound::kMuskingumX{Holds::Number, bounds::kMuskingumX, bounds::kLeastMuskingumX,
                                     bounds::kMostMuskingumX};
const RunBound RunBound::kReachLength{Holds::Number, bounds::kReachLength, bounds::kShortestReach};
const RunBound RunBound::kChannelSlope{
    .holds = Holds::NumberAboveZero, .words = bounds::kSlope, .decimals = bounds::kChannelSlopeDecimals};
const RunBound RunBound::kSectionSlope{
    .holds = Holds::NumberAboveZero, .words = bounds::kSlope, .decimals = bounds::kSectionSlopeDecimals};
const RunBound RunBound::kRoughness{
    .holds = Holds::NumberAboveZero, .words = "", .decimals = bounds::kRoughnessDecimals};
static_assert(bounds::kOpenSpaceOverlandSlopeAbove == 0, "a slope above 0, as NumberAboveZero judges it");
const RunBound RunBound::kOpenSpaceOverlandSlope{.holds = Holds::NumberAboveZero,
                                                  .words = bounds::kOpenSpaceOverlandSlope,
                                                  .why = bounds::kOpenSpaceOverlandSlopeRule};

QString RunBoundRule::fault(const RunBound& bound, const QString& text) {
  const std::optional<double> read = gui::NumberText::read(text);
  if (!read) return {};
  // The run reads the stored number as a 32-bit real.
  if (std::fabs(*read) > std::numeric_limits<float>::max()) return QStringLiteral("is out of range");
  const double value = static_cast<float>(*read);
  switch (bound.holds) {
    case Holds::Count:
      if (*read != std::trunc(*read)) return QStringLiteral("is not a whole number");
      break;
    case Holds::NumberAboveZero:
      if (!(value > 0)) return QStringLiteral("is not above 0");
      if (bound.decimals > 0 && value < 0.5 * std::pow(10.0, -bound.decimals)) {
        return QStringLiteral("is too small: the HEC-1 input file carries it with %1 decimals, as 0")
            .arg(bound.decimals);
      }
      return {};
    case Holds::Number: break;
  }
  if (*read < bound.least || *read > bound.most) return QStringLiteral("is out of range");
  return {};
}

QString RunBoundRule::holds(const RunBound& bound) {
  const QString words = QString::fromLatin1(bound.words);
  switch (bound.holds) {
    case Holds::Count: return "it is " + words;
    case Holds::Number: return "it is a number: " + words;
    case Holds::NumberAboveZero:
      return words.isEmpty() ? QStringLiteral("it is a number above 0") : "it is a number above 0: " + words;
  }
  return {};
}

QString RunBoundRule::message(const QString& label, const QString& text, const RunBound& bound) {
  QString named = label;
  if (!named.isEmpty()) named[0] = named[0].toUpper();
  const QString tail = *bound.why != '\0' ? QString::fromLatin1(bound.why) : holds(bound);
  return QStringLiteral("%1 \"%2\" %3; %4.").arg(named, text.trimmed(), fault(bound, text), tail);
}

bool RunBoundRule::check(const QString& label, const RunBound& bound, const QString& text, gui::Messages& messages,
                         QWidget* owner) {
  if (fault(bound, text).isEmpty()) return true;
  messages.show(owner, gui::MessageIcon::Exclamation, title(), message(label, text, bound));
  return false;
}

}  // namespace velmora::editors
