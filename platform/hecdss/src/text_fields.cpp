#include "platform/hecdss/src/text_fields.h"

#include <algorithm>
#include <cstring>

namespace velmora::hecdss {

std::string_view argumentText(const char* text, int32_t length) {
  if (text == nullptr || length <= 0) return {};
  return std::string_view(text, static_cast<size_t>(length));
}

bool unreadable(const char* text, int32_t length) { return text == nullptr && length > 0; }

void writeField(char* field, int32_t length, std::string_view value) {
  if (field == nullptr || length <= 0) return;
  const size_t width = static_cast<size_t>(length);
  const size_t used = std::min(width, value.size());
  std::memcpy(field, value.data(), used);
  std::memset(field + used, ' ', width - used);
}

}  // namespace velmora::hecdss
