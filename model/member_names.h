#pragma once

// What the messages of the desktop program call an element and the members
// of the project file: the kind of an element ("Subbasin", "Channel
// routing") and what a member holds ("the area" for Areasqmi), in the
// words the run's own checks use, so that a member the file lacks is named
// alike wherever it is found missing.

#include <string>
#include <string_view>

#include "model/element.h"

namespace velmora::model {

// "Diversion", "Detention", "Channel routing", "Subbasin", "Junction",
// "Retrieval", or "Input hydrograph" for a retrieval whose isretrieval
// says false; "Element" for any other kind.
std::string ElementKindName(ElemTypes kind, bool inputHydrograph = false);

// What the member holds, or "" when no label is known. `holder` names
// where it belongs: "" for the element node itself (Downstream_ID), the
// kind part (Subshed_Table), the table for a member of one of its rows
// (Loss_Rate, Route_Arr), or the record that holds it
// (HECDSSHydrographInput).
std::string_view MemberLabel(std::string_view holder, std::string_view member);

}  // namespace velmora::model
