#pragma once

// RunBoundRule: a number box whose value HEC-1 takes only within a bound
// (model/value_bounds.h) refuses a number outside it as the box is left,
// so that the editor never stores a value the run refuses. The verdict and
// its words are the run's own judgement (model/bound_judgement.h) of the
// number the box reads; the message names the member as the run's
// messages do (model::MemberLabel), then the text, what is wrong with it
// and what the member holds:
//
//   Muskingum X "0.7" is out of range; it is a number: from 0 to 0.5.
//   The slope "0" is not above 0; it is a number above 0: feet per foot.
//   Slope "0" is not above 0; the overland time of open space (Upstream 3)
//   is computed from the slope, which is above 0 ft/ft.
//   The outlet's exponent "4" is out of range; it is a number: from 0 to 3
//   (0.5 an orifice, 1.5 a weir, 0 the default).
//
// An empty text and a text that is no number are the box's own rule's
// (the run refuses those as well, in words of its own).

#include <QString>

#include "model/bound_judgement.h"

class QWidget;

namespace velmora::gui {
class Messages;
}

namespace velmora::editors {

struct RunBound {
  model::bounds::Bound bound;
  const char* words;  // what the member holds, in the run's words ("" for none)
  // Where the run's refusal says why the member is bounded, in place of
  // what it holds: the rule ("" for none).
  const char* why = "";

  // The bounds of the routing wizard's boxes and of an open-space overland
  // slope.
  static const RunBound kSteps, kMuskingumK, kMuskingumX, kReachLength, kChannelSlope, kSectionSlope, kRoughness,
      kOpenSpaceOverlandSlope;
  // The bounds of a subbasin's members that the watershed wizard stores,
  // as the run reads them: the General page's, a land use's amount, and a
  // travel-time row's length, size, design flow, slope and Manning's n
  // (the slope and n of a gutter, pipe or channel whose time is computed
  // from them).
  static const RunBound kElevation, kPrecipitationZone, kGivenLag, kLandUseAmount, kTravelLength, kReachSize,
      kReachDesignFlow, kReachSlope, kReachRoughness;
  // The detention dialog's outlet and spillway: the areas, the discharge
  // coefficients, the exponents; the diversion dialog's maximum flow and
  // volume.
  static const RunBound kOutletArea, kDischargeCoefficient, kHeadExponent, kDiversionMaximum, kDivertedVolume;
};

class RunBoundRule {
 public:
  // What is wrong with the text's number, in the run's words ("is out of
  // range", "is not a whole number", "is not above 0", "is too small: the
  // HEC-1 input file carries it with 6 decimals, as 0"); "" when the text
  // is within the bound, empty or no number (the user's locale reading).
  static QString fault(const RunBound& bound, const QString& text);
  // The same of the number a box has read.
  static QString fault(const RunBound& bound, double value);
  // What the member holds: "it is a number: from 0 to 0.5".
  static QString holds(const RunBound& bound);
  // The whole message; `label` as model::MemberLabel gives it.
  static QString message(const QString& label, const QString& text, const RunBound& bound);
  // The same of the number `value` the box has read from `text`.
  static QString message(const QString& label, const QString& text, double value, const RunBound& bound);

  // A number a computation needs within a limit (model::bounds::Limit),
  // judged as the engine takes it, a 32-bit real; the number `value` the
  // box has read from `text` is one a 32-bit real holds:
  //
  //   The loss rate "-0.12" is below 0; HEC-1 takes the loss rate given
  //   (Inf_Rate_bol true) as its constant loss rate: a number of at least
  //   0: inches per hour.
  static QString fault(const model::bounds::Limit& limit, double value);
  static QString message(const QString& label, const QString& text, double value, const model::bounds::Limit& limit);

  static QString title() { return QStringLiteral("Invalid Value"); }
  // What the run's messages call a member of the node `holder`
  // (model::MemberLabel): "the lag"; and a label at the start of a
  // sentence: "The lag".
  static QString label(const char* holder, const char* member);
  static QString capitalized(const QString& label);
  // A refusal as the run words it: the label, the text as typed and what
  // follows it, "The lag "-1" is out of range; ...".
  static QString sentence(const QString& label, const QString& text, const QString& rest);

  // The field rule: true when the text is within the bound, else the
  // message and false.
  static bool check(const QString& label, const RunBound& bound, const QString& text, gui::Messages& messages,
                    QWidget* owner);
};

}  // namespace velmora::editors
