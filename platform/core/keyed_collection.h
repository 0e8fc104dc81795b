#pragma once

// KeyedCollection: the ordered collection of the model. Items are numbered
// from 1 in order; each may carry a text key, unique within the collection
// and compared without regard to ASCII letter case ("ws001" finds "WS001").
// Items are held by value; hold std::shared_ptr<T> for shared objects.
//
// Errors (ComponentError with plain numbers):
//   a key already in the collection     457 (nothing is added)
//   a key that is not in the collection   5 "Invalid procedure call or argument"
//   a position outside 1..count()         9 "Subscript out of range"
//   a Value index that is no text and no number  13 (null: 94)
//
// References returned by item() stay valid until the collection changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"
#include "platform/core/value.h"

namespace velmora::core {

// The key as the collection compares it: ASCII letters lower-cased.
inline std::string foldKey(std::string_view key) { return base::lowerAscii(key); }

template <class T>
class KeyedCollection {
 public:
  using Key = std::optional<std::string>;

  std::int32_t count() const { return static_cast<std::int32_t>(items_.size()); }
  bool empty() const { return items_.empty(); }

  // Appends at the end.
  void add(T item, Key key = std::nullopt) { insertAt(items_.size(), std::move(item), std::move(key)); }

  // Inserts before or after the item at a position (1..count()).
  void insertBefore(std::int32_t position, T item, Key key = std::nullopt) {
    insertAt(indexOf(position), std::move(item), std::move(key));
  }
  void insertAfter(std::int32_t position, T item, Key key = std::nullopt) {
    insertAt(indexOf(position) + 1, std::move(item), std::move(key));
  }

  T& item(std::int32_t position) { return items_[indexOf(position)]; }
  const T& item(std::int32_t position) const { return items_[indexOf(position)]; }
  T& item(std::string_view key) { return items_[indexOfKey(key)]; }
  const T& item(std::string_view key) const { return items_[indexOfKey(key)]; }
  T& item(const char* key) { return item(std::string_view(key)); }
  const T& item(const char* key) const { return item(std::string_view(key)); }
  T& item(const std::string& key) { return item(std::string_view(key)); }
  const T& item(const std::string& key) const { return item(std::string_view(key)); }
  // A text is a key, a number (or boolean) a position, rounded half to even.
  T& item(const Value& indexOrKey) { return items_[indexOfValue(indexOrKey)]; }
  const T& item(const Value& indexOrKey) const { return items_[indexOfValue(indexOrKey)]; }

  // The item under a key, or null when the key is not in the collection.
  T* find(std::string_view key) {
    const auto it = index_.find(foldKey(key));
    return it == index_.end() ? nullptr : &items_[it->second];
  }
  const T* find(std::string_view key) const { return const_cast<KeyedCollection*>(this)->find(key); }
  bool contains(std::string_view key) const { return index_.count(foldKey(key)) != 0; }
  // The 1-based position of a key; 0 when it is not in the collection.
  std::int32_t positionOf(std::string_view key) const {
    const auto it = index_.find(foldKey(key));
    return it == index_.end() ? 0 : static_cast<std::int32_t>(it->second) + 1;
  }
  // The key of the item at a position, as it was given.
  const Key& keyAt(std::int32_t position) const { return keys_[indexOf(position)]; }

  void remove(std::int32_t position) { removeAt(indexOf(position)); }
  void remove(std::string_view key) { removeAt(indexOfKey(key)); }
  void remove(const char* key) { remove(std::string_view(key)); }
  void remove(const std::string& key) { remove(std::string_view(key)); }
  void remove(const Value& indexOrKey) { removeAt(indexOfValue(indexOrKey)); }

  void clear() {
    items_.clear();
    keys_.clear();
    index_.clear();
  }

  // Iteration in order.
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::size_t indexOf(std::int32_t position) const {
    if (position < 1 || position > count()) raiseRuntimeError(RuntimeError::SubscriptOutOfRange);
    return static_cast<std::size_t>(position - 1);
  }
  std::size_t indexOfKey(std::string_view key) const {
    const auto it = index_.find(foldKey(key));
    if (it == index_.end()) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
    return it->second;
  }
  std::size_t indexOfValue(const Value& indexOrKey) const {
    if (indexOrKey.isText()) return indexOfKey(indexOrKey.toText());
    if (indexOrKey.isNull()) raiseRuntimeError(RuntimeError::InvalidUseOfNull);
    if (indexOrKey.isNumber() || indexOrKey.type() == Value::Type::Boolean) return indexOf(indexOrKey.toLong());
    raiseRuntimeError(RuntimeError::TypeMismatch);
  }

  void insertAt(std::size_t at, T item, Key key) {
    std::string folded;
    if (key) {
      folded = foldKey(*key);
      if (index_.count(folded) != 0) raiseRuntimeError(RuntimeError::DuplicateKey);
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::move(key));
    if (at + 1 < items_.size()) reindexFrom(at + 1);
    if (keys_[at]) index_[folded] = at;
  }

  void removeAt(std::size_t at) {
    if (keys_[at]) index_.erase(foldKey(*keys_[at]));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
    reindexFrom(at);
  }

  void reindexFrom(std::size_t from) {
    for (std::size_t i = from; i < keys_.size(); ++i) {
      if (keys_[i]) index_[foldKey(*keys_[i])] = i;
    }
  }

  std::vector<T> items_;
  std::vector<Key> keys_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace velmora::core
