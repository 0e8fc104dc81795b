#pragma once

// The rules of the member checks (exec/member_checks.h) beside the value
// rules: the members a run reads that hold no number, code or flag (names,
// comments of a kind, tables and lists), when it reads them and what each is
// called in a message. The members that hold a value are those of the value
// rules (exec/internal/value_rules.h), under the same options. Only
// exec/member_checks.cpp includes this.

#include "exec/internal/value_rules.h"

namespace velmora::exec::member_rules {

using value_rules::When;

struct MemberRule {
  When when;
  const char* member;
  const char* label;
};

// --- Every method -----------------------------------------------------------

inline constexpr MemberRule kDownstreamRule = {When::Always, "Downstream_ID", "the element it flows to"};
inline constexpr const char* kDownstreamWhat = "it names the element that receives the flow, or is empty for an outlet";

// The network's order reads the names under which diversions and pumps
// give their flow and those that retrievals take up.
inline constexpr MemberRule kDivertedNameRule = {When::Always, "Diversion_hydro_name",
                                                 "the name of the diverted hydrograph"};
inline constexpr MemberRule kPumpedNameRule = {When::Always, "Pumped_hydrograph_name",
                                               "the name of the pumped hydrograph"};
inline constexpr MemberRule kRetrievedNameRule = {When::Always, "hydro_name", "the name of the hydrograph it takes up"};

// --- The county method ------------------------------------------------------

// Read by the exports of the methods that write them.
inline constexpr MemberRule kExportRule = {When::Always, "Send_to_hydrograph",
                                           "the choice of its hydrograph for the exports"};

inline constexpr MemberRule kSubbasinTables[] = {
    {When::Always, "Loss_Rate", "the land-use table of the loss rate"},
    {When::Always, "Basin_n", "the land-use table of basin \"n\""},
    {When::LagFromTravelTimes, "Travel_Time", "the table of the travel times"},
};

inline constexpr MemberRule kRoutingMembers[] = {
    {When::MuskingumCungeStandard, "Comment_standard", "the comment of the section"},
    {When::KinematicWave, "Comment_kinematic", "the comment of the section"},
    {When::MuskingumCungeEightPoint, "Mannings", "the list of Manning's n of the section"},
    {When::MuskingumCungeEightPoint, "Left", "the list of points 1 to 3 of the section"},
    {When::MuskingumCungeEightPoint, "Channel", "the list of points 4 and 5 of the section"},
    {When::MuskingumCungeEightPoint, "Right", "the list of points 6 to 8 of the section"},
    {When::ModifiedPuls, "Route_Arr", "the storage-discharge table"},
};

inline constexpr MemberRule kDetentionMembers[] = {
    {When::Always, "DType", "the description of the pond"},
    {When::Always, "Init_Cond_Type", "the kind of the initial condition"},
    {When::Always, "CommentPump", "the comment of the pumps"},
    {When::Always, "PumpDis", "the list of the pumps' discharges"},
    {When::Always, "PumpOn", "the list of the pumps' turn-on elevations"},
    {When::Always, "PumpOff", "the list of the pumps' turn-off elevations"},
    {When::Always, "Det", "the pond table"},
};

inline constexpr MemberRule kInputHydrographRule = {When::Always, "HECDSSHydrographInput",
                                                    "the record of the input hydrograph"};
inline constexpr MemberRule kInputFileRule = {When::Always, "Filename", "the HEC-DSS file"};

// The rows of Route_Arr and Det hold their two values as their first and
// last child, whatever their names.
struct PositionalRow {
  const char* first;
  const char* firstLabel;
  const char* last;
  const char* lastLabel;
};

inline constexpr PositionalRow kStorageRow = {"Volume", "the storage", "Discharge", "the discharge"};
inline constexpr PositionalRow kPondRow = {"Q_Area_Vol", "the discharge, area or storage", "Vol_or_Elev",
                                           "the storage or elevation"};

// --- Both methods -----------------------------------------------------------

// A row of a subbasin's table is found by its RowID: a land use, or for a
// travel time the reach.
inline constexpr const char* kLandUseLabel = "the land use";
inline constexpr const char* kReachLabel = "the reach";

// --- The Nolte method -------------------------------------------------------

inline constexpr MemberRule kNolteImperTable = {When::Always, "Nolte_Imper", "the land-use table of the Nolte method"};

}  // namespace velmora::exec::member_rules
