#pragma once

// What every message calls an element and the members of the project file:
// the kind of an element ("Subbasin", "Channel routing"), an element as
// "Subbasin WS001" (or by its place when it has no ID), what a member holds
// ("the area" for Areasqmi) and how a message names a member of an owner.
// The run's checks (exec) and the desktop program's message for a member
// the file lacks (missing_member.h) both name them from here, so that a
// member is named alike wherever it is found faulty.

#include <string>
#include <string_view>

#include "model/element.h"

namespace velmora::xml {
class Node;
}

namespace velmora::model {

// "Diversion", "Detention", "Channel routing", "Subbasin", "Junction",
// "Retrieval", or "Input hydrograph" for a retrieval whose isretrieval
// says false; "Element" for any other kind.
std::string ElementKindName(ElemTypes kind, bool inputHydrograph = false);

// "Subbasin WS001": the element of the collection by its kind and ID, a
// retrieval by what its part's isretrieval says (a flag that does not read
// as true or false names it a retrieval).
std::string ElementName(const Element& element);

// An element node under Element as the messages name it before or without
// the collection: by its kind (Elem_Type, "Element" for a text that is none
// of the six) and ID, as ElementName does; by its place among the nodes
// under Element when it has no ID or an empty one: "Element node 3 under
// Element". An ID of blanks alone names it by its place too (IdNamesByPlace).
std::string ElementNodeName(const xml::Node& element);
bool IdNamesByPlace(std::string_view id);

// The holder of the project's own members (UseDesignStorm, Precip_Design):
// the document's root.
inline constexpr std::string_view kProjectNode = "VelmoraProject";

// What the member holds, or "" when no label is known. `holder` names the
// node it belongs to: "" for the element node itself (Downstream_ID, the
// attribute Elem_ID, the kind part Subshed_Table), the table for a member
// of one of its rows or the row's key (Loss_Rate for Type_B and RowID,
// DesignStormSelection for Duration), else the node that holds it
// (Subshed_Table, HECDSSHydrographInput, Retrieval for the attribute
// isretrieval, kProjectNode).
std::string_view MemberLabel(std::string_view holder, std::string_view member);

// "Subbasin WS001, row R04 of Loss_Rate": a row of a table of the owner, by
// its key or its number (from 1).
std::string RowName(std::string_view owner, std::string_view row, std::string_view table);

// "Subbasin WS001: the area (Areasqmi)": how a message names a member of an
// owner; the label capitalized when there is no owner (a member of the
// project itself), the member alone when it has no label.
std::string MemberNamed(std::string_view owner, std::string_view label, std::string_view member);

}  // namespace velmora::model
