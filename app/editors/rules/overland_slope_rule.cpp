#include "app/editors/rules/overland_slope_rule.h"

#include <QLocale>
#include <cmath>
#include <optional>

#include "app/editors/rules/run_bound_rule.h"
#include "platform/core/component_error.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {
namespace {

constexpr double kLimit = 0.5;

// The number the slope's text begins with (a number's own value); nothing
// when that number would be cut at a separator.
std::optional<double> leadingValue(const QString& slope) {
  try {
    return gui::NumberText::leading(slope);
  } catch (const core::ComponentError&) {
    return HUGE_VAL;  // a leading number beyond every range is far too steep
  }
}

// Whether the whole text is the number the box reads: one of the user's
// locale, or one with "." in any language ("0.3" under de-DE), which is
// stored as typed and which the run reads alike. A text with more after
// its number ("0.2 ft") is no slope.
bool isWholeNumber(const QString& slope) {
  return gui::NumberText::isNumeric(slope) || gui::NumberText::isNumeric(slope, QLocale::c());
}

}  // namespace

OverlandSlopeRule::Verdict OverlandSlopeRule::verdict(const QString& slope) {
  if (slope.trimmed().isEmpty()) return Verdict::Empty;
  const std::optional<double> value = leadingValue(slope);
  if (!value) return Verdict::Invalid;
  if (isWholeNumber(slope) && *value < kLimit) {
    return RunBoundRule::fault(RunBound::kOpenSpaceOverlandSlope, *value).isEmpty() ? Verdict::Accepted
                                                                                    : Verdict::NotAboveZero;
  }
  return *value > kLimit ? Verdict::AboveLimit : Verdict::Invalid;
}

QString OverlandSlopeRule::title() { return QStringLiteral("Invalid Slope"); }

QString OverlandSlopeRule::message(Verdict verdict, const QString& slope) {
  switch (verdict) {
    case Verdict::NotAboveZero:
      return RunBoundRule::message(QStringLiteral("the Compute overland-flow time slope"), slope,
                                   leadingValue(slope).value_or(0.0), RunBound::kOpenSpaceOverlandSlope);
    case Verdict::Empty:
      return QStringLiteral("The Compute overland-flow time slope is empty; ") +
             QString::fromLatin1(RunBound::kOpenSpaceOverlandSlope.why) + QStringLiteral(".");
    case Verdict::AboveLimit: return QStringLiteral("The Compute overland-flow time slope must be less than 0.5 ft/ft");
    case Verdict::Invalid: return QStringLiteral("Invalid Compute overland-flow time slope. Enter Valid slope");
    case Verdict::Accepted: break;
  }
  return {};
}

bool OverlandSlopeRule::check(const QString& slope, gui::Messages& messages, QWidget* owner) {
  const Verdict judged = verdict(slope);
  if (judged == Verdict::Accepted) return true;
  messages.show(owner, gui::MessageIcon::Critical, title(), message(judged, slope));
  return false;
}

}  // namespace velmora::editors
