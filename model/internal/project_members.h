#pragma once

// The members of the parts of a project file, in their file order. A let of
// a member that a file lacks creates it in its place by the order of its
// part.
//
// The root's members: the new-project template's, with StartDate (which the
// template lacks) before Info. The schema file lists them in the same
// order. The lists after Info are never created.

#include <array>
#include <string_view>

namespace velmora::model::internal {

inline constexpr std::array<std::string_view, 13> kProjectMemberOrder = {
    "Proj_ID",    "Proj_Title", "Prepared_by", "Method",         "Comments",  "Date", "UseDesignStorm",
    "Nolte_Zone", "Total_Area", "HEC1_job",    "Nolte_Hyd_Code", "StartDate", "Info"};

// The members of the storm settings, in the template's order, created in
// their place by the same rule.
inline constexpr std::array<std::string_view, 5> kHistoricalStormMemberOrder = {
    "Storm_File_Location", "Initial_Loss", "UseFreqFactor", "LagFreqFactorYear", "Comments"};
inline constexpr std::array<std::string_view, 5> kDesignStormMemberOrder = {
    "Storm_Area", "UseFreqFactor", "Adjustment", "Comments", "DesignStormSelection"};

// The common members of an element node, as Elements.Add writes them and
// the schema lists them, then the kind parts (one of them), which come last:
// the place of the Comments that a let creates.
inline constexpr std::array<std::string_view, 10> kElementMemberOrder = {
    "x_loc",     "y_loc",     "Downstream_ID",   "Comments",      "Send_to_hydrograph",
    "Diversion", "Det_Table", "Channel_Routing", "Subshed_Table", "Retrieval"};

}  // namespace velmora::model::internal
