#pragma once

// The account name of the process's user (the real user id); "" when it
// cannot be had.

#include <string>

namespace velmora::core {

std::string accountName();

}  // namespace velmora::core
