#pragma once

// The check, before a run reads anything of the network, that every element
// holds the members the run reads: a file written by hand may lack one, or
// spell it otherwise (<DownStream_ID>), and a missing member must neither
// fail the run with a bare "No such node" nor read as something the user did
// not write (an outlet for a missing Downstream_ID). The first element that
// lacks one is refused with tqErrIncompleteSpec, naming the element (by its
// ID, or by its place when the ID itself is missing), what the member is,
// the member and where it belongs:
//
//   Subbasin WS001: the area (Areasqmi) is missing from its Subshed_Table
//   Subbasin WS001, row R04 of Loss_Rate: the amount on soil group B
//   (Type_B) is missing from the row
//
// The members the run reads are those of the value checks (exec/
// value_checks.h) under the same options, and beside them the names, the
// comments of a kind, the kind's part and its tables and lists. What the run
// does not read (the diagram's place, the members of another routing model
// or lag method) may be missing. So may the element's Comments, which the
// run reads as empty, and the members the model reads as empty or as their
// default: the parts of an input hydrograph's Pathname, the attributes
// isretrieval, blnuserating and area, and a diversion's Div, which the model
// adds with no rating.

namespace velmora::model {
class BasinProject;
class RunMethod;
}  // namespace velmora::model

namespace velmora::exec {

// Every element's Elem_ID and Elem_Type first, in document order; then, in
// collection order, Downstream_ID, the Send_to_hydrograph of a method whose
// exports read it, and the members of its kind that the method reads.
void CheckElementMembers(model::BasinProject& project, const model::RunMethod& method);

}  // namespace velmora::exec
