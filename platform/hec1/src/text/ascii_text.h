#pragma once
// Text helpers of the listing (trimming and letter case are in
// platform/base/ascii_text.h).

#include <string>
#include <string_view>

namespace velmora::hec1 {

// Every character outside printable ASCII shown as "?", for the listing.
std::string printable(std::string_view text);
// At least `width` columns: blanks added on the right.
std::string padRight(std::string_view text, std::size_t width);

}  // namespace velmora::hec1
