// The library's entry for the component registry: "VelmoraExec.Executor".

#include "exec/executor.h"
#include "platform/core/component_library.h"
#include "platform/core/own_folder.h"

VELMORA_COMPONENT_EXPORT velmora::core::ComponentObject* velmora_create_object(const char* className) {
  if (!velmora::core::componentClassNamesMatch(className, velmora::exec::kExecutorClassName)) return nullptr;
  // The engine, the county tables, the HEC-1 program and the results style
  // sheet are all looked for beside this library.
  const std::filesystem::path folder =
      velmora::core::folderOfBinaryContaining(reinterpret_cast<const void*>(&velmora_create_object));
  return new velmora::exec::Executor(folder);
}
