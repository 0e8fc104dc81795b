#pragma once

// MissingMember: a write or read of the model that failed on a member the
// project file lacks, told as the run's checks tell it: the element by its
// kind and ID (and the row of a table), what the member holds and its
// name, where it is missing and what to do:
//
//   Subbasin WS003: the element it flows to (Downstream_ID) is missing
//   from the element. Add <Downstream_ID> to it in the project file, then
//   open the project again.
//
// For a member that lies outside every element of the network, or under a
// node that is no longer in the document, there is nothing to tell.

#include <optional>
#include <string>

namespace velmora::xml {
class MissingChildError;
}

namespace velmora::model {

std::optional<std::string> MissingMemberText(const xml::MissingChildError& failure);

}  // namespace velmora::model
