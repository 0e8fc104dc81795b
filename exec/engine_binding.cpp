#include "exec/engine_binding.h"

#include <dlfcn.h>

#include "exec/executor_interface.h"
#include "platform/core/component_registry.h"
#include "platform/core/component_string.h"

namespace velmora::exec {
namespace {

[[noreturn]] void raiseEngineUnavailable(const std::string& reason) {
  throw core::ComponentError(core::kCannotCreateComponent, kExecutorClassName,
                             std::string("Cannot create the component \"") + kExecutorClassName + "\": " + reason);
}

template <class Function>
void bindOptional(void* library, EngineExport<Function>& engineExport) {
  engineExport.function = reinterpret_cast<Function>(::dlsym(library, engineExport.name));
}

template <class Function>
void bindRequired(void* library, const std::filesystem::path& path, EngineExport<Function>& engineExport) {
  bindOptional(library, engineExport);
  if (!engineExport.available()) {
    raiseEngineUnavailable("the computation engine " + path.string() + " has no function " + engineExport.name);
  }
}

}  // namespace

void raiseMissingEngineExport(const char* name) {
  raiseExecutorError(tqErrFailedDLLcall,
                     std::string("The computation engine has no function ") + name + " (" + kEngineLibraryName + ")");
}

void raiseEngineStatus(std::int32_t status, const char* name) { throw EngineStatusError(status, name); }

EngineBinding EngineBinding::load(const std::filesystem::path& executorFolder) {
  EngineBinding binding;
  binding.libraryPath_ = executorFolder / kEngineLibraryName;

  // The handle is never closed: the engine's state lives as long as the
  // library stays loaded, and loading the same file again reuses it.
  ::dlerror();
  void* library = ::dlopen(binding.libraryPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* message = ::dlerror();
    raiseEngineUnavailable("the computation engine " + binding.libraryPath_.string() + " could not be loaded" +
                           (message != nullptr ? std::string(": ") + message : std::string()));
  }

  const std::filesystem::path& path = binding.libraryPath_;
  bindRequired(library, path, binding.SETPATH);
  bindRequired(library, path, binding.ERRMSGTXT);
  bindRequired(library, path, binding.FORMFPART);
  bindRequired(library, path, binding.ID);
  bindRequired(library, path, binding.IT);
  bindRequired(library, path, binding.KK);
  bindRequired(library, path, binding.ZZ);
  bindRequired(library, path, binding.MODELORDER);
  bindRequired(library, path, binding.UPSTREAMAREAS);
  bindRequired(library, path, binding.NUM_INT);

  bindOptional(library, binding.DESIGN);
  bindOptional(library, binding.HISTORICAL);
  bindOptional(library, binding.COMPLAG);
  bindOptional(library, binding.LAGBANNER);
  bindOptional(library, binding.TRAVELTIME);
  bindOptional(library, binding.SUBBASIN);
  bindOptional(library, binding.RM);
  bindOptional(library, binding.ROUTE);
  bindOptional(library, binding.ROUTINGGEOMETRY);
  bindOptional(library, binding.RS);
  bindOptional(library, binding.SVSQ);
  bindOptional(library, binding.DETENTION);
  bindOptional(library, binding.PUMPS);
  bindOptional(library, binding.DIVERSION);
  bindOptional(library, binding.COMBINE);
  bindOptional(library, binding.RETRIEVAL);
  bindOptional(library, binding.HYDROINPUT);
  bindOptional(library, binding.NOLTEINIT);
  bindOptional(library, binding.NOLTE);
  bindOptional(library, binding.AREAWEIGHTING);
  return binding;
}

std::string EngineBinding::messageText(std::int32_t code) const {
  char16_t* text = nullptr;
  if (ERRMSGTXT.rawStatus(&code, &text) != 0) return {};
  const core::ComponentStringOwner owner(text);
  return core::componentStringToUtf8(text);
}

std::string EngineBinding::stormFPart(std::int32_t recInterval, std::int32_t duration) const {
  char16_t* text = nullptr;
  FORMFPART(&recInterval, &duration, &text);
  const core::ComponentStringOwner owner(text);
  return core::componentStringToUtf8(text);
}

}  // namespace velmora::exec
