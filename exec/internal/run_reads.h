#pragma once

// What a run reads of a project: the storm settings, the Nolte land uses,
// every element's own members and, for each kind and run method, the
// members of the element's part, its tables and lists. For each member: when
// the run reads it (an option of the storm, of the run method or of the
// element), the form its text must hold and, for a member the run can do
// without, what it reads in its place. What a message calls a member is the
// project file's label, by the node that holds it (labelOf): the desktop
// program's messages name it from the same table (model/member_names.h).
// One description: the checks before a run (exec/read_checks.h) walk it,
// and a test holds the guide's table of what each element needs
// (docs/project-file.md) to it. Only exec/read_checks.cpp, the relation
// checks it calls (exec/relation_checks.cpp), exec/value_checks.cpp, the
// PondPack export's own guard (exec/pondpack_xpswmm.cpp) and the tests
// include this.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/card_decimals.h"
#include "engine/velmora_engine.h"
#include "exec/executor_errors.h"
#include "model/bound_judgement.h"
#include "model/element.h"
#include "model/member_names.h"
#include "model/missing_member.h"
#include "model/storage_rules.h"
#include "model/subshed_tables.h"
#include "model/two_value_rows.h"
#include "model/value_bounds.h"

namespace velmora::exec::run_reads {

// What a stored text must hold.
enum class Form {
  Text,             // any text: a name, a comment, an element it flows to
  Id,               // any text but the empty one
  Number,           // read as a 32-bit real
  NumberOrEmpty,    // the same, or empty for none
  PositiveNumber,   // a number above 0 that its card field (Read::decimals) does not carry as 0
  SubbasinArea,     // a number whose square miles are a 32-bit real other than 0
  Code,             // a whole number from Read::lowest to Read::highest
  CodeOrEmpty,      // the same, or empty for none
  LandUseKey,       // a county land use, R01 to R18
  NolteLandUseKey,  // the key (RowID) of one of the project's Nolte land uses
  ReachKey,         // a travel-time reach: ROF, RGUT or R1 to R8
  Ratio,            // empty for none, horizontal:vertical or one number
  Flag,             // true or false in any letter case, or a number
  PondPackName,     // an element ID that can be part of a PondPack file's name
};

// When the run reads a member: always, or with one option of the storm, of
// the run method or of the member's element.
enum class When : unsigned {
  Always,
  DesignStorm,
  HistoricalStorm,
  ExportFiles,    // run methods 3 to 6, whose exports read each element's choice
  PondPackFiles,  // run method 4, for an element whose hydrograph it exports
  LagFromTravelTimes,
  LagFromBasinN,
  GivenLag,
  Muskingum,
  MuskingumCungeStandard,
  MuskingumCungeEightPoint,
  ModifiedPuls,
  KinematicWave,
  Rating,           // a diversion that diverts by its rating
  InputHydrograph,  // a retrieval that reads a record of an HEC-DSS file
};

// The options that hold for one owner of members.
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

// Which node of its owner holds a value: a named child (or the owner's
// node itself), or the owner's first or last child whatever its name.
enum class Pick { Named, First, Last };

struct Table;
struct List;

inline constexpr double kLowestLong = -2147483648.0;
inline constexpr double kHighestLong = 2147483647.0;

struct Read {
  When when;
  // The child element of the owner that holds the member ("A/B": the child
  // B of the child A); nullptr: the owner's node itself.
  const char* member;
  // An attribute of that node, or nullptr.
  const char* attribute;
  Form form;
  // A number's unit, a code's values.
  const char* what = "";
  Pick pick = Pick::Named;
  // The range of a code.
  double lowest = kLowestLong;
  double highest = kHighestLong;
  // The range of a number.
  double least = -std::numeric_limits<double>::infinity();
  double most = std::numeric_limits<double>::infinity();
  // The text the run reads when the member is missing; nullptr: a missing
  // member is refused.
  const char* whenMissing = nullptr;
  // Said after "is missing from ..." in a refusal.
  const char* missingNote = nullptr;
  // A table of rows or a list of positions, whose values the run reads.
  const Table* table = nullptr;
  const List* list = nullptr;
  // The decimals of the card field that carries a PositiveNumber.
  int decimals = 0;
  std::int32_t code = tqErrIncompleteSpec;
  // The text a refusal starts with, where the run has one for the member.
  const char* lead = nullptr;
  // The values of a code that takes only some whole numbers of its range.
  std::span<const std::int32_t> values = {};
};

// The bound within which the run takes a number of the read
// (model/bound_judgement.h): a code's range, a number's, or above 0 on a
// card of the read's decimals.
constexpr model::bounds::Bound boundOf(const Read& read) {
  using model::bounds::Bound;
  switch (read.form) {
    case Form::Code:
    case Form::CodeOrEmpty: return {Bound::Holds::Count, read.lowest, read.highest};
    case Form::PositiveNumber: return {.holds = Bound::Holds::AboveZero, .decimals = read.decimals};
    default: return {.least = read.least, .most = read.most};
  }
}

// Rows found by their RowID, or numbered in their order.
enum class RowKey { RowId, Number };
// Which rows the run reads: every row, or a travel-time row when the
// subbasin's choice of its kind (model::reachChoiceOf) is true.
enum class RowsRead { Every, ByReachChoice };

struct Table {
  RowKey key;
  // The key of a row found by its RowID (a row with an empty one is not
  // read: the template's, which holds no values (model::IsTemplateRow), or
  // refused; two rows of one key, letter case ignored, are refused, as the
  // model keys its tables).
  const Read* rowId;
  // What the run reads of each row it reads.
  std::span<const Read> row;
  RowsRead rows = RowsRead::Every;
  // A table whose rows hold their two values by position
  // (model/two_value_rows.h): `row` reads the first child, then the last.
  const model::TwoValueTable* twoValues = nullptr;
};

// Values held by the positions (from 0) of a list element, and what a
// message calls each; a position the list lacks reads as empty, as the
// model reads it.
struct List {
  int count;
  std::string (*label)(int position);
};

// A bound of a number of a node that the engine, or HEC-1 on the card the
// engine writes it to, needs: beyond it the run has no result. It holds
// under the option `when` and, with a `flag`, where that member of the same
// node is true; a number whose text does not hold its form is refused by
// its read already. A refusal says why the run needs the bound
// (model/bound_judgement.h):
//
//   Subbasin WS001: the slope (Slope) "0" is not above 0; the lag from basin
//   "n" (Lag_switch 2) is computed from its square root: a number above 0
//   with a point as the decimal separator: feet per foot
struct Bound {
  When when;
  const char* member;
  const char* flag;
  model::bounds::Limit limit;
};

// What a message calls the member a read reads of an owner whose node is
// named `holder` ("" for an element node; for a row, its table): the
// project file's label. A member "A/B" is held by A, and an attribute of a
// member by that member.
inline std::string_view labelOf(std::string_view holder, const Read& read) {
  std::string_view member = read.member != nullptr ? read.member : "";
  if (const std::size_t slash = member.rfind('/'); slash != std::string_view::npos) {
    holder = member.substr(0, slash);
    holder = holder.substr(holder.rfind('/') + 1);
    member.remove_prefix(slash + 1);
  }
  if (read.attribute == nullptr) return model::MemberLabel(holder, member);
  return model::MemberLabel(member.empty() ? holder : member, read.attribute);
}

inline constexpr const char* kRecurrenceIntervals = "2, 5, 10, 25, 50, 100, 200 or 500 years";
inline constexpr double kLowestShort = -32768.0;
inline constexpr double kHighestShort = 32767.0;

// --- The project --------------------------------------------------------------

// The nodes that hold the storms' settings, the design storms and the Nolte
// land uses (the project's own members are held by model::kProjectNode).
// A node of the root is read as a whole: present, and given once.
inline constexpr const char* kDesignStormSettings = "Precip_Design";
inline constexpr const char* kHistoricalStormSettings = "Precip_Historical";
inline constexpr const char* kDesignStorms = "DesignStormSelection";
inline constexpr const char* kNolteLandUses = "NolteShedProps";
inline constexpr const char* kCountyLandUses = "LandUseInfo";
inline constexpr const char* kNetwork = "Element";
// The name of each element's node under kNetwork.
inline constexpr const char* kElementNode = "Elem_Type";

// Read first, by every run: it chooses what else the run reads. Its form is
// the run method's own check (exec/validation.h).
inline constexpr Read kRunMethodRead = {When::Always, "Method", nullptr, Form::Text};

// Every run reads these: a title that is empty, missing or of characters
// the A part drops alone names the run's records and files by the project
// file's name (BasinProject::GetPathPartA).
inline constexpr Read kProjectReads[] = {
    {.when = When::Always, .member = "Proj_Title", .attribute = nullptr, .form = Form::Text, .whenMissing = ""},
    {.when = When::Always, .member = "Prepared_by", .attribute = nullptr, .form = Form::Text, .whenMissing = ""},
    {.when = When::Always, .member = "Comments", .attribute = nullptr, .form = Form::Text, .whenMissing = ""},
};

// A county-method run: read first, it chooses the storm (When::DesignStorm
// or When::HistoricalStorm), whose settings are read from their node.
inline constexpr Read kStormChoiceRead = {When::Always, "UseDesignStorm", nullptr, Form::Flag};
inline constexpr Read kCountyProjectReads[] = {
    {.when = When::Always, .member = "StartDate", .attribute = nullptr, .form = Form::Text, .whenMissing = ""},
};

inline constexpr Read kDesignStormSettingReads[] = {
    {When::Always, "UseFreqFactor", nullptr, Form::Flag},
    {When::Always, "Adjustment", nullptr, Form::Flag},
    {When::Always, "Storm_Area", nullptr, Form::Number, "square miles"},
};

// Each StormSelection of the DesignStormSelection.
// The storm area is read only where the areal adjustment takes it.
inline constexpr Bound kDesignStormSettingBounds[] = {
    {.when = When::Always,
     .member = "Storm_Area",
     .flag = "Adjustment",
     .limit = {.most = engine::kLargestArealReductionArea,
               .why = "the areal adjustment at the storm area (Adjustment true) reads the county's tables 4-4 and 4-5, "
                      "which end at 500 square miles",
               .what = "square miles"}},
};

// The storms of the county's tables, each chosen once: a storm's records,
// deck copy and sheets are named by its duration and recurrence interval.
inline constexpr Read kDesignStormReads[] = {
    {.when = When::Always,
     .member = "Duration",
     .attribute = nullptr,
     .form = Form::Code,
     .what = "6, 12, 24 or 36 hours or 5 or 10 days",
     .lowest = kLowestShort,
     .highest = kHighestShort,
     .values = engine::kDesignStormDurations},
    {.when = When::Always,
     .member = "RecInterval",
     .attribute = nullptr,
     .form = Form::Code,
     .what = kRecurrenceIntervals,
     .lowest = kLowestShort,
     .highest = kHighestShort,
     .values = engine::kRecurrenceIntervals},
};

inline constexpr Read kHistoricalStormReads[] = {
    {.when = When::Always,
     .member = "Storm_File_Location",
     .attribute = nullptr,
     .form = Form::Id,
     .what = "the path of the storm's text file in HEC-1 card layout, absolute or from the project file's folder",
     .lead = "Design storm file is missing"},
    {When::Always, "UseFreqFactor", nullptr, Form::Flag},
    // The county tables' column of the overland and channel times and of
    // the lag frequency factor.
    {.when = When::Always,
     .member = "LagFreqFactorYear",
     .attribute = nullptr,
     .form = Form::Code,
     .what = kRecurrenceIntervals,
     .lowest = kLowestShort,
     .highest = kHighestShort,
     .values = engine::kRecurrenceIntervals},
    // HEC-1's initial loss (STRTL of the LU card) is at least 0.
    {.when = When::Always,
     .member = "Initial_Loss",
     .attribute = nullptr,
     .form = Form::Number,
     .what = "inches, at least 0",
     .least = 0},
};

inline constexpr Read kNolteZoneReads[] = {
    {When::Always, "Nolte_Zone", nullptr, Form::Code, "1, 2 or 3"},
};

// Each class of NolteShedProps: its key, given once in the list, by which
// a subbasin's Nolte_Imper rows name it.
inline constexpr Read kNolteClassKey = {When::Always, nullptr, "RowID", Form::Id,
                                        "the key by which a subbasin's Nolte_Imper rows name the land use"};
inline constexpr Read kNolteLandUseReads[] = {
    {When::Always, "ImperArea", nullptr, Form::NumberOrEmpty, "a fraction"},
};

// --- Every element ------------------------------------------------------------

inline constexpr const char* kElementKinds =
    "1 diversion, 2 detention, 3 channel routing, 4 subbasin, 5 junction or 6 retrieval";
inline constexpr const char* kElementKindsNote =
    "it is 1 diversion, 2 detention, 3 channel routing, 4 subbasin, 5 junction or 6 retrieval";

// Read first, from every element node in document order: what the model
// builds the element collection from.
inline constexpr Read kElementIdRead = {When::Always, nullptr, "Elem_ID", Form::Id,
                                        "the element's HEC-1 station name of 1 to 6 characters"};
inline constexpr Read kElementKindRead = {.when = When::Always,
                                          .member = nullptr,
                                          .attribute = "Elem_Type",
                                          .form = Form::Code,
                                          .what = kElementKinds,
                                          .lowest = 1,
                                          .highest = 6,
                                          .missingNote = kElementKindsNote};

// Chooses whether the element's ID names a PondPack file.
inline constexpr Read kExportChoiceRead = {When::ExportFiles, "Send_to_hydrograph", nullptr, Form::Flag};

// The export's own refusal of such an ID (exec/pondpack_xpswmm.h) says the
// same.
inline constexpr Read kPondPackIdRead = {
    .when = When::PondPackFiles,
    .member = nullptr,
    .attribute = "Elem_ID",
    .form = Form::PondPackName,
    .what =
        "run method 4 names the PondPack file of its hydrograph by it: change the ID, or send no hydrograph to "
        "the output file (Send_to_hydrograph false)",
    .code = tqErrInvalidOption};

inline constexpr Read kElementReads[] = {
    {.when = When::Always,
     .member = "Downstream_ID",
     .attribute = nullptr,
     .form = Form::Text,
     .missingNote = "it names the element that receives the flow, or is empty for an outlet"},
    {.when = When::Always, .member = "Comments", .attribute = nullptr, .form = Form::Text, .whenMissing = ""},
    kExportChoiceRead,
    kPondPackIdRead,
};

// --- The county method: subbasins ----------------------------------------------

// The option a subbasin's lag method (Lag_switch) chooses.
inline std::optional<When> lagMethodOption(double method) {
  return method == 1 ? When::LagFromTravelTimes : method == 2 ? When::LagFromBasinN : When::GivenLag;
}

inline constexpr Read kLandUseKey = {When::Always, nullptr, "RowID", Form::LandUseKey};

// An amount of a land use, never below 0: a negative one would weigh a loss
// rate below 0 into the LU card.
template <const char* Member>
constexpr Read landUseAmount() {
  return {.when = When::Always,
          .member = Member,
          .attribute = nullptr,
          .form = Form::Number,
          .what = model::bounds::kLandUseAmount,
          .least = model::bounds::kLandUseAmountBound.least};
}
inline constexpr char kTypeB[] = "Type_B";
inline constexpr char kTypeC[] = "Type_C";
inline constexpr char kTypeD[] = "Type_D";
inline constexpr char kDeveloped[] = "Developed";
inline constexpr char kUndeveloped[] = "Undeveloped";

inline constexpr const char* kLossRates = "Loss_Rate";
inline constexpr Read kLossRateRow[] = {landUseAmount<kTypeB>(), landUseAmount<kTypeC>(), landUseAmount<kTypeD>()};
inline constexpr Table kLossRateTable = {RowKey::RowId, &kLandUseKey, kLossRateRow};

inline constexpr Read kBasinNRow[] = {landUseAmount<kDeveloped>(), landUseAmount<kUndeveloped>()};
inline constexpr Table kBasinNTable = {RowKey::RowId, &kLandUseKey, kBasinNRow};

inline constexpr const char* kTravelTimes = "Travel_Time";
// The run tells the overland and the gutter row by their exact keys, and
// takes any other row for a pipe or channel.
inline constexpr Read kReachKey = {When::Always, nullptr, "RowID", Form::ReachKey};
inline constexpr Read kTravelRow[] = {
    {.when = When::Always,
     .member = "TType",
     .attribute = nullptr,
     .form = Form::Code,
     .what = "1 overland flow, 2 gutter flow, 3 pipe, 4 rectangular channel or 5 trapezoidal channel",
     .lowest = model::ttOverlandFlow,
     .highest = model::ttChannelTrap},
    {When::Always, "Upstream", nullptr, Form::CodeOrEmpty, "1 commercial, 2 residential or 3 open space"},
    {.when = When::Always,
     .member = "Length",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kTravelLength,
     .least = model::bounds::kNotBelowZeroBound.least},
    {When::Always, "Mann_n", nullptr, Form::Number},
    {When::Always, "Slope", nullptr, Form::Number, "feet per foot"},
    // A pipe's or channel's size and flow are raised to powers; 0 asks for
    // them to be computed.
    {.when = When::Always,
     .member = "Depth_Width",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kReachSize,
     .least = model::bounds::kNotBelowZeroBound.least},
    {.when = When::Always,
     .member = "Design_Q",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kReachDesignFlow,
     .least = model::bounds::kNotBelowZeroBound.least},
};
// The slope and Manning's n of a row are bounded by its kind of reach
// (model/value_bounds.h): the checks of the rows read them after
// their forms.
inline constexpr Table kTravelTable = {RowKey::RowId, &kReachKey, kTravelRow, RowsRead::ByReachChoice};

// Read first: it chooses what else of the subbasin the run reads.
inline constexpr Read kLagMethodRead = {
    .when = When::Always,
    .member = "Lag_switch",
    .attribute = nullptr,
    .form = Form::Code,
    .what = "1 (the lag from the travel times), 2 (from basin \"n\") or 3 (the given Lag)",
    .lowest = 1,
    .highest = 3};

// Every lag method reads the watercourse, the loss rate, the imperviousness
// and basin "n" with their choices and both land-use tables.
inline constexpr Read kCountySubbasinReads[] = {
    {When::Always, "Areasqmi", nullptr, Form::SubbasinArea},
    {.when = When::DesignStorm,
     .member = "Precip_Zone",
     .attribute = nullptr,
     .form = Form::Code,
     .what = model::bounds::kPrecipitationZone,
     .lowest = model::bounds::kPrecipitationZoneBound.least,
     .highest = model::bounds::kPrecipitationZoneBound.most},
    {.when = When::DesignStorm,
     .member = "Elev",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kElevation,
     .least = model::bounds::kElevationBound.least,
     .most = model::bounds::kElevationBound.most},
    {.when = When::GivenLag,
     .member = "Lag",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kGivenLag,
     .least = model::bounds::kGivenLagBound.least},
    {When::Always, "Length", nullptr, Form::Number, "feet"},
    {When::Always, "Lca", nullptr, Form::Number, "feet"},
    {When::Always, "Slope", nullptr, Form::Number, "feet per foot"},
    {When::Always, "Inf_Rate_bol", nullptr, Form::Flag},
    {When::Always, "Inf_Rate", nullptr, Form::Number, "inches per hour"},
    {When::Always, "Pct_Imp_bol", nullptr, Form::Flag},
    {When::Always, "Pct_Imp", nullptr, Form::Number, "percent"},
    {When::Always, "basin_n_bol", nullptr, Form::Flag},
    {When::Always, "basin_n", nullptr, Form::Number},
    {When::LagFromBasinN, "SpecFractionBasinN", nullptr, Form::Flag},
    {When::LagFromTravelTimes, "UseOverland", nullptr, Form::Flag},
    {When::LagFromTravelTimes, "UseGutter", nullptr, Form::Flag},
    {When::LagFromTravelTimes, "UseChannelPipe", nullptr, Form::Flag},
    {.when = When::Always, .member = kLossRates, .attribute = nullptr, .form = Form::Text, .table = &kLossRateTable},
    {.when = When::Always, .member = "Basin_n", .attribute = nullptr, .form = Form::Text, .table = &kBasinNTable},
    {.when = When::LagFromTravelTimes,
     .member = kTravelTimes,
     .attribute = nullptr,
     .form = Form::Text,
     .table = &kTravelTable},
};

// HEC-1's constant loss rate and impervious share and the numbers of the
// lag from basin "n" (model/value_bounds.h).
inline constexpr Bound kCountySubbasinBounds[] = {
    {When::LagFromBasinN, "Length", nullptr, model::bounds::kBasinNLagLengthLimit},
    {When::LagFromBasinN, "Lca", nullptr, model::bounds::kBasinNLagLengthLimit},
    {When::LagFromBasinN, "Slope", nullptr, model::bounds::kBasinNLagSlopeLimit},
    {When::LagFromBasinN, "basin_n", "basin_n_bol", model::bounds::kGivenBasinNLimit},
    {When::Always, "Inf_Rate", "Inf_Rate_bol", model::bounds::kGivenLossRateLimit},
    {When::Always, "Pct_Imp", "Pct_Imp_bol", model::bounds::kGivenImperviousLimit},
};
static_assert(model::bounds::kPrecipitationZoneBound.most == engine::kPrecipitationZones);

// --- The county method: channel routings ------------------------------------------

// Read first: it chooses what else of the routing the run reads.
inline constexpr Read kRoutingModelRead = {
    .when = When::Always,
    .member = "Routing_Model",
    .attribute = nullptr,
    .form = Form::Code,
    .what =
        "0 Muskingum, 1 Muskingum-Cunge standard section, 2 Muskingum-Cunge eight-point section, 3 modified "
        "Puls or 4 kinematic wave",
    .lowest = 0,
    .highest = 4,
    .code = tqErrInvalidOption,
    .lead = "Invalid Routing_Model specified"};

// The option a routing's model (Routing_Model) chooses.
inline std::optional<When> routingModelOption(double model) {
  if (model == 0) return When::Muskingum;
  if (model == 1) return When::MuskingumCungeStandard;
  if (model == 2) return When::MuskingumCungeEightPoint;
  if (model == 3) return When::ModifiedPuls;
  if (model == 4) return When::KinematicWave;
  return std::nullopt;
}

// HEC-1's bounds on a routing, which the editors refuse with the same
// words (model/value_bounds.h).
using model::bounds::kFewestSteps;
using model::bounds::kMostSteps;
using model::bounds::kReachLength;
using model::bounds::kShortestReach;
using model::bounds::kSteps;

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

inline constexpr List kManningsList = {3, manningsN};
inline constexpr List kLeftPoints = {6, sectionPoint<1>};
inline constexpr List kChannelPoints = {4, sectionPoint<4>};
inline constexpr List kRightPoints = {6, sectionPoint<6>};

// A row of Route_Arr: the storage first, the discharge last.
inline constexpr Read kStorageRow[] = {
    {.when = When::Always,
     .member = model::kStorageDischargeRows.first,
     .attribute = nullptr,
     .form = Form::Number,
     .what = "acre-feet",
     .pick = Pick::First,
     .missingNote = model::kTwoValuesNote},
    {.when = When::Always,
     .member = model::kStorageDischargeRows.last,
     .attribute = nullptr,
     .form = Form::Number,
     .what = "cfs",
     .pick = Pick::Last,
     .missingNote = model::kTwoValuesNote},
};
inline constexpr Table kStorageTable = {
    .key = RowKey::Number, .rowId = nullptr, .row = kStorageRow, .twoValues = &model::kStorageDischargeRows};

using model::bounds::kSlope;

// --- Relations between values (exec/relation_checks.h) ------------------------

// How HEC-1 takes the columns of a table, the pond's descriptions and the
// start of a storage routing are the model's (model/table_relations.h),
// which the editors judge a table by as well.

// The members of a Muskingum-Cunge or kinematic-wave section: the shape
// (its code without the Muskingum-Cunge choice, 16) a pipe (CIRC), a
// rectangle (DEEP) or a trapezoid (TRAP), the width and the side slope, in
// the relations the model judges (model/section_relations.h), as it judges
// an eight-point section's stations.
struct Section {
  const char* shape;
  const char* width;
  const char* sideSlope;
};
inline constexpr Section kStandardSection = {"RType_standard", "Width_standard", "Side_Slope_standard"};
inline constexpr Section kKinematicSection = {"RType_kinematic", "Width_kinematic", "Side_Slope_kinematic"};
inline constexpr int kShapeChoiceBit = 0x10;

inline constexpr Read kCountyRoutingReads[] = {
    {.when = When::Muskingum,
     .member = "Num_steps_Musk",
     .attribute = nullptr,
     .form = Form::Code,
     .what = kSteps,
     .lowest = kFewestSteps,
     .highest = kMostSteps},
    {.when = When::Muskingum,
     .member = "Musk_k",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kMuskingumK,
     .least = model::bounds::kLeastMuskingumK},
    {.when = When::Muskingum,
     .member = "Musk_x",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::bounds::kMuskingumX,
     .least = model::bounds::kLeastMuskingumX,
     .most = model::bounds::kMostMuskingumX},
    {When::MuskingumCungeStandard, "RType_standard", nullptr, Form::Code, model::kSectionShapeWords},
    {.when = When::MuskingumCungeStandard,
     .member = "Length_standard",
     .attribute = nullptr,
     .form = Form::Number,
     .what = kReachLength,
     .least = kShortestReach},
    {.when = When::MuskingumCungeStandard,
     .member = "Slope_standard",
     .attribute = nullptr,
     .form = Form::PositiveNumber,
     .what = kSlope,
     .decimals = engine::kChannelSlopeDecimals},
    {When::MuskingumCungeStandard, "Width_standard", nullptr, Form::Number, "feet"},
    {When::MuskingumCungeStandard, "Side_Slope_standard", nullptr, Form::Ratio},
    {.when = When::MuskingumCungeStandard,
     .member = "Mann_n_standard",
     .attribute = nullptr,
     .form = Form::PositiveNumber,
     .decimals = engine::kRoughnessDecimals},
    {.when = When::MuskingumCungeStandard,
     .member = "Comment_standard",
     .attribute = nullptr,
     .form = Form::Text,
     .whenMissing = ""},
    {When::KinematicWave, "RType_kinematic", nullptr, Form::Code, model::kKinematicShapeWords},
    {.when = When::KinematicWave,
     .member = "Length_kinematic",
     .attribute = nullptr,
     .form = Form::Number,
     .what = kReachLength,
     .least = kShortestReach},
    {.when = When::KinematicWave,
     .member = "Slope_kinematic",
     .attribute = nullptr,
     .form = Form::PositiveNumber,
     .what = kSlope,
     .decimals = engine::kChannelSlopeDecimals},
    {When::KinematicWave, "Width_kinematic", nullptr, Form::Number, "feet"},
    {When::KinematicWave, "Side_Slope_kinematic", nullptr, Form::Ratio},
    {.when = When::KinematicWave,
     .member = "Mann_n_kinematic",
     .attribute = nullptr,
     .form = Form::PositiveNumber,
     .decimals = engine::kRoughnessDecimals},
    {.when = When::KinematicWave,
     .member = "Comment_kinematic",
     .attribute = nullptr,
     .form = Form::Text,
     .whenMissing = ""},
    {.when = When::MuskingumCungeEightPoint,
     .member = "Channel_length",
     .attribute = nullptr,
     .form = Form::Number,
     .what = kReachLength,
     .least = kShortestReach},
    {.when = When::MuskingumCungeEightPoint,
     .member = "Slope_Musk8",
     .attribute = nullptr,
     .form = Form::PositiveNumber,
     .what = kSlope,
     .decimals = engine::kSectionSlopeDecimals},
    {.when = When::MuskingumCungeEightPoint,
     .member = "Mannings",
     .attribute = nullptr,
     .form = Form::PositiveNumber,
     .list = &kManningsList,
     .decimals = engine::kRoughnessDecimals},
    {.when = When::MuskingumCungeEightPoint,
     .member = "Left",
     .attribute = nullptr,
     .form = Form::Number,
     .what = "feet",
     .list = &kLeftPoints},
    {.when = When::MuskingumCungeEightPoint,
     .member = "Channel",
     .attribute = nullptr,
     .form = Form::Number,
     .what = "feet",
     .list = &kChannelPoints},
    {.when = When::MuskingumCungeEightPoint,
     .member = "Right",
     .attribute = nullptr,
     .form = Form::Number,
     .what = "feet",
     .list = &kRightPoints},
    {.when = When::ModifiedPuls,
     .member = "Num_steps_Puls",
     .attribute = nullptr,
     .form = Form::Code,
     .what = kSteps,
     .lowest = kFewestSteps,
     .highest = kMostSteps},
    {When::ModifiedPuls, "Initial_dn_flow", nullptr, Form::Number, "cfs"},
    {.when = When::ModifiedPuls,
     .member = model::kStorageDischargeRows.table,
     .attribute = nullptr,
     .form = Form::Text,
     .table = &kStorageTable},
};

// --- The county method: detention basins ------------------------------------------

template <const char* What>
std::string ofPump(int position) {
  return std::string(What) + " of pump " + std::to_string(position + 1);
}
inline constexpr char kPumpDischarge[] = "the discharge";
inline constexpr char kPumpTurnOn[] = "the turn-on elevation";
inline constexpr char kPumpTurnOff[] = "the turn-off elevation";
inline constexpr int kPumps = 5;
inline constexpr List kPumpDischarges = {kPumps, ofPump<kPumpDischarge>};
inline constexpr List kPumpTurnOns = {kPumps, ofPump<kPumpTurnOn>};
inline constexpr List kPumpTurnOffs = {kPumps, ofPump<kPumpTurnOff>};

// A row of Det: the discharge, area or storage first, the storage or
// elevation last, as DType says.
inline constexpr Read kPondRow[] = {
    {.when = When::Always,
     .member = model::kPondRows.first,
     .attribute = nullptr,
     .form = Form::Number,
     .what = "cfs, acres or acre-feet",
     .pick = Pick::First,
     .missingNote = model::kTwoValuesNote},
    {.when = When::Always,
     .member = model::kPondRows.last,
     .attribute = nullptr,
     .form = Form::Number,
     .what = "acre-feet or feet",
     .pick = Pick::Last,
     .missingNote = model::kTwoValuesNote},
};
inline constexpr Table kPondTable = {
    .key = RowKey::Number, .rowId = nullptr, .row = kPondRow, .twoValues = &model::kPondRows};

inline constexpr Read kPumpedNameRead = {When::Always, "Pumped_hydrograph_name", nullptr, Form::Text};

// Position k of PumpDis, PumpOn and PumpOff is pump k + 1. HEC-1 pumps with
// a pump whose discharge is above 0 (its WP card, whose field carries the
// discharge with `decimals` decimals): it then reads both elevations, the
// turn-on one not below the turn-off one.
inline constexpr Read kPumpDischargesRead = {.when = When::Always,
                                             .member = "PumpDis",
                                             .attribute = nullptr,
                                             .form = Form::NumberOrEmpty,
                                             .what = "cfs",
                                             .list = &kPumpDischarges,
                                             .decimals = engine::kPumpDischargeDecimals};
inline constexpr Read kPumpTurnOnsRead = {.when = When::Always,
                                          .member = "PumpOn",
                                          .attribute = nullptr,
                                          .form = Form::NumberOrEmpty,
                                          .what = "feet",
                                          .list = &kPumpTurnOns};
inline constexpr Read kPumpTurnOffsRead = {.when = When::Always,
                                           .member = "PumpOff",
                                           .attribute = nullptr,
                                           .form = Form::NumberOrEmpty,
                                           .what = "feet",
                                           .list = &kPumpTurnOffs};

// HEC-1 takes an outlet's and a spillway's area, coefficient and exponent
// (SL, SS) and a diversion's largest volume (DT) not below 0; the exponent
// of the head within the powers outlets and weirs have.
// The bounds are the model's (model/value_bounds.h), which the editors
// refuse with the same words.
constexpr Read notBelowZero(const char* member, const char* what) {
  return {.when = When::Always,
          .member = member,
          .attribute = nullptr,
          .form = Form::Number,
          .what = what,
          .least = model::bounds::kNotBelowZeroBound.least};
}
constexpr Read headExponent(const char* member) {
  return {.when = When::Always,
          .member = member,
          .attribute = nullptr,
          .form = Form::Number,
          .what = model::kHeadExponentWords,
          .least = model::bounds::kHeadExponentBound.least,
          .most = model::bounds::kHeadExponentBound.most};
}
static_assert(boundOf(notBelowZero("O_area", "")) == model::bounds::kNotBelowZeroBound);
static_assert(boundOf(headExponent("O_exp")) == model::bounds::kHeadExponentBound);

inline constexpr Read kCountyDetentionReads[] = {
    {When::Always, "DType", nullptr, Form::Text},
    {When::Always, "Init_Cond", nullptr, Form::Number, "acre-feet, feet or cfs, as Init_Cond_Type says"},
    {When::Always, "Init_Cond_Type", nullptr, Form::Text},
    {When::Always, "O_elev", nullptr, Form::Number, "feet"},
    notBelowZero("O_area", model::kOutletAreaWords),
    notBelowZero("O_Qcoeff", model::kNotBelowZeroWords),
    headExponent("O_exp"),
    {When::Always, "S_elev", nullptr, Form::Number, "feet"},
    notBelowZero("S_area", model::kOutletAreaWords),
    notBelowZero("S_Qcoeff", model::kNotBelowZeroWords),
    headExponent("S_exp"),
    kPumpedNameRead,
    {.when = When::Always, .member = "CommentPump", .attribute = nullptr, .form = Form::Text, .whenMissing = ""},
    kPumpDischargesRead,
    kPumpTurnOnsRead,
    kPumpTurnOffsRead,
    {.when = When::Always,
     .member = model::kPondRows.table,
     .attribute = nullptr,
     .form = Form::Text,
     .table = &kPondTable},
};

// --- The county method: diversions --------------------------------------------------

// Read first: it chooses whether the run reads the rating. A diversion
// without Div, or a Div without the attribute, has no rating.
inline constexpr Read kRatingChoiceRead = {
    .when = When::Always, .member = "Div", .attribute = "blnuserating", .form = Form::Flag, .whenMissing = "false"};

inline std::optional<When> ratingOption(double useRating) {
  return useRating != 0 ? std::optional<When>(When::Rating) : std::nullopt;
}

inline constexpr Read kRatingRow[] = {
    {When::Always, "Inflow", nullptr, Form::Number, "cfs"},
    {When::Always, "Rate_of_flow", nullptr, Form::Number, "cfs"},
};
inline constexpr Table kRatingTable = {RowKey::Number, nullptr, kRatingRow};

inline constexpr Read kDivertedNameRead = {When::Always, "Diversion_hydro_name", nullptr, Form::Text};

inline constexpr Read kCountyDiversionReads[] = {
    {.when = When::Always,
     .member = "Max",
     .attribute = nullptr,
     .form = Form::Number,
     .what = model::kDiversionMaximumWords,
     .least = model::bounds::kDiversionMaximumBound.least,
     .most = model::bounds::kDiversionMaximumBound.most},
    notBelowZero("Const", model::kDivertedVolumeWords),
    kDivertedNameRead,
    {.when = When::Rating, .member = "Div", .attribute = nullptr, .form = Form::Text, .table = &kRatingTable},
};

// --- Retrievals and input hydrographs (both methods) --------------------------------

// Read first: a retrieval whose isretrieval is false is an input hydrograph.
inline constexpr Read kRetrievalChoiceRead = {
    .when = When::Always, .member = nullptr, .attribute = "isretrieval", .form = Form::Flag, .whenMissing = "true"};

inline std::optional<When> inputHydrographOption(double isRetrieval) {
  return isRetrieval == 0 ? std::optional<When>(When::InputHydrograph) : std::nullopt;
}

inline constexpr Read kRetrievedNameRead = {When::Always, "hydro_name", nullptr, Form::Text};
inline constexpr Read kInputAreaRead = {.when = When::InputHydrograph,
                                        .member = "HECDSSHydrographInput",
                                        .attribute = "area",
                                        .form = Form::NumberOrEmpty,
                                        .what = "square miles, or minus the acres",
                                        .whenMissing = ""};

inline constexpr Read kCountyRetrievalReads[] = {
    kRetrievedNameRead,
    {When::InputHydrograph, "HECDSSHydrographInput", nullptr, Form::Text},
    {When::InputHydrograph, "HECDSSHydrographInput/Filename", nullptr, Form::Text},
    kInputAreaRead,
    {.when = When::InputHydrograph,
     .member = "HECDSSHydrographInput/Pathname",
     .attribute = nullptr,
     .form = Form::Text,
     .whenMissing = ""},
};

inline constexpr Read kNolteRetrievalReads[] = {kRetrievedNameRead, kInputAreaRead};

// --- The Nolte method ------------------------------------------------------------------

inline constexpr Read kNolteImperRow[] = {
    {When::Always, "Area", nullptr, Form::NumberOrEmpty, "acres, or shares of the subbasin"},
};
// A row is the area of the land use its key names, as the Nolte dialog
// shows it.
inline constexpr Read kNolteLandUseKey = {When::Always, nullptr, "RowID", Form::NolteLandUseKey};
inline constexpr Table kNolteImperTable = {RowKey::RowId, &kNolteLandUseKey, kNolteImperRow};

inline constexpr Read kNolteSubbasinReads[] = {
    {When::Always, "AreaNolte", nullptr, Form::Number, "acres"},
    {When::Always, "SpecFractionNolteimper", nullptr, Form::Flag},
    {.when = When::Always,
     .member = "Nolte_Imper",
     .attribute = nullptr,
     .form = Form::Text,
     .table = &kNolteImperTable},
};

inline constexpr Read kNolteDetentionReads[] = {kPumpedNameRead};
inline constexpr Read kNolteDiversionReads[] = {kDivertedNameRead};

// --- The kinds' parts ----------------------------------------------------------------

struct Part {
  model::ElemTypes kind;
  // The element's child that holds the part.
  const char* name;
  // Read first: the member whose value chooses what else of the part the
  // run reads, and the option each of its values chooses; nullptr when the
  // part has none.
  const Read* choice;
  std::optional<When> (*option)(double value);
  std::span<const Read> reads;
  // The bounds of its numbers that the run needs, after their forms.
  std::span<const Bound> bounds = {};
};

// What a county-method run reads of each kind's part; a junction has none.
inline constexpr Part kCountyParts[] = {
    {model::etSubshed, "Subshed_Table", &kLagMethodRead, lagMethodOption, kCountySubbasinReads, kCountySubbasinBounds},
    {model::etChannelRouting, "Channel_Routing", &kRoutingModelRead, routingModelOption, kCountyRoutingReads},
    {model::etDetention, "Det_Table", nullptr, nullptr, kCountyDetentionReads},
    {model::etDiversion, "Diversion", &kRatingChoiceRead, ratingOption, kCountyDiversionReads},
    {model::etRetrieval, "Retrieval", &kRetrievalChoiceRead, inputHydrographOption, kCountyRetrievalReads},
};

// What a Nolte-method run reads; it reads nothing of a routing's part. Both
// methods read a diversion's part: the model binds a diversion to it when
// the project's elements load.
inline constexpr Part kNolteParts[] = {
    {model::etSubshed, "Subshed_Table", nullptr, nullptr, kNolteSubbasinReads},
    {model::etDetention, "Det_Table", nullptr, nullptr, kNolteDetentionReads},
    {model::etDiversion, "Diversion", nullptr, nullptr, kNolteDiversionReads},
    {model::etRetrieval, "Retrieval", &kRetrievalChoiceRead, inputHydrographOption, kNolteRetrievalReads},
};

}  // namespace velmora::exec::run_reads
