#pragma once

// The common ground of the kind parts (Subshed, Routing, Detention,
// Diversion, Retrieval): each is a thin view over one child of its element's
// node, named for the kind, and knows its element.
//
// A kind part is made and bound by its Element; it is bound again, to the
// same node, whenever the element's ID changes. When the element node lacks
// the child, the part is bound to nothing and every member fails with a
// "no such node" error naming the missing child. Parent() raises once the
// element has been released.

#include <memory>
#include <utility>

#include "platform/xml/node.h"

namespace velmora::model {

class Element;

class KindPart {
 public:
  KindPart(const KindPart&) = delete;
  KindPart& operator=(const KindPart&) = delete;

  std::shared_ptr<Element> Parent() const;

  // The bound node, for the model's own classes, and for reading stored
  // texts as they are.
  const xml::Node& PartNode() const { return node_; }

 protected:
  KindPart(std::weak_ptr<Element> parent, const char* partName) : parent_(std::move(parent)), partName_(partName) {}
  ~KindPart() = default;

  // Binds to the child of the element node that this kind is named after.
  void BindTo(const xml::Node& elementNode) { node_ = elementNode.childElement(partName_); }

  xml::Node node_;

 private:
  std::weak_ptr<Element> parent_;
  const char* partName_;
};

}  // namespace velmora::model
