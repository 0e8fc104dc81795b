#include "model/internal/node_values.h"

#include "platform/core/component_error.h"
#include "platform/core/runtime_errors.h"

namespace velmora::model::internal {

bool readBoolean(const std::string& text) { return core::Value(text).toBoolean(); }
std::int16_t readInteger(const std::string& text) { return core::Value(text).toInteger(); }
std::int32_t readLong(const std::string& text) { return core::Value(text).toLong(); }
float readSingle(const std::string& text) { return core::Value(text).toSingle(); }
double readDouble(const std::string& text) { return core::Value(text).toDouble(); }

std::string childText(const xml::Node& parent, std::string_view name) { return parent.childElement(name).text(); }

void setChildText(const xml::Node& parent, std::string_view name, const core::Value& value) {
  std::string text = value.toText();
  parent.childElement(name).setText(text);
}

void setChildTextOrEmpty(const xml::Node& parent, std::string_view name, const core::Value& value) {
  std::string text = value.isNull() ? std::string() : value.toText();
  parent.childElement(name).setText(text);
}

void setChildBoolean(const xml::Node& parent, std::string_view name, bool value) {
  parent.childElement(name).setText(booleanText(value));
}

bool childBoolean(const xml::Node& parent, std::string_view name) { return readBoolean(childText(parent, name)); }

xml::Node indexedChild(const xml::Node& parent, std::string_view name, std::int16_t index) {
  xml::Node group = parent.childElement(name);
  if (index < 0) {
    group.name();  // a missing group is reported as such
    return xml::Node::notFound("child " + std::to_string(index) + " of " + group.path());
  }
  return group.childAt(static_cast<std::size_t>(index));
}

void requireOnlyElementChildren(const xml::Node& list) {
  for (const xml::Node& child : list.childNodes()) {
    if (!child.isElement()) {
      throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::TypeMismatch), "TesselProj",
                                 "Type mismatch: " + list.path() + " may hold only elements, but holds a " +
                                     (child.kind() == xml::NodeKind::Comment ? "comment" : "text"));
    }
  }
}

}  // namespace velmora::model::internal
