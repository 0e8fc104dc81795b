#pragma once

// A member the project file lacks, told alike by the run's checks and by
// the desktop program: the owner (the element by its kind and ID, and the
// row of a table), what the member holds and its name, and where it is
// missing. MissingMemberText tells a write or read of the model that failed
// on such a member, and what to do:
//
//   Subbasin WS003: the element it flows to (Downstream_ID) is missing
//   from the element. Add <Downstream_ID> to it in the project file, then
//   open the project again.
//
// For a member that lies outside every element of the network, or under a
// node that is no longer in the document, there is nothing to tell.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::xml {
class MissingChildError;
}

namespace velmora::model {

// Where a member is missing from: the element node, a row of a table, or
// another node (FromNode: "its Subshed_Table").
inline constexpr const char* kFromTheElement = "the element";
inline constexpr const char* kFromTheRow = "the row";
std::string FromNode(std::string_view name);

// Said of a value missing from a row of a table whose rows hold their two
// values by position (model/two_value_rows.h).
inline constexpr const char* kTwoValuesNote = "a row holds its two values as its first and its last child";

// "Subbasin WS001: the area (Areasqmi) is missing from its Subshed_Table",
// then "; <note>" when there is a note; the owner and member as MemberNamed
// (member_names.h) names them.
std::string MemberMissingFrom(std::string_view owner, std::string_view label, std::string_view member,
                              std::string_view from, std::string_view note = {});

std::optional<std::string> MissingMemberText(const xml::MissingChildError& failure);

}  // namespace velmora::model
