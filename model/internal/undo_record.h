#pragma once

// How the model's objects take back their own state (collections, keys,
// kept tables) with the document when a write that changed them is rolled
// back (model/write_all_or_nothing.h). The tree's changes the document
// records itself; an object records beside them how to undo a change of
// what it keeps, right after making it, and the rollback runs the steps
// newest first among the tree's. Outside a rolled-back write nothing is
// kept.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/keyed_collection.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::model::internal {

// `undo` runs on the object, if it still lives, when the write open on the
// document of `node` rolls back.
template <class Object>
void recordUndo(const xml::Node& node, std::weak_ptr<Object> object,
                std::type_identity_t<std::function<void(Object&)>> undo) {
  xml::Document document = node.ownerDocument();
  if (!document.recordsChanges()) return;
  document.recordUndo([object = std::move(object), undo = std::move(undo)] {
    if (std::shared_ptr<Object> alive = object.lock()) undo(*alive);
  });
}

// Puts an item back at the 1-based position it was removed from.
template <class T>
void putBack(core::KeyedCollection<T>& collection, std::int32_t position, T item,
             typename core::KeyedCollection<T>::Key key) {
  if (position > collection.count()) {
    collection.add(std::move(item), std::move(key));
  } else {
    collection.insertBefore(position, std::move(item), std::move(key));
  }
}

}  // namespace velmora::model::internal
