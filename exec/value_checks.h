#pragma once

// The checks, before a run writes anything, of every stored value that the
// run reads as a number, a whole-number code or a true/false flag: the
// storm settings and each element's values that its options make the run
// read (a routing's own model, a subbasin's own lag method, a diversion's
// rating when it has one). Each value is read as it is stored, and the first
// that does not hold its form is refused naming its owner, what it is, the
// stored member and the text, then what the member holds:
//
//   Channel routing CHA001: the length (Length_standard) "32O0" is not a
//   number; it is a number with a point as the decimal separator: feet
//   Subbasin WS001: the precipitation zone (Precip_Zone) "1.5" is not a whole
//   number; it is 1, 2 or 3
//
// with tqErrIncompleteSpec, or for a routing model tqErrInvalidOption after
// "Invalid Routing_Model specified. ". A number is what core::readNumber
// reads and a 32-bit real holds; a code a number without a fraction ("2.0"
// is 2) within the width it is read into. Whether a whole code is one its
// computation knows (a zone, a duration, a recurrence interval) is left to
// that computation, which names the values it knows.

#include <string_view>

#include "model/run_method.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

// County method: UseDesignStorm, then the design storms' settings and each
// StormSelection's Duration and RecInterval, or the historical storm's
// settings.
void CheckStormValues(model::BasinProject& project);

// County method: every element's values, in collection order; a subbasin's
// area (Areasqmi) must not be 0 either, nor so small that its square miles
// are 0 as a 32-bit real. The storm settings are checked.
void CheckElementValues(model::BasinProject& project);

// County method with export files of element hydrographs (run methods 3
// to 6): each element's choice of its hydrograph in them
// (Send_to_hydrograph), in collection order.
void CheckExportChoices(model::BasinProject& project, model::RunMethod method);

// Nolte method: the Nolte zone (Nolte_Zone, which CheckNolteZone has found
// given), the imperviousness of the Nolte land uses, and each subbasin's and
// input hydrograph's values that the Nolte method reads.
void CheckNolteValues(model::BasinProject& project);

// How a stored text reads as a code: a number without a fraction from
// lowest to highest (by default the range of a 32-bit integer).
enum class CodeReading { Whole, NotANumber, NotWhole, OutOfRange };
CodeReading readCode(std::string_view text, double lowest = -2147483648.0, double highest = 2147483647.0);

}  // namespace velmora::exec
