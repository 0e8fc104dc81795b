#pragma once

// The computation engine as the executor reaches it: libvelmoraengine.so,
// loaded from the executor folder with dlopen, every export bound once by
// its plain name with dlsym.
//
// Calling an export through its EngineExport checks the status it returns:
// a status with the top bit set raises EngineStatusError with that status
// as number and the export's name as description, which Execute turns into
// tqErrFailedDLLcall with the engine's message text. The arguments are
// those of the export (engine/velmora_engine.h): numbers by pointer, texts
// as pointer and length; EngineText gives the pair for a std::string.
//
// Ownership: the library is loaded once per process and never unloaded (the
// engine keeps process-wide state that lives as long as the library), so a
// binding may be copied freely and outlives nothing. The engine is not
// re-entrant: one call at a time, from the caller's thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "engine/velmora_engine.h"
#include "exec/executor_errors.h"

namespace velmora::exec {

// The engine library's file name in the executor folder.
inline constexpr const char* kEngineLibraryName = "libvelmoraengine.so";

// Raises tqErrFailedDLLcall: the export is not in the loaded engine.
[[noreturn]] void raiseMissingEngineExport(const char* name);
// Raises EngineStatusError(status, name).
[[noreturn]] void raiseEngineStatus(std::int32_t status, const char* name);

// One export: its name and its address in the loaded library (null when an
// optional export is not there).
template <class Function>
struct EngineExport {
  const char* name;
  Function function = nullptr;

  bool available() const { return function != nullptr; }

  // Calls the export; a failure status raises EngineStatusError.
  template <class... Args>
  void operator()(Args&&... args) const {
    const std::int32_t status = rawStatus(std::forward<Args>(args)...);
    if (status < 0) raiseEngineStatus(status, name);
  }

  // Calls the export and returns its status unchecked.
  template <class... Args>
  std::int32_t rawStatus(Args&&... args) const {
    if (function == nullptr) raiseMissingEngineExport(name);
    return function(std::forward<Args>(args)...);
  }
};

// Types of the exports, from their declarations in the engine header.
using SETPATH_Function = decltype(&::SETPATH);
using ERRMSGTXT_Function = decltype(&::ERRMSGTXT);
using FORMFPART_Function = decltype(&::FORMFPART);
using ID_Function = decltype(&::ID);
using IT_Function = decltype(&::IT);
using KK_Function = decltype(&::KK);
using ZZ_Function = decltype(&::ZZ);
using MODELORDER_Function = decltype(&::MODELORDER);
using UPSTREAMAREAS_Function = decltype(&::UPSTREAMAREAS);
using NUM_INT_Function = decltype(&::NUM_INT);

// Exports whose declarations are still being added to the engine header:
// their calling forms, to be replaced by decltype(&::NAME) as each lands.
using DESIGN_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength, const std::int32_t* zone,
                                         const std::int32_t* recInterval, const std::int32_t* useFreqFactor,
                                         const std::int32_t* duration, const float* elevation,
                                         const std::int32_t* adjustment, const float* basinArea,
                                         const float* stormArea);
using HISTORICAL_Function = std::int32_t (*)(const char* file, std::int32_t fileLength, std::int32_t* duration,
                                             std::int32_t* startTime);
using COMPLAG_Function = std::int32_t (*)(const float* basinN, const std::int32_t* basinNGiven,
                                          float* basinNFractions, const float* areaSqMi, const float* length,
                                          const float* centroidLength, const float* slope,
                                          const std::int32_t* fractionFlag, const std::int32_t* recInterval,
                                          const std::int32_t* useFactor, float* lag);
using LAGBANNER_Function = std::int32_t (*)(const char* station, std::int32_t stationLength);
using TRAVELTIME_Function = std::int32_t (*)(const std::int32_t* overlandFlag, const std::int32_t* gutterFlag,
                                             const std::int32_t* channelFlag, const std::int32_t* upstreamCode,
                                             const std::int32_t* recInterval, const std::int32_t* useFactor,
                                             const float* areaSqMi, const float* length, float* manningN,
                                             const float* slope, const std::int32_t* reachType,
                                             float* depthOrWidth, float* designDischarge, float* time);
using SUBBASIN_Function = std::int32_t (*)(const std::int32_t* recInterval, const std::int32_t* useFactor, float* lag,
                                           const float* areaSqMi, const std::int32_t* durationCode,
                                           const float* length, const float* centroidLength, const float* slope,
                                           float* infiltrationRate, const std::int32_t* infiltrationRateGiven,
                                           float* percentImpervious, const std::int32_t* percentImperviousGiven,
                                           const float* basinN, const std::int32_t* basinNGiven,
                                           const float* basinNFractions, float* landUseAmounts, const char* partA,
                                           std::int32_t partALength, float* initialLoss,
                                           const std::int32_t* initialLossGiven);
using RM_Function = std::int32_t (*)(const std::int32_t* nsteps, const float* k, const float* x);
using ROUTE_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength, const std::int32_t* shape,
                                        const float* length, const float* slope, const float* width,
                                        const float* sideSlope, const float* manningN, const std::int32_t* modelFlag);
using ROUTINGGEOMETRY_Function = std::int32_t (*)(const float* nLeft, const float* nChannel, const float* nRight,
                                                  const float* length, const float* slope, const float* x,
                                                  const float* y);
using RS_Function = std::int32_t (*)(const std::int32_t* nsteps, const char* type, std::int32_t typeLength,
                                     const float* initial, const std::int32_t* stageFlag);
using SVSQ_Function = std::int32_t (*)(const float* storage, const float* discharge, const std::int32_t* n);
using DETENTION_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength, const char* dtype,
                                            std::int32_t dtypeLength, const float* initial, const char* icType,
                                            std::int32_t icTypeLength, const float* pond, const float* outlet,
                                            const float* spillway);
using PUMPS_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength, const char* name,
                                        std::int32_t nameLength, const float* pumps);
using DIVERSION_Function = std::int32_t (*)(const float* maximum, const float* volume, const char* name,
                                            std::int32_t nameLength, const float* table,
                                            const std::int32_t* noRating);
using COMBINE_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength,
                                          const std::int32_t* inflowCount);
using RETRIEVAL_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength, const char* name,
                                            std::int32_t nameLength, const std::int32_t* sourceType);
using HYDROINPUT_Function = std::int32_t (*)(const char* comment, std::int32_t commentLength,
                                             const std::int32_t* kind, const float* area, const char* a,
                                             std::int32_t aLength, const char* b, std::int32_t bLength,
                                             const char* c, std::int32_t cLength, const char* e,
                                             std::int32_t eLength, const char* f, std::int32_t fLength);
using NOLTEINIT_Function = std::int32_t (*)(const std::int32_t* zone);
using NOLTE_Function = std::int32_t (*)(const float* area, const float* imperviousFraction, float* discharge);
using AREAWEIGHTING_Function = std::int32_t (*)(const float* values, const float* weights, const std::int32_t* count,
                                                const std::int32_t* flags, float* result);

// A text argument of an export: its characters and their count.
struct EngineText {
  explicit EngineText(std::string_view text)
      : data(text.data()), length(static_cast<std::int32_t>(text.size())) {}
  const char* data;
  std::int32_t length;
};

class EngineBinding {
 public:
  // Loads the engine from the folder and binds its exports. A missing
  // library, or a library without one of the required exports, fails with
  // 429 "Cannot create the component ..." and the executor's class name as
  // source, which the caller reports as the executor being unavailable.
  static EngineBinding load(const std::filesystem::path& executorFolder);

  const std::filesystem::path& libraryPath() const { return libraryPath_; }

  // The engine's message text for an executor code or status (its low 8
  // bits select the entry); "" when the engine cannot hand it out.
  std::string messageText(std::int32_t code) const;
  // The storm F part of a design storm, or "HIST-STORM" for 0 and 0.
  std::string stormFPart(std::int32_t recInterval, std::int32_t duration) const;

  // Required: the library does not load as the executor's engine without them.
  EngineExport<SETPATH_Function> SETPATH{"SETPATH"};
  EngineExport<ERRMSGTXT_Function> ERRMSGTXT{"ERRMSGTXT"};
  EngineExport<FORMFPART_Function> FORMFPART{"FORMFPART"};
  EngineExport<ID_Function> ID{"ID"};
  EngineExport<IT_Function> IT{"IT"};
  EngineExport<KK_Function> KK{"KK"};
  EngineExport<ZZ_Function> ZZ{"ZZ"};
  EngineExport<MODELORDER_Function> MODELORDER{"MODELORDER"};
  EngineExport<UPSTREAMAREAS_Function> UPSTREAMAREAS{"UPSTREAMAREAS"};
  EngineExport<NUM_INT_Function> NUM_INT{"NUM_INT"};

  // Optional until every export is in the engine: a missing one raises
  // tqErrFailedDLLcall when it is called.
  EngineExport<DESIGN_Function> DESIGN{"DESIGN"};
  EngineExport<HISTORICAL_Function> HISTORICAL{"HISTORICAL"};
  EngineExport<COMPLAG_Function> COMPLAG{"COMPLAG"};
  EngineExport<LAGBANNER_Function> LAGBANNER{"LAGBANNER"};
  EngineExport<TRAVELTIME_Function> TRAVELTIME{"TRAVELTIME"};
  EngineExport<SUBBASIN_Function> SUBBASIN{"SUBBASIN"};
  EngineExport<RM_Function> RM{"RM"};
  EngineExport<ROUTE_Function> ROUTE{"ROUTE"};
  EngineExport<ROUTINGGEOMETRY_Function> ROUTINGGEOMETRY{"ROUTINGGEOMETRY"};
  EngineExport<RS_Function> RS{"RS"};
  EngineExport<SVSQ_Function> SVSQ{"SVSQ"};
  EngineExport<DETENTION_Function> DETENTION{"DETENTION"};
  EngineExport<PUMPS_Function> PUMPS{"PUMPS"};
  EngineExport<DIVERSION_Function> DIVERSION{"DIVERSION"};
  EngineExport<COMBINE_Function> COMBINE{"COMBINE"};
  EngineExport<RETRIEVAL_Function> RETRIEVAL{"RETRIEVAL"};
  EngineExport<HYDROINPUT_Function> HYDROINPUT{"HYDROINPUT"};
  EngineExport<NOLTEINIT_Function> NOLTEINIT{"NOLTEINIT"};
  EngineExport<NOLTE_Function> NOLTE{"NOLTE"};
  EngineExport<AREAWEIGHTING_Function> AREAWEIGHTING{"AREAWEIGHTING"};

 private:
  EngineBinding() = default;

  std::filesystem::path libraryPath_;
};

}  // namespace velmora::exec
