#pragma once

// The base of every component object: objects that libraries create by
// class name (component_registry.h) and that a Value can hold. A caller
// reaches an object through its typed interface with dynamic_cast (or
// std::dynamic_pointer_cast); the interface classes live in small shared
// headers and derive from this class.
//
// Errors thrown out of a component's members are ComponentError.

namespace velmora::core {

class ComponentObject {
 public:
  virtual ~ComponentObject();

 protected:
  ComponentObject() = default;
  ComponentObject(const ComponentObject&) = default;
  ComponentObject& operator=(const ComponentObject&) = default;
};

}  // namespace velmora::core
