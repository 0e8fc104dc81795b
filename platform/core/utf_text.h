#pragma once

// Conversions between UTF-8 (every text inside the program) and UTF-16 (the
// component strings handed across library boundaries). Malformed input never
// fails: each malformed sequence becomes U+FFFD, the replacement character.

#include <string>
#include <string_view>

namespace velmora::core {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace velmora::core
