#include "model/internal/node_values.h"

#include <algorithm>

#include "platform/core/component_error.h"
#include "platform/core/runtime_errors.h"
#include "platform/xml/document.h"

namespace velmora::model::internal {

bool readBoolean(const std::string& text) { return core::Value(text).toBoolean(); }
std::int16_t readInteger(const std::string& text) { return core::Value(text).toInteger(); }
std::int32_t readLong(const std::string& text) { return core::Value(text).toLong(); }
float readSingle(const std::string& text) { return core::Value(text).toSingle(); }
double readDouble(const std::string& text) { return core::Value(text).toDouble(); }

std::string childText(const xml::Node& parent, std::string_view name) { return parent.childElement(name).text(); }

std::string optionalChildText(const xml::Node& parent, std::string_view name) {
  parent.name();  // a missing parent fails as every member does
  const xml::Node child = parent.childElement(name);
  return child.isNull() ? std::string() : child.text();
}

void setChildText(const xml::Node& parent, std::string_view name, const core::Value& value) {
  std::string text = value.toText();
  parent.childElement(name).setText(text);
}

void setChildTextOrEmpty(const xml::Node& parent, std::string_view name, const core::Value& value) {
  std::string text = value.isNull() ? std::string() : value.toText();
  parent.childElement(name).setText(text);
}

xml::Node childElementInOrder(const xml::Node& parent, std::string_view name, std::span<const std::string_view> order) {
  xml::Node child = parent.childElement(name);
  if (!child.isNull()) return child;
  const auto place = std::find(order.begin(), order.end(), name);
  const auto later = [&](const xml::Node& sibling) {
    return std::find(std::next(place), order.end(), sibling.name()) != order.end();
  };
  xml::Node created = parent.ownerDocument().createElement(name);
  for (const xml::Node& sibling : parent.childElements()) {
    if (place != order.end() && later(sibling)) return parent.insertBefore(created, sibling);
  }
  return parent.appendChild(created);
}

void setChildTextInOrder(const xml::Node& parent, std::string_view name, const core::Value& value,
                         std::span<const std::string_view> order) {
  const std::string text = value.toText();
  childElementInOrder(parent, name, order).setText(text);
}

void setOptionalChildText(const xml::Node& parent, std::string_view name, const core::Value& value) {
  parent.name();
  setChildTextInOrder(parent, name, value, {});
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

int placeAmongSiblings(const xml::Node& node) {
  int place = 0;
  for (const xml::Node& sibling : node.parent().childElements()) {
    ++place;
    if (sibling == node) return place;
  }
  return place;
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
