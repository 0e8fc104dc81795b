#pragma once

// The members at the head of the project file's root, in their file order:
// the new-project template's, with StartDate (which the template lacks)
// before Info. The schema file lists them in the same order. A let of a
// member that a file lacks creates it in its place by this order; the
// lists after Info are never created.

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

}  // namespace velmora::model::internal
