#pragma once

// The loss rates of a subbasin (HEC-1 LU card): percent impervious RTIMP
// and constant loss rate CNSTL weighted over the subbasin's land uses and
// soil groups with table 5-2, initial loss STRTL from table 5-1.
//
// Land-use amounts are 18 × 3 reals, column-major (land use k, soil group
// g, both 0-based, at k + 18 g; groups B, C, D), as the executor passes
// them. They may be fractions, percentages, square miles or acres of the
// subbasin; normaliseLandUseShares recognises which from their total.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/internal/subbasin_tables.h"

namespace velmora::engine {

// Turns amounts into fractions of the subbasin, in place, by their total T
// (area A in square miles), the first matching case applying:
// 99 ≤ T ≤ 101 percentages; 0.99 ≤ T ≤ 1.01 fractions (kept);
// 0.99 A < T < 1.01 A square miles; anything else acres (640 A).
// A zero area with other amounts gives non-finite shares: callers check
// their results. Also used for the basin-"n" shares of the lag equation.
void normaliseLandUseShares(std::span<float> amounts, float areaSqMi);

// Table 5-2, read anew on each call; nothing when it cannot be used.
std::optional<LossTable> READLOSSTABLE();

// RTIMP in percent. Leaves the caller's amounts normalised to fractions.
// The result may be non-finite (see normaliseLandUseShares).
float COMPRTIMP(float areaSqMi, std::span<const float, kLandUses> percentImpervious,
                std::span<float, kLandUses * kSoilGroups> amounts);

// CNSTL in inches per hour, weighted over a normalised copy of the amounts
// (the caller's array is unchanged). The result may be non-finite.
float COMPCNSTL(float areaSqMi, std::span<const float, kLandUses * kSoilGroups> lossRates,
                std::span<const float, kLandUses * kSoilGroups> amounts);

// Writes the LU comment and card. Unless the initial loss is given, STRTL
// is looked up in table 5-1 by recurrence interval and stored into strtl.
// Returns the engine status: 0; 9 when table 5-1 is needed and missing,
// unreadable, or has no column for the interval; the general error (index
// 0) when a value of the card is not finite (nothing is written then).
std::int32_t LUCARD(std::int32_t recInterval, float cnstl, float rtimp, float& strtl, bool strtlGiven);

// The loss values of one subbasin as SUBBASIN passes them in and out.
struct SubbasinLosses {
  float areaSqMi = 0.0f;
  float infiltrationRate = 0.0f;  // CNSTL, in/h
  bool infiltrationRateGiven = false;
  float percentImpervious = 0.0f;  // RTIMP
  bool percentImperviousGiven = false;
  std::span<float, kLandUses * kSoilGroups> landUseAmounts;
};

// The loss step before the BA card: the losses heading, then RTIMP and
// CNSTL computed (each with its comment) where they are not given; the
// results replace the values in losses. Status 0, 9 (table 5-2 missing
// when needed) or the general error (index 0) when a result is not finite.
std::int32_t computeSubbasinLosses(SubbasinLosses& losses);

}  // namespace velmora::engine
