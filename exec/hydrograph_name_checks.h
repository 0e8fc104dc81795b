#pragma once

// The names of a county run's diverted and pumped hydrographs, between
// elements: HEC-1 takes the name of a diverted hydrograph from one DT card
// and that of a pumped hydrograph from the WP cards of one station, and
// compares names as model/hydrograph_name.h says. Two diversions whose
// names agree there, or two detentions with pumps (a discharge above 0,
// which writes their WP cards), would fail inside HEC-1 after the run's
// files are written, naming neither element. Each such element after the
// first of its name is refused, naming both elements and the member:
//
//   Diversion DV002: the name of the diverted hydrograph
//   (Diversion_hydro_name) "div1" is that of Diversion DV001 ("Div1") too,
//   as HEC-1 compares names: by their first 6 characters, ...
//
// HEC-1 keeps the names of the two kinds apart, but a retrieval names the
// hydrograph it takes up by its name alone (the run picks its DR or WR card
// by the element that holds the name), so a diversion and a detention with
// pumps of one name are refused too, as the editors refuse them. A name, a part or a member the element's own checks refuse (given
// twice, missing, no name on the card) is passed over here.

#include <string>
#include <vector>

namespace velmora::xml {
class Node;
}

namespace velmora::exec {

// The faults of the element nodes under `network` (the project's Element
// container), in document order.
std::vector<std::string> HydrographNameFaults(const xml::Node& network);

}  // namespace velmora::exec
