#pragma once

// The two text exports of a storm's flow hydrographs, read from the work
// database through the export state of ExportHecResults (export_state.h):
// one PondPack file per exported element (run method 4) and one XPSWMM
// data file per storm (run method 5). An element is exported when its
// SaveHydrograph text reads as true. Lines end with CR LF; every file is
// written whole or not at all, replacing an earlier one.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace velmora::exec {

struct ExportState;

// A + ".Velmora PondPack " + ID + " " + F + ".txt" for each exported
// element: "MIN", the start "hh:mm", the interval and the number of steps,
// the units and one value per line ("0.#"). An exported element whose ID
// does not have the element ID form (model::HasElementIdForm) fails, named, before
// any file of the storm is written.
void ExportPondPack(const ExportState& state, std::int32_t steps);

// A + ".Velmora Hydrographs " + F + ".xpx": a header comment, the time
// limits of the run and, for every element in collection order, its time
// and flow rows (exported) or a skip line.
void ExportXpswmm(const ExportState& state, std::int32_t steps);

// The pieces of the XPSWMM file, appended to `out`.
// Six DATA lines "Y", "MO", "D", "H", "M", "S" + suffix of the date-time.
void WriteXpxTimeLimits(std::string& out, core::DateTime date, std::string_view suffix);
// "DATA  " + the name in 6 columns + " \"\" 0 1 " + the value as an integer item.
void WriteXpxDataLine(std::string& out, std::string_view name, std::int32_t value);
// "    /* Day dd hh:mm */" of the start plus index × interval minutes; the
// line is left open for the values that follow.
void WriteXpxDayComment(std::string& out, core::DateTime start, std::int32_t intervalMinutes, std::int32_t index);

// An integer as a text item: its sign place (a blank, or "-"), its digits
// and a blank.
std::string integerItem(std::int32_t value);

// The IDs a file name of a run can carry have the element ID form
// (model::HasElementIdForm). A run refuses another under method 4 before
// anything is written (exec/read_checks.h); the export refuses it too. The
// form as messages state it:
inline constexpr const char* kPondPackIdForm = "1 to 6 characters: a letter, then letters, digits or \"-\"";

std::string pondPackFileName(const std::string& partA, const std::string& id, const std::string& fPart);
std::string xpswmmFileName(const std::string& partA, const std::string& fPart);

}  // namespace velmora::exec
