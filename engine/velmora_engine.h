#pragma once

// The computation engine's exported functions and its status values.
//
// Calling form of every export (the analysis executor binds them by name
// with dlsym; declare the pointer types with decltype(&NAME) from here):
//   - every number by pointer: int32_t* or float*; an export writes back
//     only into the arguments its comment names;
//   - every text as a pointer to its 8-bit characters followed by its length
//     (int32_t, by value); no terminator, trailing blanks allowed; the engine
//     never writes into a text argument;
//   - arrays by a pointer to their first element, counts by pointer;
//   - the result is the engine status: 0, or engineStatus(error) with the top
//     bit set (negative as int32_t);
//   - a text handed out is a component string (platform/core/
//     component_string.h) stored into the caller's char16_t* variable; the
//     caller owns it and frees it with VelStringFree. The engine overwrites
//     the variable without freeing what it held before.
//
// The engine keeps process-wide state (table folder, the one open deck); it
// is not re-entrant: one caller, one call at a time.
//
// Exports are added here by the file that defines them.

#include <cstddef>
#include <cstdint>

#define VELMORA_ENGINE_EXPORT __attribute__((visibility("default")))

namespace velmora::engine {

// Indices of the engine error table; the status of a failure is
// engineStatus(index). The texts are handed out by ERRMSGTXT.
enum class EngineError : std::int32_t {
  General = 0,
  InvalidNolteZone = 1,
  NolteZoneFileNotFound = 2,
  NolteAreaInconsistent = 3,
  InvalidImperviousness = 4,
  MemoryAllocationFailed = 5,
  HistoricalFileNotAvailable = 6,
  DeckCreationFailed = 7,
  InvalidDetentionFunction = 8,
  TableFileNotFound = 9,
  InvalidRecurrenceInterval = 10,
  UndefinedCode200b = 11,
  InvalidRoutingShape = 12,
  InvalidDetentionCurve = 13,
  InvalidDetentionInitialCondition = 14,
  AreasDoNotTotal = 15,
  InvalidRetrievalSource = 16,
  OutputFileNotAvailable = 17,
  OutputXmlFailed = 18,
  TooManyInflows = 19,
  IncorrectNodeList = 20,
  InfiniteLoop = 21,
};

inline constexpr std::int32_t kEngineErrorCount = 22;
inline constexpr std::int32_t kEngineOk = 0;
inline constexpr std::uint32_t kEngineStatusBase = 0x80042000u;
// ERRMSGTXT's status when it cannot allocate its text (out of memory).
inline constexpr std::int32_t kEngineOutOfMemory = static_cast<std::int32_t>(0x8004000Eu);

// The county tables and the historical storm file are read only when they
// are regular files of at most this many bytes (a few kilobytes each in
// truth); any other is a file that is not available.
inline constexpr std::uintmax_t kLargestEngineInputFile = 1024 * 1024;

// The largest area (square miles) of the county's areal-reduction tables
// 4_4.txt and 4_5.txt as shipped. DESIGN extrapolates their last rows
// beyond it, and far beyond it the depths fall with duration and define no
// storm: a run refuses an area of its areal adjustment above it.
inline constexpr float kLargestArealReductionArea = 500.0f;

// The county's design storms: the recurrence intervals (years) of its
// tables in their column order, the durations (6 to 36 hours, 5 and 10
// days) and the precipitation zones 1 to 3. A run refuses any other before
// the engine would.
inline constexpr std::int32_t kRecurrenceIntervals[] = {2, 5, 10, 25, 50, 100, 200, 500};
inline constexpr std::int32_t kDesignStormDurations[] = {6, 12, 24, 36, 5, 10};
inline constexpr std::int32_t kPrecipitationZones = 3;

// A design storm's duration in minutes: 6, 12, 24 and 36 are hours, 5 and
// 10 days; any other value is minutes already (a historical storm).
constexpr std::int64_t stormMinutes(std::int32_t duration) {
  switch (duration) {
    case 6:
    case 12:
    case 24:
    case 36: return std::int64_t{duration} * 60;
    case 5:
    case 10: return std::int64_t{duration} * 1440;
    default: return duration;
  }
}

// The one-minute time steps of a storm's run (NUM_INT): its minutes, then
// seven times the longest lag (a 32-bit real, the fraction cut) for the
// slowest hydrograph to recede; HEC-1 computes at most kMostTimeSteps.
inline constexpr double kMostTimeSteps = 20000;
inline constexpr float kRecessionLags = 7.0f;

// The network walks of MODELORDER and UPSTREAMAREAS open one level for each
// element of a flow path, at most kMostWalkLevels; MODELORDER opens one more
// for the root above the outlets, so it orders flow paths of at most
// kLongestFlowPath elements (UPSTREAMAREAS totals one more). UPSTREAMAREAS
// totals the area above an element over at most kMostInflows inflow
// elements. The executor refuses a network beyond them by name first.
inline constexpr int kMostWalkLevels = 200;
inline constexpr int kLongestFlowPath = kMostWalkLevels - 1;
inline constexpr std::size_t kMostInflows = 39;

constexpr std::int32_t engineStatus(EngineError error) {
  return static_cast<std::int32_t>(kEngineStatusBase + static_cast<std::uint32_t>(error));
}

}  // namespace velmora::engine

extern "C" {

// ---- Engine frame ----

// Stores the folder of the county table files (trailing blanks removed).
// Always 0.
VELMORA_ENGINE_EXPORT std::int32_t SETPATH(const char* folder, std::int32_t folderLength);

// The text of the error-table entry selected by the low 8 bits of *code
// (entry 0 above 21), without trailing blanks, into *text. 0, or
// kEngineOutOfMemory (then *text is untouched).
VELMORA_ENGINE_EXPORT std::int32_t ERRMSGTXT(const std::int32_t* code, char16_t** text);

// What the last export that failed knows of the cause ("" when it knows no
// more than its status: the input that failed, its value, what is
// allowed) into *text. It does not clear the detail. 0, or
// kEngineOutOfMemory (then *text is untouched).
VELMORA_ENGINE_EXPORT std::int32_t FAILUREDETAIL(char16_t** text);

// The storm F part ("100YR-24HR", "010YR-05DY", "HIST-STORM" for 0) into
// *text. Status 10 when a value does not fit the F part (*text untouched),
// 5 when the string cannot be allocated.
VELMORA_ENGINE_EXPORT std::int32_t FORMFPART(const std::int32_t* recInterval, const std::int32_t* duration,
                                             char16_t** text);

// ---- Deck file and framing cards ----

// Closes a deck still open, creates the deck file at the path (trailing
// blanks removed; an existing file is replaced) and writes the header lines
// and the ID cards of the title. 0, or 7 when the file cannot be created
// (no deck is then open).
VELMORA_ENGINE_EXPORT std::int32_t ID(const char* title, std::int32_t titleLength, const char* deck,
                                      std::int32_t deckLength);

// Writes the IT card (one-minute steps: 1 is stored into *nmin) and the IO
// card. date: the first seven characters (DDMMMYY, English month), time:
// hhmm, century: 1900 or 2000. Always 0.
VELMORA_ENGINE_EXPORT std::int32_t IT(std::int32_t* nmin, const std::int32_t* nq, const char* date,
                                      std::int32_t dateLength, const std::int32_t* time, const std::int32_t* century);

// Writes "*" and the KK card of one station, the id as passed. Always 0.
VELMORA_ENGINE_EXPORT std::int32_t KK(const char* id, std::int32_t idLength);

// Writes the ZZ card and closes the deck. 0, or 7 when any line of the deck
// could not be written or the file could not be closed (disk full).
VELMORA_ENGINE_EXPORT std::int32_t ZZ();

// ---- Network order, upstream areas and number of intervals ----

// Fills order[0..n-1] with the computation order of the network given by
// outflows and links (1-based element positions, 0 = outlet / no link).
// 0 or 21.
VELMORA_ENGINE_EXPORT std::int32_t MODELORDER(const std::int32_t* outflows, const std::int32_t* links,
                                              std::int32_t* order, const std::int32_t* n);

// Fills upAreas[0..n-1] with the area of each element and everything above
// it (-1 for an element that reaches no outlet). 0, 19, 20 or 21.
VELMORA_ENGINE_EXPORT std::int32_t UPSTREAMAREAS(const std::int32_t* outflows, const float* areas, float* upAreas,
                                                 const std::int32_t* n);

// The number of one-minute steps of a storm into *nq (always written).
// 0, or 11 when it is above 20000.
VELMORA_ENGINE_EXPORT std::int32_t NUM_INT(const float* maxLag, const std::int32_t* duration, std::int32_t* nq);

// ---- Subbasin: basin lag, travel time, losses and unit hydrograph ----
//
// Land-use tables are column-major (the first index varies fastest): the
// 18 × 2 basin-n table holds land use k's developed share at [k] and its
// undeveloped share at [18 + k]; the 18 × 3 land-use amounts hold soil
// groups B, C, D of land use k at [k], [18 + k], [36 + k] (k from 0). Their
// unit (fractions, percentages, square miles or acres of the subbasin) is
// recognised from their total.

// Lag in minutes of a subbasin by the lag equation 7-1 into *lag, with its
// comment lines. With *basinNGiven non-zero *basinN is used; otherwise the
// composite n is weighted from basinNFractions (18 × 2, normalised to
// fractions in place) and table 7-1, its developed n of land uses 1 to 12
// scaled by the lag frequency factor of table 7-6 when *useFactor is
// non-zero. Lengths in feet, slope in feet per foot. A lag that cannot be
// computed (zero length, slope or n) is 0. *fractionFlag is not used.
// 0, 9 (a table missing or unreadable) or 10 (*recInterval not listed when
// the factor is asked for); *lag is then untouched.
VELMORA_ENGINE_EXPORT std::int32_t COMPLAG(const float* basinN, const std::int32_t* basinNGiven, float* basinNFractions,
                                           const float* areaSqMi, const float* length, const float* centroidLength,
                                           const float* slope, const std::int32_t* fractionFlag,
                                           const std::int32_t* recInterval, const std::int32_t* useFactor, float* lag);

// The heading comment before a subbasin's lag computation, or, for an empty
// or blank station, the closing comment after all of them. Always 0.
VELMORA_ENGINE_EXPORT std::int32_t LAGBANNER(const char* station, std::int32_t stationLength);

// Travel time in minutes of one reach into *time, with its comment lines:
// the overland reach (*overlandFlag; *upstreamCode 1 commercial, 2
// residential, 3 open space from table 7-3 and the slope), the gutter reach
// (*gutterFlag; length and slope) or a pipe or channel reach (*channelFlag;
// *reachType 3 pipe, 4 rectangular, 5 trapezoidal channel). A reach with
// neither depth-or-width nor design discharge uses the regional discharge
// of *recInterval over *areaSqMi. Written back: the design discharge, a
// computed diameter or width, and n 0.016 for a rectangular channel given
// none. With *useFactor non-zero, pipe times are multiplied by the lag
// frequency factor of table 7-6. 0, 9 (a table missing or unreadable), 10
// (*recInterval not listed where it is needed) or the general error (index
// 0) when the reach has no finite time (zero slope, n or size, an overland
// iteration that does not settle).
VELMORA_ENGINE_EXPORT std::int32_t TRAVELTIME(const std::int32_t* overlandFlag, const std::int32_t* gutterFlag,
                                              const std::int32_t* channelFlag, const std::int32_t* upstreamCode,
                                              const std::int32_t* recInterval, const std::int32_t* useFactor,
                                              const float* areaSqMi, const float* length, float* manningN,
                                              const float* slope, const std::int32_t* reachType, float* depthOrWidth,
                                              float* designDischarge, float* time);

// The runoff cards of a subbasin, after its precipitation cards: the loss
// comments, BA, LU (RTIMP and CNSTL weighted from landUseAmounts and table
// 5-2 unless given; STRTL from table 5-1 by *recInterval unless
// *initialLossGiven), the unit hydrograph of table 6-1 for *lag (raised to
// 5 minutes when below) as one-minute UI ordinates, and
// "ZW C=FLOW F=<storm F part> A=<partA>" (*durationCode 0: HIST-STORM).
// Written back: *lag when raised, *percentImpervious, *infiltrationRate
// and *initialLoss as used, landUseAmounts normalised when RTIMP was
// computed. useFactor, length, centroidLength, slope, basinN, basinNGiven
// and basinNFractions are not used. 0, 9 (a table missing or unreadable, or
// no unit-graph ordinate), 11 (a unit hydrograph of more ordinates than
// HEC-1 takes, engine/unit_graph_length.h: after the two lines that note
// it, and no UI card), 5 (no memory) or the general error (index 0) when a
// value to be written is not finite; the lines written before a failure
// stay, and the ZW card is then not written.
VELMORA_ENGINE_EXPORT std::int32_t SUBBASIN(const std::int32_t* recInterval, const std::int32_t* useFactor, float* lag,
                                            const float* areaSqMi, const std::int32_t* durationCode,
                                            const float* length, const float* centroidLength, const float* slope,
                                            float* infiltrationRate, const std::int32_t* infiltrationRateGiven,
                                            float* percentImpervious, const std::int32_t* percentImperviousGiven,
                                            const float* basinN, const std::int32_t* basinNGiven,
                                            const float* basinNFractions, float* landUseAmounts, const char* partA,
                                            std::int32_t partALength, float* initialLoss,
                                            const std::int32_t* initialLossGiven);

// ---- Design and historical storms ----

// Writes a design-storm subbasin's precipitation cards: the IN card (5
// minutes; 60 for the 36-hour, 5-day and 10-day storms), the KM card of the
// comment, the storm construction comments (depths of 4_1.txt at the
// recurrence interval, the regional multiplier of the precipitation zone
// 1-3, the elevation adjustment in zone 3, the areal adjustment at the basin
// area when *adjustment is 0, else at the storm area), the PB card and the
// PI cards. duration: 6, 12, 24, 36 (hours), 5 or 10 (days); elevation in
// feet, areas in square miles; *useFreqFactor is not used. 0, or 11 after
// the line "* ERROR in precipitation computation" when a table is missing
// or unreadable or the inputs define no storm (no PB or PI card then).
VELMORA_ENGINE_EXPORT std::int32_t DESIGN(const char* comment, std::int32_t commentLength, const std::int32_t* zone,
                                          const std::int32_t* recInterval, const std::int32_t* useFreqFactor,
                                          const std::int32_t* duration, const float* elevation,
                                          const std::int32_t* adjustment, const float* basinArea,
                                          const float* stormArea);

// Copies the historical precipitation file (path, trailing blanks removed)
// into the deck: comments echoing what was read, the IN card of the file's
// interval, "PB     0" and the file's values (at most 3000, trailing values
// of 0 or below dropped) as PI or PC cards as its fourth line says. Stores
// the storm's length in minutes into *duration and the file's start time
// (hhmm) into *startTime. 0; 6 when the file cannot be opened (nothing
// written); 11 when its lines cannot be read as laid out, it holds no PI or
// PC card or no value above 0 (no PI or PC card is then written).
VELMORA_ENGINE_EXPORT std::int32_t HISTORICAL(const char* file, std::int32_t fileLength, std::int32_t* duration,
                                              std::int32_t* startTime);

// ---- Routing cards ----

// Muskingum: "RM" with the number of steps, K (hours) and X, then
// ZW C=FLOW. 0, or 0x80042000 when K or X is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t RM(const std::int32_t* nsteps, const float* k, const float* x);

// Muskingum-Cunge (*modelFlag not 0: RD) or kinematic wave (0: RK) through
// a standard section: KM card, RD/RK card (length ft, slope ft/ft, Manning's
// n, shape 1 CIRC, 2 DEEP, 3 TRAP, bottom width ft, Z = 1 / *sideSlope for a
// trapezoid), ZW C=FLOW. Shape 0 writes "RD" alone for an eight-point
// section (ROUTINGGEOMETRY follows). 0; 12 for a shape outside 0-3 or a
// trapezoid without a positive side slope (after the KM and ZW cards);
// 0x80042000 when a value to be written is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t ROUTE(const char* comment, std::int32_t commentLength, const std::int32_t* shape,
                                         const float* length, const float* slope, const float* width,
                                         const float* sideSlope, const float* manningN, const std::int32_t* modelFlag);

// The RC, RX and RY cards of an eight-point section: Manning's n of the
// left overbank, channel and right overbank, reach length (ft) and slope,
// x[0..7] stations and y[0..7] elevations (ft). 0, or 0x80042000 when a
// value is not finite or an array is null (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t ROUTINGGEOMETRY(const float* nLeft, const float* nChannel, const float* nRight,
                                                   const float* length, const float* slope, const float* x,
                                                   const float* y);

// Storage routing: "RS" with the steps, the first four characters of type
// ("FLOW", "STOR" or "ELEV") and the initial value, then ZW C=FLOW,
// C=STORAGE and, unless *stageFlag is -1, C=STAGE. 0, or 0x80042000 when
// the initial value is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t RS(const std::int32_t* nsteps, const char* type, std::int32_t typeLength,
                                      const float* initial, const std::int32_t* stageFlag);

// A storage-discharge table: storage[0..n-1] (ac-ft) on SV cards and
// discharge[0..n-1] (cfs) on SQ cards, ten per card; n below 0 counts as 0
// (one SV and one SQ card without values). 0, or 0x80042000 when a value
// is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t SVSQ(const float* storage, const float* discharge, const std::int32_t* n);

// ---- Detention, pump and diversion cards ----

// A detention pond: comment line, KM card, RS card (one step, STOR/ELEV/
// FLOW by the initial-condition type "V", "E" or "Q") with its ZW cards
// (STAGE unless the description type is "V-D"), then SL and SS from
// outlet[0..3] and spillway[0..3] (elevation, area, coefficient, exponent)
// and the pond table. pond is 20 x 2, column-major: column 1 discharge,
// area or volume, column 2 volume or elevation; both are written up to the
// last row holding a non-zero value. Statuses: 13 for a description type
// other than "V-D", "E-A", "E-V" and 14 for an initial-condition type other
// than V, E, Q (nothing written); 8 for a pair that does not go together
// (storage with "E-A", elevation with "V-D", outflow with "E-A" or "E-V"),
// after the cards up to ZW (and SL, SS for elevation with "V-D");
// 0x80042000 when a value to be written is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t DETENTION(const char* comment, std::int32_t commentLength, const char* dtype,
                                             std::int32_t dtypeLength, const float* initial, const char* icType,
                                             std::int32_t icTypeLength, const float* pond, const float* outlet,
                                             const float* spillway);

// The pumps of a detention: KM card, then one WP card for each of the five
// records pumps[3p..3p+2] (discharge cfs, turn-on and turn-off elevation
// ft) whose discharge is above 0, each naming the pumped hydrograph. 0, or
// 0x80042000 when a value to be written is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t PUMPS(const char* comment, std::int32_t commentLength, const char* name,
                                         std::int32_t nameLength, const float* pumps);

// A diversion: DT card (the diverted hydrograph's name, the largest volume
// that can be diverted, ac-ft), DI and DQ cards and ZW C=FLOW. With
// *noRating 0 the rating is table (20 x 2, column-major: inflow, diverted
// flow, cfs; its length found on the inflow column); otherwise all flow
// above *maximum (cfs) is diverted. 0, or 0x80042000 when a value to be
// written is not finite (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t DIVERSION(const float* maximum, const float* volume, const char* name,
                                             std::int32_t nameLength, const float* table, const std::int32_t* noRating);

// ---- Junction, retrieval and input-hydrograph cards ----

// A junction: KM card, "HC" with the number of hydrographs to add, ZW
// C=FLOW. Always 0.
VELMORA_ENGINE_EXPORT std::int32_t COMBINE(const char* comment, std::int32_t commentLength,
                                           const std::int32_t* inflowCount);

// A retrieved hydrograph: KM card, "DR" (*sourceType 1, diverted) or "WR"
// (2, pumped) with its name, ZW C=FLOW. 0, or 16 for any other source type
// (nothing written).
VELMORA_ENGINE_EXPORT std::int32_t RETRIEVAL(const char* comment, std::int32_t commentLength, const char* name,
                                             std::int32_t nameLength, const std::int32_t* sourceType);

// An input hydrograph from the work database: KM card, BA card (square
// miles), "ZR=QI" (*kind 1) or "ZR=QO" (2) with the pathname parts A, B, C,
// E and F that are not blank (each cut to 32 characters; the card may run
// past column 80), ZW C=FLOW. 0; 16 for any other kind; 0x80042000 when the
// area is not finite (nothing written either way).
VELMORA_ENGINE_EXPORT std::int32_t HYDROINPUT(const char* comment, std::int32_t commentLength, const std::int32_t* kind,
                                              const float* area, const char* a, std::int32_t aLength, const char* b,
                                              std::int32_t bLength, const char* c, std::int32_t cLength, const char* e,
                                              std::int32_t eLength, const char* f, std::int32_t fLength);

// ---- Nolte peak flow ----

// Loads the zone table "Nolte zone N.txt" of zone 1 to 3 from the table
// folder. 0; 1 for another zone; 2 when the file is missing or faulty (the
// table loaded before stays).
VELMORA_ENGINE_EXPORT std::int32_t NOLTEINIT(const std::int32_t* zone);

// The design discharge (cfs) into *discharge for a drainage area (acres, at
// most 1300) and an imperviousness fraction (0-1) within the loaded table's
// heads. 0; 2 when no table has been loaded; 3 for an area above 1300; 4
// for an imperviousness outside the heads (*discharge untouched).
VELMORA_ENGINE_EXPORT std::int32_t NOLTE(const float* area, const float* imperviousFraction, float* discharge);

// The weighted mean of values[0..n-1] by weights[0..n-1] into *result
// (n = *count, 0 when negative). Unless bit 0 of *flags is set (absolute
// areas), the weights must total 1 within 0.001 or 100 within 0.1. 0; 15
// when they do not, or when they total 0 (*result untouched).
VELMORA_ENGINE_EXPORT std::int32_t AREAWEIGHTING(const float* values, const float* weights, const std::int32_t* count,
                                                 const std::int32_t* flags, float* result);

}  // extern "C"
