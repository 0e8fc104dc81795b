#pragma once

// The snapshot behind Projects.Changed: every text node and every attribute
// (name and value) of an element and its subtree, in document order, each
// with its length so that no two different contents give the same text.
// Element names and empty elements add nothing, so reordering nodes without
// text or attributes is not a change.

#include <string>

#include "platform/xml/node.h"

namespace velmora::model::internal {

std::string contentSnapshot(const xml::Node& root);

}  // namespace velmora::model::internal
