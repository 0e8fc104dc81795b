#pragma once

// StoredValue: whether a member's stored text already reads as the value a
// page shows, so that a page written back with nothing changed leaves the
// project as it was. A page stores a member only when this answers false.
//
// Texts are in the file form ("." and no grouping, as NumberText::
// storedForm gives them). Two texts read as the same value when both are
// numbers of one value ("6" and "6.0", "0.30" and "0.3"), or when the text
// to store is no number and the two are the same text. An empty text is no
// number: it reads as the empty text only, so a "0" the user typed is
// stored over an empty one. A stored text that reads as no Boolean reads
// as neither flag.

#include <string>

namespace velmora::shared {

class StoredValue {
 public:
  // The stored text is a number of that value.
  static bool readsAsNumber(const std::string& stored, double value);
  // The stored text reads as the text to store.
  static bool readsAsText(const std::string& stored, const std::string& toStore);
  // The stored text reads as that Boolean: "true" or "false" in any case,
  // or a number (0 false, any other true).
  static bool readsAsFlag(const std::string& stored, bool flag);
};

}  // namespace velmora::shared
