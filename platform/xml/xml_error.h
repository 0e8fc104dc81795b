#pragma once

// Errors of the XML document layer. Every failure is raised as a
// core::ComponentError with the source "XML document" and one of these
// numbers, so that the model can pass it on to its callers unchanged.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/component_error.h"
#include "platform/core/runtime_errors.h"
#include "platform/xml/node.h"

namespace velmora::xml {

inline constexpr const char* kErrorSource = "XML document";

// An operation on a node that was not found, or on a node of a document
// that its owner has replaced (the run-time's object error).
inline constexpr std::int32_t kNoSuchNodeError = static_cast<std::int32_t>(core::RuntimeError::ObjectNotSet);
// An operation that the node cannot do: a malformed XPath expression, an
// attribute of a non-element, a node inserted into its own subtree.
inline constexpr std::int32_t kInvalidOperationError =
    static_cast<std::int32_t>(core::RuntimeError::InvalidProcedureCall);
// File errors of the run-time: not found, permission denied, path not
// found, and any other access failure.
inline constexpr std::int32_t kFileNotFoundError = 53;
inline constexpr std::int32_t kPermissionDeniedError = 70;
inline constexpr std::int32_t kFileAccessError = 75;
inline constexpr std::int32_t kPathNotFoundError = 76;
// A file or text that is not well-formed XML.
inline constexpr std::int32_t kParseError = core::interfaceError(0x300);

[[noreturn]] void raiseXmlError(std::int32_t number, const std::string& description);

// The "no such node" error of an operation on a child element that was
// looked for by name (Node::childElement) and not found. Besides its
// description it names the node the child was looked for under and the
// name, so that a caller can say in its own terms what the file lacks.
class MissingChildError : public core::ComponentError {
 public:
  MissingChildError(const std::string& description, Node parent, std::string childName)
      : core::ComponentError(kNoSuchNodeError, kErrorSource, description),
        parent_(std::move(parent)),
        childName_(std::move(childName)) {}

  const Node& parent() const noexcept { return parent_; }
  const std::string& childName() const noexcept { return childName_; }

 private:
  Node parent_;
  std::string childName_;
};

}  // namespace velmora::xml
