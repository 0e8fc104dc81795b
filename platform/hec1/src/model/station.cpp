#include "platform/hec1/src/model/station.h"

#include "platform/base/ascii_text.h"

namespace velmora::hec1 {

std::string hydrographKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c != ' ') key += c;
  }
  return base::upperAscii(key);
}

}  // namespace velmora::hec1
