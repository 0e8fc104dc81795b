// The engine frame's exports: the table folder, the error table's texts and
// the storm F part.

#include <array>
#include <string_view>

#include "engine/internal/deck_text.h"
#include "engine/internal/engine_state.h"
#include "engine/internal/export_support.h"
#include "engine/internal/shared_operations.h"
#include "engine/velmora_engine.h"
#include "platform/base/ascii_text.h"

namespace velmora::engine {
namespace {

// The texts are fixed: the executor shows them in its error descriptions,
// spelling included.
constexpr std::array<std::string_view, kEngineErrorCount> kErrorTexts = {
    "General VelmoraEngine error",
    "Invalid Nolte hydrologic zone number",
    "Map file not found for specified Nolte zone",
    "Specified Nolte basin area is inconsistent",
    "Specified percent-impervious value not valid",
    "Memory allocation failed",
    "Specified historical precip file not available",
    "HEC-1 input file creation failed",
    "Invalid detention basin function type code",
    "Specified table file not found",
    "Invalid recurrence interval in lag computation",
    "Undefined error message (code 200b)!",
    "Invalid shape code for routing calculation",
    "Invalid type of detention basin curve",
    "Invalid detention initial condition type",
    "Areas/percentages don't total correctly",
    "Invalid retrieval source type",
    "HEC-1 output file not available",
    "Unable to create HEC-1 output XML file",
    "Too many inflows encountered",
    "Incorrect entry in node list",
    "Ininite loop in network suspected",
};

// FORMFPART builds its text in a field of this width.
constexpr int kFPartFieldWidth = 31;

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;
namespace base = velmora::base;

extern "C" {

std::int32_t SETPATH(const char* folder, std::int32_t folderLength) {
  return guardedExport(kEngineOk, [&] {
    engineState().tableFolder = std::string(base::trimmedEnd(textArgument(folder, folderLength)));
    return kEngineOk;
  });
}

std::int32_t ERRMSGTXT(const std::int32_t* code, char16_t** text) {
  return guardedExport(kEngineOutOfMemory, [&] {
    // The low 8 bits are the index, so a full status and the executor's
    // own number (status without the interface base) select the same entry.
    auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(numberArgument(code)) & 0xFFu);
    if (index >= kErrorTexts.size()) index = 0;
    return storeComponentString(kErrorTexts[index], text) ? kEngineOk : kEngineOutOfMemory;
  });
}

std::int32_t FAILUREDETAIL(char16_t** text) {
  // Not through guardedExport, which would clear the detail it is to read.
  try {
    return storeComponentString(engineState().failureDetail, text) ? kEngineOk : kEngineOutOfMemory;
  } catch (...) {
    return kEngineOutOfMemory;
  }
}

std::int32_t FORMFPART(const std::int32_t* recInterval, const std::int32_t* duration, char16_t** text) {
  const std::int32_t outOfMemory = engineStatus(EngineError::MemoryAllocationFailed);
  return guardedExport(outOfMemory, [&] {
    const std::int32_t interval = numberArgument(recInterval);
    const std::int32_t hours = numberArgument(duration);
    std::string fpart = FPARTTEXT(interval, hours, kFPartFieldWidth);
    if (fpart.find('*') != std::string::npos) {
      // The interval has three digits in the F part, the duration two.
      return failWithDetail(EngineError::InvalidRecurrenceInterval,
                            interval < 1 || interval > 999 ? recurrenceIntervalDetail(interval)
                                                           : "the storm duration " + std::to_string(hours) +
                                                                 " does not fit the two digits of the storm's F part");
    }
    return storeComponentString(base::trimmedEnd(fpart), text) ? kEngineOk : outOfMemory;
  });
}

}  // extern "C"
