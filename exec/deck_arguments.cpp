#include "exec/deck_arguments.h"

#include "platform/core/value.h"

namespace velmora::exec {

float realArgument(std::string_view text) { return core::Value(text).toSingle(); }

std::int32_t integerArgument(std::string_view text) { return core::Value(text).toLong(); }

double numberArgument(std::string_view text) { return core::Value(text).toDouble(); }

float NzNumber(std::string_view text) { return text.empty() ? 0.0f : realArgument(text); }

}  // namespace velmora::exec
