#pragma once

// A text of the project (an ID, a stored value) as the executor's messages
// show it: in double quotes, with a byte that cannot be shown written as
// \x and its two hexadecimal digits ("WS\x01").

#include <string>
#include <string_view>

namespace velmora::exec {

std::string shownText(std::string_view text);

}  // namespace velmora::exec
