#include "serith/internal/hec_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/own_folder.h"
#include "serith/internal/serith_errors.h"

namespace velmora::serith::internal {
namespace {

constexpr const char* kLibraryFile = "libheclib60.so";

struct LoadResult {
  HecFunctions functions{};
  std::optional<core::ComponentError> failure;
};

template <class F>
bool resolve(void* handle, const char* name, F& target) {
  target = reinterpret_cast<F>(::dlsym(handle, name));
  return target != nullptr;
}

LoadResult load() {
  LoadResult result;
  const std::filesystem::path ownCopy =
      core::folderOfBinaryContaining(reinterpret_cast<const void*>(&hecLibrary)) / kLibraryFile;
  void* handle = ::dlopen(ownCopy.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) handle = ::dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
  auto fail = [&](std::int32_t code) {
    result.failure.emplace(base(code), "Serith23", "Problem loading the HEC library DLL.");
    return result;
  };
  if (handle == nullptr) {
    std::error_code ignored;
    return fail(std::filesystem::exists(ownCopy, ignored) ? 80 : 2);
  }
  HecFunctions& f = result.functions;
  const bool complete =
      resolve(handle, "FORTRANOPEN_", f.FORTRANOPEN) && resolve(handle, "FORTRANCLOSE_", f.FORTRANCLOSE) &&
      resolve(handle, "closedssoutput_", f.closedssoutput) && resolve(handle, "ZOPEN_", f.ZOPEN) &&
      resolve(handle, "ZCLOSE_", f.ZCLOSE) && resolve(handle, "ZSET_", f.ZSET) &&
      resolve(handle, "ZINQIR_", f.ZINQIR) && resolve(handle, "ZFVER_", f.ZFVER) &&
      resolve(handle, "ZDTYPE_", f.ZDTYPE) && resolve(handle, "ZRRTS_", f.ZRRTS) &&
      resolve(handle, "ZSRTS_", f.ZSRTS) && resolve(handle, "ZRITS_", f.ZRITS) && resolve(handle, "ZSITS_", f.ZSITS) &&
      resolve(handle, "ZSPD_", f.ZSPD) && resolve(handle, "ZRPD_", f.ZRPD) && resolve(handle, "ZCOREC_", f.ZCOREC) &&
      resolve(handle, "ZDELET_", f.ZDELET) && resolve(handle, "ZUNDEL_", f.ZUNDEL) &&
      resolve(handle, "ZRENAM_", f.ZRENAM) && resolve(handle, "ZCAT_", f.ZCAT) &&
      resolve(handle, "ZCHKPN_", f.ZCHKPN) && resolve(handle, "ZUPATH_", f.ZUPATH) &&
      resolve(handle, "ZGPNP_", f.ZGPNP) && resolve(handle, "DATJUL_", f.DATJUL) &&
      resolve(handle, "JULDAT_", f.JULDAT) && resolve(handle, "DATCLL_", f.DATCLL);
  if (!complete) return fail(80);
  return result;
}

}  // namespace

const HecFunctions& hecLibrary() {
  static const LoadResult loaded = load();
  if (loaded.failure) throw *loaded.failure;
  return loaded.functions;
}

}  // namespace velmora::serith::internal
