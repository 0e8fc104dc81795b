#pragma once

// The rules of the value checks (exec/value_checks.h): for each owner of
// values (the project, its storms, each kind of element and the rows of its
// tables), the values the run reads, when it reads them, what each is called
// in a message and the form it must hold. Only exec/value_checks.cpp and
// the member checks (exec/member_checks.cpp), which look for the same
// members under the same options, include this.

#include <cstdint>
#include <optional>
#include <string>

#include "exec/executor_errors.h"

namespace velmora::exec::value_rules {

// What a stored value must hold.
enum class Form {
  Number,         // read as a 32-bit real
  NumberOrEmpty,  // the same, or empty for none
  SubbasinArea,   // a number whose square miles are a 32-bit real other than 0
  Code,           // read as a 32-bit integer
  CodeOrEmpty,    // the same, or empty for none
  ShortCode,      // read as a 16-bit integer
  LandUseKey,     // the first character, then a county land use 1 to 18
  Ratio,          // empty for none, horizontal:vertical or one number
  Flag,           // true or false in any letter case, or a number
};

// When the run reads a value: always, or with one option of the storm or of
// the value's element.
enum class When : unsigned {
  Always,
  DesignStorm,
  HistoricalStorm,
  LagFromTravelTimes,
  LagFromBasinN,
  GivenLag,
  Muskingum,
  MuskingumCungeStandard,
  MuskingumCungeEightPoint,
  ModifiedPuls,
  KinematicWave,
};

// The options that hold for one owner of values.
class Options {
 public:
  Options& with(When when) {
    bits_ |= bit(when);
    return *this;
  }
  bool hold(When when) const { return when == When::Always || (bits_ & bit(when)) != 0; }

 private:
  static unsigned bit(When when) { return 1u << static_cast<unsigned>(when); }
  unsigned bits_ = 0;
};

// The option a subbasin's lag method (Lag_switch) chooses.
inline When lagMethodOption(double method) {
  return method == 1 ? When::LagFromTravelTimes : method == 2 ? When::LagFromBasinN : When::GivenLag;
}

// The option a routing's model (Routing_Model) chooses, or nothing for a
// number that is none: WriteRouting refuses it, and reads nothing else of
// the routing.
inline std::optional<When> routingModelOption(double model) {
  if (model == 0) return When::Muskingum;
  if (model == 1) return When::MuskingumCungeStandard;
  if (model == 2) return When::MuskingumCungeEightPoint;
  if (model == 3) return When::ModifiedPuls;
  if (model == 4) return When::KinematicWave;
  return std::nullopt;
}

// Which node of its owner holds a value.
enum class Pick { Named, First, Last };

struct ValueRule {
  When when;
  // The child element of the owner's node that holds the value (Pick
  // Named), or its first or last child; nullptr with Named: the owner's node.
  const char* child;
  // An attribute of that element; a missing attribute or element is a value
  // not given.
  const char* attribute;
  const char* label;
  Form form;
  // A number's unit, a code's values.
  const char* what;
  Pick pick = Pick::Named;
  std::int32_t code = tqErrIncompleteSpec;
  // The text the refusal starts with, where the run has one for the value.
  const char* lead = nullptr;
};

// Values held by the positions (from 0) of a list element.
struct ListRule {
  When when;
  const char* list;
  int count;
  std::string (*label)(int position);
  Form form;
  const char* what;
};

inline constexpr const char* kRecurrenceIntervals = "2, 5, 10, 25, 50, 100, 200 or 500 years";

// --- The county method ------------------------------------------------------

inline constexpr ValueRule kProjectRules[] = {
    {When::Always, "UseDesignStorm", nullptr, "the choice of design storms", Form::Flag, ""},
};

inline constexpr ValueRule kDesignStormSettingRules[] = {
    {When::Always, "UseFreqFactor", nullptr, "the choice of the frequency factor", Form::Flag, ""},
    {When::Always, "Adjustment", nullptr, "the choice of the storm area", Form::Flag, ""},
    {When::Always, "Storm_Area", nullptr, "the storm area", Form::Number, "square miles"},
};

inline constexpr ValueRule kDesignStormRules[] = {
    {When::Always, "Duration", nullptr, "the duration", Form::ShortCode, "6, 12, 24 or 36 hours or 5 or 10 days"},
    {When::Always, "RecInterval", nullptr, "the recurrence interval", Form::ShortCode, kRecurrenceIntervals},
};

inline constexpr ValueRule kHistoricalStormRules[] = {
    {When::Always, "UseFreqFactor", nullptr, "the choice of the frequency factor", Form::Flag, ""},
    {When::Always, "LagFreqFactorYear", nullptr, "the recurrence interval of the frequency factor", Form::ShortCode,
     kRecurrenceIntervals},
    {When::Always, "Initial_Loss", nullptr, "the initial loss", Form::Number, "inches"},
};

// Read first: it chooses what else of the subbasin the run reads.
inline constexpr ValueRule kLagMethodRule = {
    .when = When::Always,
    .child = "Lag_switch",
    .attribute = nullptr,
    .label = "the lag method",
    .form = Form::Code,
    .what = "1 (the lag from the travel times), 2 (from basin \"n\") or 3 (the given Lag)"};

inline constexpr ValueRule kSubbasinRules[] = {
    {When::Always, "Areasqmi", nullptr, "the area", Form::SubbasinArea, ""},
    {When::DesignStorm, "Precip_Zone", nullptr, "the precipitation zone", Form::Code, "1, 2 or 3"},
    {When::DesignStorm, "Elev", nullptr, "the mean elevation", Form::Number, "feet"},
    {When::GivenLag, "Lag", nullptr, "the lag", Form::Number, "minutes"},
    {When::Always, "Length", nullptr, "the length of the longest watercourse", Form::Number, "feet"},
    {When::Always, "Lca", nullptr, "the length to the centroid", Form::Number, "feet"},
    {When::Always, "Slope", nullptr, "the slope", Form::Number, "feet per foot"},
    {When::Always, "Inf_Rate_bol", nullptr, "the choice of the given loss rate", Form::Flag, ""},
    {When::Always, "Inf_Rate", nullptr, "the loss rate", Form::Number, "inches per hour"},
    {When::Always, "Pct_Imp_bol", nullptr, "the choice of the given percent impervious", Form::Flag, ""},
    {When::Always, "Pct_Imp", nullptr, "the percent impervious", Form::Number, "percent"},
    {When::Always, "basin_n_bol", nullptr, "the choice of the given basin \"n\"", Form::Flag, ""},
    {When::Always, "basin_n", nullptr, "the basin \"n\"", Form::Number, ""},
    {When::LagFromBasinN, "SpecFractionBasinN", nullptr, "the choice of shares in Basin_n", Form::Flag, ""},
    {When::LagFromTravelTimes, "UseOverland", nullptr, "the choice of the overland row", Form::Flag, ""},
    {When::LagFromTravelTimes, "UseGutter", nullptr, "the choice of the gutter row", Form::Flag, ""},
    {When::LagFromTravelTimes, "UseChannelPipe", nullptr, "the choice of the channel and pipe rows", Form::Flag, ""},
};

inline constexpr const char* kLandUseAmounts = "acres, square miles, percentages or fractions";

inline constexpr ValueRule kLossRateRowRules[] = {
    {When::Always, nullptr, "RowID", "the land use", Form::LandUseKey, ""},
    {When::Always, "Type_B", nullptr, "the amount on soil group B", Form::Number, kLandUseAmounts},
    {When::Always, "Type_C", nullptr, "the amount on soil group C", Form::Number, kLandUseAmounts},
    {When::Always, "Type_D", nullptr, "the amount on soil group D", Form::Number, kLandUseAmounts},
};

inline constexpr ValueRule kBasinNRowRules[] = {
    {When::Always, nullptr, "RowID", "the land use", Form::LandUseKey, ""},
    {When::Always, "Developed", nullptr, "the developed amount", Form::Number, kLandUseAmounts},
    {When::Always, "Undeveloped", nullptr, "the undeveloped amount", Form::Number, kLandUseAmounts},
};

// The rows that count in the lag (their kind's choice is true).
inline constexpr ValueRule kTravelRowRules[] = {
    {When::Always, "TType", nullptr, "the kind of reach", Form::Code,
     "1 overland flow, 2 gutter flow, 3 pipe, 4 rectangular channel or 5 trapezoidal channel"},
    {When::Always, "Upstream", nullptr, "the land use upstream", Form::CodeOrEmpty,
     "1 commercial, 2 residential or 3 open space"},
    {When::Always, "Length", nullptr, "the length", Form::Number, "feet"},
    {When::Always, "Mann_n", nullptr, "Manning's n", Form::Number, ""},
    {When::Always, "Slope", nullptr, "the slope", Form::Number, "feet per foot"},
    {When::Always, "Depth_Width", nullptr, "the depth or width", Form::Number, "feet"},
    {When::Always, "Design_Q", nullptr, "the design flow", Form::Number, "cfs"},
};

// Read first: it chooses what else of the routing the run reads.
inline constexpr ValueRule kRoutingModelRule = {
    .when = When::Always,
    .child = "Routing_Model",
    .attribute = nullptr,
    .label = "the routing model",
    .form = Form::Code,
    .what =
        "0 Muskingum, 1 Muskingum-Cunge standard section, 2 Muskingum-Cunge eight-point section, 3 modified "
        "Puls or 4 kinematic wave",
    .code = tqErrInvalidOption,
    .lead = "Invalid Routing_Model specified"};

inline constexpr const char* kSteps = "a count of routing steps";

inline constexpr ValueRule kRoutingRules[] = {
    {When::Muskingum, "Num_steps_Musk", nullptr, "the number of steps", Form::Code, kSteps},
    {When::Muskingum, "Musk_k", nullptr, "Muskingum K", Form::Number, "hours"},
    {When::Muskingum, "Musk_x", nullptr, "Muskingum X", Form::Number, ""},
    {When::MuskingumCungeStandard, "RType_standard", nullptr, "the shape", Form::Code,
     "1 pipe, 2 rectangle or 3 trapezoid, 16 more with the Muskingum-Cunge choice"},
    {When::MuskingumCungeStandard, "Length_standard", nullptr, "the length", Form::Number, "feet"},
    {When::MuskingumCungeStandard, "Slope_standard", nullptr, "the slope", Form::NumberOrEmpty, "feet per foot"},
    {When::MuskingumCungeStandard, "Width_standard", nullptr, "the bottom width or diameter", Form::Number, "feet"},
    {When::MuskingumCungeStandard, "Side_Slope_standard", nullptr, "the side slope", Form::Ratio, ""},
    {When::MuskingumCungeStandard, "Mann_n_standard", nullptr, "Manning's n", Form::Number, ""},
    {When::KinematicWave, "RType_kinematic", nullptr, "the shape", Form::Code, "1 pipe, 2 rectangle or 3 trapezoid"},
    {When::KinematicWave, "Length_kinematic", nullptr, "the length", Form::Number, "feet"},
    {When::KinematicWave, "Slope_kinematic", nullptr, "the slope", Form::NumberOrEmpty, "feet per foot"},
    {When::KinematicWave, "Width_kinematic", nullptr, "the bottom width or diameter", Form::Number, "feet"},
    {When::KinematicWave, "Side_Slope_kinematic", nullptr, "the side slope", Form::Ratio, ""},
    {When::KinematicWave, "Mann_n_kinematic", nullptr, "Manning's n", Form::Number, ""},
    {When::MuskingumCungeEightPoint, "Channel_length", nullptr, "the reach length", Form::Number, "feet"},
    {When::MuskingumCungeEightPoint, "Slope_Musk8", nullptr, "the reach slope", Form::Number, "feet per foot"},
    {When::ModifiedPuls, "Num_steps_Puls", nullptr, "the number of steps", Form::Code, kSteps},
    {When::ModifiedPuls, "Initial_dn_flow", nullptr, "the initial outflow", Form::Number, "cfs"},
};

// Left holds points 1 to 3, Channel 4 and 5, Right 6 to 8, each as station
// and elevation.
template <int FirstPoint>
std::string sectionPoint(int position) {
  return std::string(position % 2 == 0 ? "the station" : "the elevation") + " of point " +
         std::to_string(FirstPoint + position / 2);
}

inline std::string manningsN(int position) {
  static constexpr const char* kParts[] = {"the left overbank", "the channel", "the right overbank"};
  return std::string("Manning's n of ") + kParts[position];
}

inline constexpr ListRule kRoutingLists[] = {
    {When::MuskingumCungeEightPoint, "Mannings", 3, manningsN, Form::Number, ""},
    {When::MuskingumCungeEightPoint, "Left", 6, sectionPoint<1>, Form::Number, "feet"},
    {When::MuskingumCungeEightPoint, "Channel", 4, sectionPoint<4>, Form::Number, "feet"},
    {When::MuskingumCungeEightPoint, "Right", 6, sectionPoint<6>, Form::Number, "feet"},
};

// A row of Route_Arr: the storage first, the discharge last.
inline constexpr ValueRule kStorageRowRules[] = {
    {When::Always, nullptr, nullptr, "the storage", Form::Number, "acre-feet", Pick::First},
    {When::Always, nullptr, nullptr, "the discharge", Form::Number, "cfs", Pick::Last},
};

inline constexpr ValueRule kDetentionRules[] = {
    {When::Always, "Init_Cond", nullptr, "the initial condition", Form::Number,
     "acre-feet, feet or cfs, as Init_Cond_Type says"},
    {When::Always, "O_elev", nullptr, "the outlet's elevation", Form::Number, "feet"},
    {When::Always, "O_area", nullptr, "the outlet's area", Form::Number, "square feet"},
    {When::Always, "O_Qcoeff", nullptr, "the outlet's discharge coefficient", Form::Number, ""},
    {When::Always, "O_exp", nullptr, "the outlet's exponent", Form::Number, ""},
    {When::Always, "S_elev", nullptr, "the spillway's elevation", Form::Number, "feet"},
    {When::Always, "S_area", nullptr, "the spillway's area", Form::Number, "square feet"},
    {When::Always, "S_Qcoeff", nullptr, "the spillway's discharge coefficient", Form::Number, ""},
    {When::Always, "S_exp", nullptr, "the spillway's exponent", Form::Number, ""},
};

template <const char* What>
std::string ofPump(int position) {
  return std::string(What) + " of pump " + std::to_string(position + 1);
}
inline constexpr char kPumpDischarge[] = "the discharge";
inline constexpr char kPumpTurnOn[] = "the turn-on elevation";
inline constexpr char kPumpTurnOff[] = "the turn-off elevation";

inline constexpr ListRule kDetentionLists[] = {
    {When::Always, "PumpDis", 5, ofPump<kPumpDischarge>, Form::NumberOrEmpty, "cfs"},
    {When::Always, "PumpOn", 5, ofPump<kPumpTurnOn>, Form::NumberOrEmpty, "feet"},
    {When::Always, "PumpOff", 5, ofPump<kPumpTurnOff>, Form::NumberOrEmpty, "feet"},
};

// A row of Det: the discharge, area or storage first, the storage or
// elevation last, as DType says.
inline constexpr ValueRule kPondRowRules[] = {
    {When::Always, nullptr, nullptr, "the discharge, area or storage", Form::Number, "cfs, acres or acre-feet",
     Pick::First},
    {When::Always, nullptr, nullptr, "the storage or elevation", Form::Number, "acre-feet or feet", Pick::Last},
};

// Read first: it chooses whether the run reads the rating.
inline constexpr ValueRule kRatingChoiceRules[] = {
    {When::Always, "Div", "blnuserating", "the choice of a rating", Form::Flag, ""},
};

inline constexpr ValueRule kDiversionRules[] = {
    {When::Always, "Max", nullptr, "the flow above which it diverts", Form::Number, "cfs"},
    {When::Always, "Const", nullptr, "the largest volume it diverts", Form::Number, "acre-feet"},
};

inline constexpr ValueRule kRatingRowRules[] = {
    {When::Always, "Inflow", nullptr, "the inflow", Form::Number, "cfs"},
    {When::Always, "Rate_of_flow", nullptr, "the diverted flow", Form::Number, "cfs"},
};

// Read by the exports of element hydrographs (run methods 3 to 6), of
// every element.
inline constexpr ValueRule kExportChoiceRules[] = {
    {When::Always, "Send_to_hydrograph", nullptr, "the choice of sending its hydrograph to the output file", Form::Flag,
     ""},
};

inline constexpr ValueRule kInputHydrographRules[] = {
    {When::Always, "HECDSSHydrographInput", "area", "the drainage area", Form::NumberOrEmpty,
     "square miles, or minus the acres"},
};

// --- The Nolte method -------------------------------------------------------

inline constexpr ValueRule kNolteProjectRules[] = {
    {When::Always, "Nolte_Zone", nullptr, "the Nolte zone", Form::Code, "1, 2 or 3"},
};

inline constexpr ValueRule kNolteLandUseRules[] = {
    {When::Always, "ImperArea", nullptr, "the imperviousness", Form::NumberOrEmpty, "a fraction"},
};

inline constexpr ValueRule kNolteSubbasinRules[] = {
    {When::Always, "AreaNolte", nullptr, "the Nolte area", Form::Number, "acres"},
    {When::Always, "SpecFractionNolteimper", nullptr, "the choice of shares in Nolte_Imper", Form::Flag, ""},
};

inline constexpr ValueRule kNolteImperRowRules[] = {
    {When::Always, "Area", nullptr, "the area", Form::NumberOrEmpty, "acres, or shares of the subbasin"},
};

}  // namespace velmora::exec::value_rules
