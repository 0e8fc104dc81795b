/*
 * Pairs each of the run's bounds with the words its refusals use, then turns a box's text into the
 * run's verdict and message. A text is read in the user's locale through NumberText and judged by
 * bounds::faultOf. message joins that fault with either the bound's rule or what the member holds.
 * sentence frames the result with the capitalized label and the trimmed text. check is the field
 * rule: it shows a message only when fault finds something, so empty or non-numeric text passes
 * through to the box's own rule.
 */
#include "app/editors/rules/run_bound_rule.h"

#include <optional>
#include <string_view>

#include "model/member_names.h"
#include "model/value_bounds.h"
#include "platform/qt/services/messages.h"
#include "platform/qt/text/number_text.h"

namespace velmora::editors {

namespace bounds = model::bounds;

// The second argument is what the member holds. A third argument, where one is given, is the rule
// quoted in its place; kOpenSpaceOverlandSlope, kReachSlope and kReachRoughness have one.
const RunBound RunBound::kSteps{bounds::kStepsBound, bounds::kSteps};
const RunBound RunBound::kMuskingumK{bounds::kMuskingumKBound, bounds::kMuskingumK};
const RunBound RunBound::kMuskingumX{bounds::kMuskingumXBound, bounds::kMuskingumX};
const RunBound RunBound::kReachLength{bounds::kReachLengthBound, bounds::kReachLength};
const RunBound RunBound::kChannelSlope{bounds::kChannelSlopeBound, bounds::kSlope};
const RunBound RunBound::kSectionSlope{bounds::kSectionSlopeBound, bounds::kSlope};
// kRoughness and kReachRoughness carry "" as their words, so holds gets no member words from them.
const RunBound RunBound::kRoughness{bounds::kRoughnessBound, ""};
// Several members share kNotBelowZeroBound and differ only in the words their messages use.
const RunBound RunBound::kOutletArea{bounds::kNotBelowZeroBound, model::kOutletAreaWords};
const RunBound RunBound::kDischargeCoefficient{bounds::kNotBelowZeroBound, model::kNotBelowZeroWords};
const RunBound RunBound::kHeadExponent{bounds::kHeadExponentBound, model::kHeadExponentWords};
const RunBound RunBound::kDiversionMaximum{bounds::kDiversionMaximumBound, model::kDiversionMaximumWords};
const RunBound RunBound::kDivertedVolume{bounds::kNotBelowZeroBound, model::kDivertedVolumeWords};
const RunBound RunBound::kOpenSpaceOverlandSlope{bounds::kOpenSpaceOverlandSlopeBound, bounds::kOpenSpaceOverlandSlope,
                                                 bounds::kOpenSpaceOverlandSlopeRule};

// These are the subbasin members the watershed wizard stores, judged with the same rule as the
// routing boxes above.
const RunBound RunBound::kElevation{bounds::kElevationBound, bounds::kElevation};
const RunBound RunBound::kPrecipitationZone{bounds::kPrecipitationZoneBound, bounds::kPrecipitationZone};
const RunBound RunBound::kGivenLag{bounds::kGivenLagBound, bounds::kGivenLag};
const RunBound RunBound::kLandUseAmount{bounds::kLandUseAmountBound, bounds::kLandUseAmount};
const RunBound RunBound::kTravelLength{bounds::kNotBelowZeroBound, bounds::kTravelLength};
const RunBound RunBound::kReachSize{bounds::kNotBelowZeroBound, bounds::kReachSize};
const RunBound RunBound::kReachDesignFlow{bounds::kNotBelowZeroBound, bounds::kReachDesignFlow};
const RunBound RunBound::kReachSlope{bounds::kReachSlopeBound, bounds::kSlope, bounds::kReachSlopeRule};
const RunBound RunBound::kReachRoughness{bounds::kReachRoughnessBound, "", bounds::kReachRoughnessRule};

// A text that reads as no number, the empty text included, gives "". This way check lets it pass,
// and only a number the box could read reaches the bound.
QString RunBoundRule::fault(const RunBound& bound, const QString& text) {
  const std::optional<double> read = gui::NumberText::read(text);
  return read ? fault(bound, *read) : QString();
}

QString RunBoundRule::fault(const RunBound& bound, double value) {
  return QString::fromStdString(bounds::faultOf(bound.bound, value));
}

QString RunBoundRule::holds(const RunBound& bound) {
  // A box reads the user's locale: the words say nothing of the separator.
  return QString::fromStdString(bounds::holdsWords(bound.bound, bound.words, ""));
}

// An unreadable text is judged as 0.0, while the message still quotes the text as it was typed.
QString RunBoundRule::message(const QString& label, const QString& text, const RunBound& bound) {
  const std::optional<double> read = gui::NumberText::read(text);
  return message(label, text, read.value_or(0.0), bound);
}

QString RunBoundRule::message(const QString& label, const QString& text, double value, const RunBound& bound) {
  // A non-empty why replaces the holds words. For example, kReachSlope ends its message with
  // kReachSlopeRule rather than the "it is a number" form.
  const QString tail = *bound.why != '\0' ? QString::fromLatin1(bound.why) : holds(bound);
  return sentence(label, text, fault(bound, value) + "; " + tail);
}

QString RunBoundRule::fault(const model::bounds::Limit& limit, double value) {
  // The value is narrowed to float before it is judged, so a limit sees the number as the engine's
  // 32-bit real holds it.
  return QString::fromStdString(bounds::limitFault(limit, static_cast<float>(value)));
}

QString RunBoundRule::message(const QString& label, const QString& text, double value,
                              const model::bounds::Limit& limit) {
  // A box reads the user's locale: the words say nothing of the separator.
  return sentence(label, text,
                  fault(limit, value) + "; " + QString::fromLatin1(limit.why) + ": " +
                      QString::fromStdString(bounds::limitForm(limit, "")));
}

QString RunBoundRule::sentence(const QString& label, const QString& text, const QString& rest) {
  // For example, label "the lag", text " -1 " and rest "is out of range; …" give: The lag "-1" is
  // out of range; ….
  return QStringLiteral("%1 \"%2\" %3.").arg(capitalized(label), text.trimmed(), rest);
}

QString RunBoundRule::label(const char* holder, const char* member) {
  // A string_view need not end in a null, so the conversion uses its data and size rather than a C
  // string.
  const std::string_view label = model::MemberLabel(holder, member);
  return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString RunBoundRule::capitalized(const QString& label) {
  QString named = label;
  // Only the first character is raised; an empty label comes back unchanged, so indexing is never
  // done on it.
  if (!named.isEmpty()) named[0] = named[0].toUpper();
  return named;
}

bool RunBoundRule::check(const QString& label, const RunBound& bound, const QString& text, gui::Messages& messages,
                         QWidget* owner) {
  // The text is read twice, here and again inside message; both reads use the same NumberText
  // rule, so they agree.
  if (fault(bound, text).isEmpty()) return true;
  messages.show(owner, gui::MessageIcon::Exclamation, title(), message(label, text, bound));
  return false;
}

}  // namespace velmora::editors
