#pragma once

// What every exported function needs at its C boundary: reading its
// arguments, handing out texts and keeping exceptions inside the library.

#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "engine/internal/card_line.h"
#include "engine/internal/engine_state.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {

// A text argument: pointer and length; a null pointer or a negative length
// is an empty text.
inline std::string_view textArgument(const char* characters, std::int32_t length) {
  if (characters == nullptr || length <= 0) return {};
  return {characters, static_cast<std::size_t>(length)};
}

// A numeric argument read through its pointer; a null pointer reads as 0.
template <typename Number>
Number numberArgument(const Number* value) {
  return value == nullptr ? Number{} : *value;
}

// Stores the text as a new component string into *target: each 8-bit
// character one UTF-16 unit of the same value. False when the string cannot
// be allocated (or target is null); *target is then untouched.
bool storeComponentString(std::string_view text, char16_t** target);

// The status of a failure whose cause the engine can name: the detail is
// kept for FAILUREDETAIL.
inline std::int32_t failWithDetail(EngineError error, std::string detail) {
  engineState().failureDetail = std::move(detail);
  return engineStatus(error);
}

// The detail of a failure whose cause is a table or storm file that could
// not be read: "the file <path> cannot be read: <reason>".
inline std::string unreadableFileDetail(const EngineState::UnreadableFile& file) {
  return "the file " + file.path + " cannot be read: " + file.reason;
}

// Runs an export's body so that no exception leaves the library: memory
// exhaustion gives outOfMemoryStatus, a card field that cannot hold its
// value and anything else the general error. The failure detail of the
// previous export is cleared first; a failure without a detail of its own
// after a table or storm file could not be read names that file and why.
// A body that throws may have left its cards unwritten, and some exports
// report memory exhaustion as success (outOfMemoryStatus 0): the open deck
// is marked incomplete either way, so that ZZ refuses it rather than HEC-1
// reading a deck without a station as another network.
template <typename Body>
std::int32_t guardedExport(std::int32_t outOfMemoryStatus, Body&& body) noexcept {
  EngineState& state = engineState();
  try {
    state.failureDetail.clear();
    state.unreadableFile.reset();
    const std::int32_t status = body();
    if (status != kEngineOk && state.failureDetail.empty() && state.unreadableFile) {
      state.failureDetail = unreadableFileDetail(*state.unreadableFile);
    }
    return status;
  } catch (const std::bad_alloc&) {
    state.deck.markIncomplete();
    return outOfMemoryStatus;
  } catch (const CardFieldOverflow& overflow) {
    state.deck.markIncomplete();
    try {
      return failWithDetail(EngineError::General, overflow.what());
    } catch (...) {
      return engineStatus(EngineError::General);
    }
  } catch (...) {
    state.deck.markIncomplete();
    return engineStatus(EngineError::General);
  }
}

}  // namespace velmora::engine
