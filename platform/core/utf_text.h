#pragma once

// Conversions between UTF-8 (every text inside the program) and UTF-16 (the
// component strings handed across library boundaries). Malformed input never
// fails: each malformed sequence becomes U+FFFD, the replacement character.

#include <string>
#include <string_view>

namespace velmora::core {

// The UTF-8 sequence that begins at text[position]: its code point and the
// bytes it takes. `length` is 0 where no well-formed sequence begins (a
// stray continuation byte, an overlong form, a surrogate, a value above
// U+10FFFF, a sequence cut short).
struct Utf8Sequence {
  char32_t codePoint = 0;
  std::size_t length = 0;
};
Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t position);

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace velmora::core
