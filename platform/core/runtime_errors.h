#pragma once

// Run-time errors with their plain numbers (no interface error base), as the
// value conversions, collections and checked arithmetic raise them. None of
// these numbers lies in 8192-8448, the band the executor reserves for engine
// failures, so a receiver never mistakes one for an engine status.

#include <cstdint>
#include <string>

#include "platform/core/component_error.h"

namespace velmora::core {

enum class RuntimeError : std::int32_t {
  InvalidProcedureCall = 5,  // "Invalid procedure call or argument"
  Overflow = 6,              // "Overflow"
  SubscriptOutOfRange = 9,   // "Subscript out of range"
  DivisionByZero = 11,       // "Division by zero"
  TypeMismatch = 13,         // "Type mismatch"
  FileNotFound = 53,         // "File not found"
  InputPastEndOfFile = 62,   // "Input past end of file"
  PathFileAccessError = 75,  // "Path/File access error"
  ObjectNotSet = 91,         // "Object variable or With block variable not set"
  InvalidUseOfNull = 94,     // "Invalid use of Null"
  ObjectRequired = 424,      // "Object required"
  DuplicateKey = 457,        // "This key is already associated with an element of this collection"
};

// The standard description of a run-time error.
const char* runtimeErrorDescription(RuntimeError error);

// A ComponentError with the plain number and the standard description.
ComponentError runtimeError(RuntimeError error, std::string source = {});

[[noreturn]] void raiseRuntimeError(RuntimeError error, std::string source = {});

}  // namespace velmora::core
