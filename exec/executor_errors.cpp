#include "exec/executor_errors.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>

#include "platform/base/ascii_text.h"
#include "platform/core/runtime_errors.h"

namespace velmora::exec {
namespace {

// The run-time's file errors.
constexpr std::int32_t kFileNotFound = 53;
constexpr std::int32_t kPermissionDenied = 70;
constexpr std::int32_t kPathFileAccessError = 75;
constexpr std::int32_t kPathNotFound = 76;
constexpr std::int32_t kOutOfMemory = 7;

std::int32_t fileErrorNumber(const std::error_code& code) {
  if (code == std::errc::no_such_file_or_directory) return kFileNotFound;
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
      code == std::errc::read_only_file_system) {
    return kPermissionDenied;
  }
  if (code == std::errc::not_a_directory) return kPathNotFound;
  return kPathFileAccessError;
}

// libstdc++ begins every file-system message with this; the rest names the
// operation, the reason and the path.
std::string withoutLibraryPrefix(std::string_view message) {
  constexpr std::string_view prefix = "filesystem error: ";
  if (message.substr(0, prefix.size()) == prefix) message.remove_prefix(prefix.size());
  return std::string(message);
}

}  // namespace

void raiseExecutorError(std::int32_t code, const std::string& description, const std::string& source) {
  throw core::ComponentError(core::interfaceError(code), source, description);
}

std::string withDetail(const std::string& text, const std::string& sentence) {
  if (sentence.empty()) return text;
  std::string capitalized = sentence;
  capitalized[0] = base::upperAscii(capitalized[0]);
  const bool ended = !text.empty() && (text.back() == '.' || text.back() == '!' || text.back() == '?');
  return text + (ended ? " " : ". ") + capitalized;
}

void raiseWithDescription(const core::ComponentError& error, std::string description) {
  if (const auto* engineError = dynamic_cast<const EngineStatusError*>(&error)) {
    throw EngineStatusError(error.number(), error.source(), std::move(description), engineError->detail());
  }
  throw core::ComponentError(error.number(), error.source(), std::move(description), error.helpFile(),
                             error.helpContext());
}

core::ComponentError currentErrorAsComponentError() {
  try {
    throw;
  } catch (const core::ComponentError& error) {
    return error;
  } catch (const std::filesystem::filesystem_error& error) {
    return core::ComponentError(fileErrorNumber(error.code()), kExecutorSource, withoutLibraryPrefix(error.what()));
  } catch (const std::bad_alloc&) {
    return core::ComponentError(kOutOfMemory, kExecutorSource, "Out of memory");
  } catch (const std::exception& error) {
    return core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::InvalidProcedureCall), kExecutorSource,
                                error.what());
  } catch (...) {
    return core::runtimeError(core::RuntimeError::InvalidProcedureCall, kExecutorSource);
  }
}

void raiseCurrentErrorPrefixed(const std::string& prefix) {
  try {
    throw;
  } catch (const EngineStatusError& error) {
    raiseWithDescription(error, prefix + error.description());
  } catch (...) {
    const core::ComponentError error = currentErrorAsComponentError();
    raiseWithDescription(error, prefix + error.description());
  }
}

void raiseNamingElement(const std::string& elementText, const std::string& elementId) {
  try {
    throw;
  } catch (const EngineStatusError& error) {
    // Named already where the element's cards were written ("Subbasin
    // WS001 (its lag ...) with the ... storm: ...").
    const std::string& named = error.detail();
    if (named == elementText || named.rfind(elementText + " ", 0) == 0 || named.rfind(elementText + ":", 0) == 0) {
      throw;
    }
    const std::string detail = error.detail().empty() ? elementText : elementText + ": " + error.detail();
    throw EngineStatusError(error.number(), error.source(), error.description(), detail);
  } catch (...) {
    const core::ComponentError error = currentErrorAsComponentError();
    if (!elementId.empty() && error.description().find(elementId) != std::string::npos) throw error;
    throw core::ComponentError(error.number(), error.source(), withDetail(error.description(), elementText),
                               error.helpFile(), error.helpContext());
  }
}

}  // namespace velmora::exec
