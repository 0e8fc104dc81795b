#pragma once

// The checks, before a run reads anything of the network, of what the run
// reads (exec/internal/run_reads.h): a file written by hand may lack a
// member, spell it otherwise (<DownStream_ID>), give it twice, or hold a
// text the run cannot read as the number, code or flag it takes, and none
// of these may fail the run with a bare "No such node" or "Type mismatch",
// read as something the user did not write (an outlet for a missing
// Downstream_ID, 4 for an Elem_Type of 4.5) or fail inside HEC-1 after the
// run's files are written. Every fault found is refused in one message,
// one a line in the order the project holds them, element by element: all
// of them, or the first kFaultsListed and "and <n> more". Each names the
// element (by its ID, or by its place when the ID is missing or empty),
// what the member is, the member and what is wrong:
//
//   Subbasin WS001: the area (Areasqmi) is missing from its Subshed_Table
//   Subbasin WS001, row R04 of Loss_Rate: the amount on soil group B
//   (Type_B) is missing from the row
//   Channel routing CHA001: the length (Length_standard) "32O0" is not a
//   number; it is a number with a point as the decimal separator: feet
//   Detention DE001: the turn-on elevation of pump 1 (PumpOn) "0" is below
//   its turn-off elevation (PumpOff) "102"; ...
//
// The error is tqErrIncompleteSpec, or the first fault's own code
// (tqErrInvalidOption for a routing model, after "Invalid Routing_Model
// specified."). What the run does not read may be missing; so may the
// members the run reads as their default (the project's title, Prepared_by
// and StartDate, every comment, the parts of an input hydrograph's
// Pathname, the attributes isretrieval, blnuserating and area, and a
// diversion's Div, which is then no rating).
// A member given twice is refused whatever it holds: the run would read the
// first one and an edit change either.

#include <cstddef>

#include "model/run_method.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

inline constexpr std::size_t kFaultsListed = 20;

// The project's title, Prepared_by and Comments (read as empty when
// missing), then by the county method UseDesignStorm, StartDate and the
// settings of its kind of storm, by the Nolte method Nolte_Zone given and
// the imperviousness of the Nolte land uses; then the Element list and every element node in
// document order. Of each element node: its
// Elem_ID and Elem_Type (what the model builds the element collection
// from), Downstream_ID, Comments, under methods 3 to 6 Send_to_hydrograph,
// under method 4 an exported element's ID as a PondPack file's name, and
// its kind's part as the method and the element's options read it, with
// its tables, lists and rows; then a detention's pumps as HEC-1 reads them.
// Then, by the county method, the names the diversions and detentions give
// their hydrographs, between elements (exec/hydrograph_name_checks.h).
void CheckWhatTheRunReads(model::BasinProject& project, const model::RunMethod& method);

// Before any other check: each member of the project's root given once (a
// second Method, Precip_Design or Element would be ignored), and the run
// method (Method), which chooses what else the run reads, given.
void CheckProjectMembersGiven(const model::BasinProject& project);

// Nolte method: the zone (Nolte_Zone, which CheckNolteZone has found
// given) as a code.
void CheckNolteZoneCode(model::BasinProject& project);

}  // namespace velmora::exec
