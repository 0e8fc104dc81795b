#include "platform/core/runtime_errors.h"

#include <utility>

namespace velmora::core {

const char* runtimeErrorDescription(RuntimeError error) {
  switch (error) {
    case RuntimeError::InvalidProcedureCall: return "Invalid procedure call or argument";
    case RuntimeError::Overflow: return "Overflow";
    case RuntimeError::SubscriptOutOfRange: return "Subscript out of range";
    case RuntimeError::DivisionByZero: return "Division by zero";
    case RuntimeError::TypeMismatch: return "Type mismatch";
    case RuntimeError::FileNotFound: return "File not found";
    case RuntimeError::InputPastEndOfFile: return "Input past end of file";
    case RuntimeError::PathFileAccessError: return "Path/File access error";
    case RuntimeError::ObjectNotSet: return "Object variable or With block variable not set";
    case RuntimeError::InvalidUseOfNull: return "Invalid use of Null";
    case RuntimeError::ObjectRequired: return "Object required";
    case RuntimeError::DuplicateKey: return "This key is already associated with an element of this collection";
  }
  return "Application-defined or object-defined error";
}

ComponentError runtimeError(RuntimeError error, std::string source) {
  return ComponentError(static_cast<std::int32_t>(error), std::move(source), runtimeErrorDescription(error));
}

void raiseRuntimeError(RuntimeError error, std::string source) { throw runtimeError(error, std::move(source)); }

}  // namespace velmora::core
