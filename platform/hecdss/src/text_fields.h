// Decoding and encoding of the library's fixed-width text arguments.
// Input texts are byte views of exactly the given length (never NUL-ended);
// output texts are written as exactly that many bytes, blank-padded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::hecdss {

// A caller's text argument; a negative length counts as 0.
std::string_view argumentText(const char* text, int32_t length);

// True when a text argument cannot be read: a null pointer with a positive length.
bool unreadable(const char* text, int32_t length);

// Writes value left-aligned into the field, padded with blanks and cut at
// the field's length. A null field or a length of 0 or less writes nothing.
void writeField(char* field, int32_t length, std::string_view value);

}  // namespace velmora::hecdss
