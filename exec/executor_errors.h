#pragma once

// The executor's error codes and sources, and the failures that carry an
// engine status.
//
// An executor code c is raised as the component error number
// 0x80040000 + c; callers recover c with ComponentError::code(). Inside a
// run, failures travel as ComponentError (or EngineStatusError) and Execute
// turns each into the error that leaves it (mapRunError, executor.cpp).

#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/component_error.h"

namespace velmora::exec {

enum tqErrorCodes : std::int32_t {
  tqErrBadLayout = 7168,
  tqErrUnknownComponent = 7169,
  tqErrIncompleteSpec = 7170,
  tqErrProblemRunningHec1 = 7171,
  tqErrFailedDLLcall = 7172,
  tqErrPostProcess = 7173,
  tqErrUndefHydrograph = 7174,
  tqErrInvalidOption = 7175,
  // 8192 + the index of an entry of the engine's error table (0 to 21).
  tqErrExecGeneral = 8192,
  tqErrExecInfiniteLoop = 8213,
};

// Sources of the executor's errors.
inline constexpr const char* kExecutorSource = "Executor";
inline constexpr const char* kExecuteSource = "Executor.Execute";
inline constexpr const char* kOutputProcessorSource = "HEC Output processor";
inline constexpr const char* kExecuteHec1Source = "ExecuteHec1";
// The executor library's title: the source of the Nolte zone check and the
// title the HEC-1 run names.
inline constexpr const char* kLibraryTitle = "VelmoraExec";

// The band of numbers (after masking) that names entries of the engine's
// error table: 8192 + index.
inline constexpr std::int32_t kEngineBandFirst = 8192;
inline constexpr std::int32_t kEngineBandLast = 8448;

// A failure whose number is an engine status (0x80042000 + index): raised
// by the engine-call wrapper when an export returns a failure, and by the
// executor itself where it reports an engine condition (a computation
// order entry below 1). Only these become tqErrFailedDLLcall when they
// leave Execute; any other error keeps its number, even inside the band.
// The description names the engine function that failed; the detail says
// what the engine and the executor know of the cause (the element, the
// input, its value), "" when nothing more is known. Execute writes the
// detail after the engine's message text.
class EngineStatusError : public core::ComponentError {
 public:
  EngineStatusError(std::int32_t status, std::string description, std::string detail = {})
      : core::ComponentError(status, kExecutorSource, std::move(description)), detail_(std::move(detail)) {}
  EngineStatusError(std::int32_t status, std::string source, std::string description, std::string detail)
      : core::ComponentError(status, std::move(source), std::move(description)), detail_(std::move(detail)) {}

  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

// A message followed by a sentence that says more: "text. Sentence", or
// "text Sentence" after a text that ends its own sentence ("!", "."); the
// text alone when the sentence is empty.
std::string withDetail(const std::string& text, const std::string& sentence);

// Raises 0x80040000 + code with the description and source.
[[noreturn]] void raiseExecutorError(std::int32_t code, const std::string& description,
                                     const std::string& source = kExecutorSource);

// Raises the same error (number, source, help and, for an engine status,
// its kind) with another description.
[[noreturn]] void raiseWithDescription(const core::ComponentError& error, std::string description);

// The failure in flight as a ComponentError: a ComponentError as it is; a
// file-system error as the run-time's file error (53 file not found, 70
// permission denied, 76 path not found, 75 any other access failure); an
// out-of-memory as 7 "Out of memory"; anything else as 5 with its message.
// The copy is a plain ComponentError: to pass an engine status on with its
// kind, rethrow it or use raiseWithDescription. Call only inside a catch
// block.
core::ComponentError currentErrorAsComponentError();

// Raises the failure in flight as currentErrorAsComponentError() does, with
// the description "prefix + description" (Nolte steps, exports).
[[noreturn]] void raiseCurrentErrorPrefixed(const std::string& prefix);

// Raises the failure in flight (call inside a catch block) naming the
// element whose cards or lag were being written ("Subbasin WS001"): an
// engine status whose detail does not begin with the element's text yet
// gets it in front; any other error whose description does not name the
// element yet gets it at the end.
[[noreturn]] void raiseNamingElement(const std::string& elementText, const std::string& elementId);

}  // namespace velmora::exec
