#pragma once

// What a component library exports so that the registry can create its
// classes by name. A library defines, once:
//
//   VELMORA_COMPONENT_EXPORT velmora::core::ComponentObject*
//   velmora_create_object(const char* className) {
//     if (std::string_view(className) == "VelmoraExec.Executor") return new Executor;
//     return nullptr;
//   }
//
// It returns a new object (the caller owns it and deletes it through its
// virtual destructor) or null for a class it does not have; it may throw
// ComponentError. The class name arrives as written in the caller's call,
// so a library compares it without regard to letter case where it can
// (componentClassNamesMatch below). The library stays loaded for the life
// of the process, so its objects and code never outlive it.

#include <string_view>

#include "platform/base/ascii_text.h"
#include "platform/core/component_object.h"

#define VELMORA_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))

VELMORA_COMPONENT_EXPORT velmora::core::ComponentObject* velmora_create_object(const char* className);

namespace velmora::core {

using CreateObjectFunction = ComponentObject* (*)(const char* className);

inline constexpr const char* kCreateObjectSymbol = "velmora_create_object";

// Class names compare without regard to ASCII letter case.
inline bool componentClassNamesMatch(std::string_view a, std::string_view b) { return base::equalsIgnoringCase(a, b); }

}  // namespace velmora::core
