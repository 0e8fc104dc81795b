#pragma once

// Component strings: the texts that libraries hand out across their C
// boundary (the engine's message and card texts, for example). A component
// string is addressed by a pointer to its first UTF-16 unit; the 32-bit byte
// length of the text stands just before that unit and a NUL unit just after
// the text. The library that allocates one hands ownership to the caller,
// who frees it with VelStringFree. Texts may hold NUL units: the length, not
// the terminator, tells where a text ends.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" {

// A new component string of `length` UTF-16 units copied from `text`, or of
// `length` NUL units when `text` is null. Returns null when memory runs out
// or the length does not fit the 32-bit byte count.
char16_t* VelStringAlloc(const char16_t* text, std::uint32_t length);

// Frees a component string; null is allowed and does nothing.
void VelStringFree(char16_t* string);

// The text's length in bytes (twice its units); 0 for null.
std::uint32_t VelStringByteLength(const char16_t* string);

// The text's length in UTF-16 units; 0 for null.
std::uint32_t VelStringLength(const char16_t* string);

}  // extern "C"

namespace velmora::core {

struct ComponentStringDeleter {
  void operator()(char16_t* string) const noexcept { VelStringFree(string); }
};

// Owns a component string received from a library.
using ComponentStringOwner = std::unique_ptr<char16_t, ComponentStringDeleter>;

// A new component string holding the UTF-8 text converted to UTF-16; the
// caller (or whoever it hands the pointer to) frees it. Throws std::bad_alloc
// when memory runs out.
char16_t* makeComponentString(std::string_view utf8);

// The text of a component string as UTF-8; "" for null. Does not free it.
std::string componentStringToUtf8(const char16_t* string);

}  // namespace velmora::core
