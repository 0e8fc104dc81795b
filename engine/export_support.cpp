#include "engine/internal/export_support.h"

#include <string>

#include "platform/core/component_string.h"

namespace velmora::engine {

bool storeComponentString(std::string_view text, char16_t** target) {
  if (target == nullptr) return false;
  std::u16string units;
  units.reserve(text.size());
  for (char c : text) units.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  char16_t* string = VelStringAlloc(units.data(), static_cast<std::uint32_t>(units.size()));
  if (string == nullptr) return false;
  *target = string;
  return true;
}

}  // namespace velmora::engine
