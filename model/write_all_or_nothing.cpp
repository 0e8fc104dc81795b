#include "model/write_all_or_nothing.h"

#include "model/basin_project.h"
#include "model/element.h"
#include "platform/xml/change_scope.h"

namespace velmora::model {

namespace {

void writeInScope(const xml::Node& anyNode, const std::function<void()>& write) {
  xml::ChangeScope scope(anyNode.ownerDocument());
  write();  // a failure leaves the scope open, and ending it rolls back
  scope.keep();
}

}  // namespace

void WriteAllOrNothing(const BasinProject& project, const std::function<void()>& write) {
  writeInScope(project.RootNode(), write);
}

void WriteAllOrNothing(const Element& element, const std::function<void()>& write) {
  writeInScope(element.ElementNode(), write);
}

}  // namespace velmora::model
