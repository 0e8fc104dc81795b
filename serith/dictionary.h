#pragma once

// Dictionary: a keyed map of texts that keeps its entries in the order they
// were added and compares keys exactly (letter case counts), as the
// descriptive keyword tables of the library hand them out.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::serith {

class Dictionary {
 public:
  // Adds an entry; a key already present keeps its first value.
  void Add(std::string key, std::string item) {
    if (!Exists(key)) entries_.emplace_back(std::move(key), std::move(item));
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  bool Exists(std::string_view key) const {
    for (const auto& entry : entries_) {
      if (entry.first == key) return true;
    }
    return false;
  }
  // The item under a key; "" when the key is not there.
  std::string Item(std::string_view key) const {
    for (const auto& entry : entries_) {
      if (entry.first == key) return entry.second;
    }
    return {};
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace velmora::serith
