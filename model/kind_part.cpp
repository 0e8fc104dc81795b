#include "model/kind_part.h"

#include "model/model_errors.h"

namespace velmora::model {

std::shared_ptr<Element> KindPart::Parent() const {
  std::shared_ptr<Element> parent = parent_.lock();
  if (!parent) raiseOwnerReleased("Element");
  return parent;
}

}  // namespace velmora::model
