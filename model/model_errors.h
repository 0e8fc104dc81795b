#pragma once

// Errors that the project model raises itself. Every other failure reaches
// the caller unchanged from the XML layer (no such node, file errors), the
// keyed collection (457 duplicate key, 5 missing key, 9 position) or a
// value conversion (13 type mismatch, 6 overflow, 94 invalid use of null).

#include <cstdint>
#include <string>

#include "platform/core/component_error.h"

namespace velmora::model {

inline constexpr const char* kErrorSource = "TesselProj";

// BasinProject.ModelOrder, which is retired.
inline constexpr std::int32_t kModelOrderRetiredError = -1;
// Elements.Remove on an empty collection ("Key <key> not in collection").
inline constexpr std::int32_t kKeyNotInCollectionError = 9;
// A Downstream_ID chain that leads back to itself.
inline constexpr std::int32_t kNetworkCycleError = core::interfaceError(0x0501);

// An owner (Projects, BasinProject, Elements, Element) that the caller has
// already released; the object still works on its own node.
[[noreturn]] void raiseOwnerReleased(const char* owner);

}  // namespace velmora::model
