#pragma once

// The relations between values of a county run's channel routing, detention
// basin and diversion that HEC-1 requires of the cards the deck builder
// writes from them (the run's description, exec/internal/run_reads.h, states
// each): a storage-discharge, pond or rating table's rows in their course, a
// starting condition within its table, a pond's description and initial
// condition that go together, a section's shape and width, an eight-point
// section's stations, the names HEC-1 gives the diverted and pumped
// hydrographs. Each fault is the text of a refusal naming the element, the
// table and row, the member, the value as written, the rule and what to fix:
//
//   Channel routing CHA002, row 3 of Route_Arr: the storage (Volume) "1" is
//   not above row 2's "1.2"; HEC-1 takes the storages (SV card) each above
//   the one in the row before it: raise it, or lower row 2's
//
// A value that does not hold its form is left to the check of its form,
// which refuses it already.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::xml {
class Node;
}

namespace velmora::exec {

namespace run_reads {
class Options;
}

// The faults of the relations of the part (`part`, the element's child that
// holds it) of an element of `kind` named `owner`, under the options of the
// run and of the element (the routing model, the choice of a rating).
std::vector<std::string> RelationFaults(const std::string& owner, std::int32_t kind, const xml::Node& part,
                                        const run_reads::Options& options);

}  // namespace velmora::exec
