#pragma once

// Test helper, header-only: a project file's text with the time of its last
// change left out. Every save writes the time of that save into the comment,
// so two saves a second apart differ there and nowhere else.

#include <regex>
#include <string>

namespace velmora::model::testing {

inline std::string withoutChangeTime(const std::string& text) {
  static const std::regex changeTime("<!--Last change: [^>]*-->");
  return std::regex_replace(text, changeTime, "<!--Last change-->");
}

}  // namespace velmora::model::testing
