#pragma once

// How every model accessor reads and writes the text of a node: the value
// conventions of the project file in one place.
//
// - A text let stores the text form of any value (numbers with "." and at
//   most 7 significant digits for 32-bit reals, dates as "M/D/YYYY h:mm:ss
//   AM", booleans "True"/"False"); a null value fails with "Invalid use of
//   Null" and changes nothing.
// - Booleans are written "true"/"false" and read as "true"/"false" in any
//   case or as a number; anything else ("" included) is a type mismatch.
// - Integers read with halves rounded to even; an empty or non-numeric text
//   is a type mismatch, a value beyond the width an overflow.
// - A missing node fails the get or let (the XML layer raises), except
//   where a let creates its child (childElementInOrder).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/value.h"
#include "platform/xml/node.h"

namespace velmora::model::internal {

inline const char* booleanText(bool value) { return value ? "true" : "false"; }

bool readBoolean(const std::string& text);
std::int16_t readInteger(const std::string& text);
std::int32_t readLong(const std::string& text);
float readSingle(const std::string& text);
double readDouble(const std::string& text);

// The text of the first child element of that name.
std::string childText(const xml::Node& parent, std::string_view name);
// The same, or "" when the parent has no such child: a member the file may
// leave out (the comments, the title). A missing parent fails.
std::string optionalChildText(const xml::Node& parent, std::string_view name);
// Stores the text form of the value in the first child element of that name.
void setChildText(const xml::Node& parent, std::string_view name, const core::Value& value);
// The same, storing "" for a null value.
void setChildTextOrEmpty(const xml::Node& parent, std::string_view name, const core::Value& value);
// The first child element of that name; when the parent has none, a new
// empty one, placed by `order` (child names in their file order, `name`
// among them): before the first child that the order puts after `name`,
// at the end when there is none. Children the order does not name are
// passed over.
xml::Node childElementInOrder(const xml::Node& parent, std::string_view name, std::span<const std::string_view> order);
// Stores the text form of the value in that child, created in its place when
// missing; a null value fails before anything is made.
void setChildTextInOrder(const xml::Node& parent, std::string_view name, const core::Value& value,
                         std::span<const std::string_view> order);
// The let of a member optionalChildText reads: a missing child is created at
// the end of the parent (the parts' children are in any order).
void setOptionalChildText(const xml::Node& parent, std::string_view name, const core::Value& value);
void setChildBoolean(const xml::Node& parent, std::string_view name, bool value);
bool childBoolean(const xml::Node& parent, std::string_view name);

// The child at a 0-based position (in document order) of the first child
// element of that name; a null node, naming what was looked for, when the
// position is outside its children.
xml::Node indexedChild(const xml::Node& parent, std::string_view name, std::int16_t index);

// The place of a node among the child elements of its parent: 1 for the
// first (a row of a table, an element node under Element).
int placeAmongSiblings(const xml::Node& node);

// Every child node must be an element: a comment or text in a list fails
// with a type mismatch that names the list.
void requireOnlyElementChildren(const xml::Node& list);

}  // namespace velmora::model::internal
