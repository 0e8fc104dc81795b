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

}  // extern "C"
