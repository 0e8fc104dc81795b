// Cards of a channel-routing station: Muskingum (RM), Muskingum-Cunge and
// kinematic wave (ROUTE, followed by ROUTINGGEOMETRY for an eight-point
// section) and storage routing (RS followed by SVSQ; RS also opens the
// routing of a detention basin). HEC-1 does the routing itself.

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/card_decimals.h"
#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/storage_routing.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {
namespace {

constexpr std::int32_t kFlowCode = 1;  // ZW C=FLOW
constexpr std::size_t kSectionPoints = 8;
constexpr std::size_t kRoutingTypeCharacters = 4;

// Shape codes of ROUTE (the project's RouteTypes); 0 is an eight-point
// section given on RC, RX and RY cards.
constexpr std::int32_t kEightPointSection = 0;
constexpr std::int32_t kTrapezoid = 3;

// The name HEC-1 reads in the shape field of RK and RD cards.
std::string_view shapeName(std::int32_t shape) {
  switch (shape) {
    case 1: return "CIRC";
    case 2: return "DEEP";
    case kTrapezoid: return "TRAP";
    default: return "";
  }
}

// A value that cannot be written (not finite), or an array not passed.
constexpr std::int32_t kInvalidValue = engineStatus(EngineError::General);

}  // namespace

void writeStorageRouting(std::int32_t nsteps, std::string_view type, float initial, std::int32_t stageFlag) {
  std::string typeField(type.substr(0, kRoutingTypeCharacters));
  typeField.resize(kRoutingTypeCharacters, ' ');
  writeDeckLine(CardLine("RS").integer(nsteps, 6).blanks(4).text(typeField).real(initial, 8, kInitialConditionDecimals));
  ZWCARD(1);
  ZWCARD(2);
  if (stageFlag != kNoStageHydrograph) ZWCARD(3);
}

}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t RM(const std::int32_t* nsteps, const float* k, const float* x) {
  return guardedExport(kInvalidValue, [&] {
    float storageConstant = numberArgument(k);
    float weighting = numberArgument(x);
    if (!allFinite({storageConstant, weighting})) return kInvalidValue;
    writeDeckLine(CardLine("RM").integer(numberArgument(nsteps), 6).real(storageConstant, 8, 2).real(weighting, 8, 2));
    ZWCARD(kFlowCode);
    return kEngineOk;
  });
}

std::int32_t ROUTE(const char* comment, std::int32_t commentLength, const std::int32_t* shape, const float* length,
                   const float* slope, const float* width, const float* sideSlope, const float* manningN,
                   const std::int32_t* modelFlag) {
  return guardedExport(kInvalidValue, [&] {
    const std::int32_t code = numberArgument(shape);
    const float decimalSideSlope = numberArgument(sideSlope);
    // The card carries Z, the horizontal run per foot of rise; a trapezoid
    // without a positive side slope has none (the project stores -1 for a
    // missing slope), so it is refused like an unknown shape.
    const bool validShape =
        (code >= kEightPointSection && code <= kTrapezoid) && (code != kTrapezoid || decimalSideSlope > 0.0f);
    const float z = code == kTrapezoid && validShape ? 1.0f / decimalSideSlope : 0.0f;
    const float reachLength = numberArgument(length);
    const float reachSlope = numberArgument(slope);
    const float roughness = numberArgument(manningN);
    const float bottomWidth = numberArgument(width);
    if (validShape && code != kEightPointSection && !allFinite({reachLength, reachSlope, roughness, bottomWidth, z})) {
      return kInvalidValue;
    }

    KMCARD(textArgument(comment, commentLength));
    if (!validShape) {
      ZWCARD(kFlowCode);
      return engineStatus(EngineError::InvalidRoutingShape);
    }
    writeDeckLine("*      L       S       N           SHAPE      WD       Z");
    if (code == kEightPointSection) {
      // Muskingum-Cunge whatever the flag: the section follows on RC/RX/RY.
      writeDeckLine("RD");
    } else {
      std::string_view cardName = numberArgument(modelFlag) == 0 ? "RK" : "RD";
      writeDeckLine(CardLine(cardName)
                        .real(reachLength, 6, 1)
                        .real(reachSlope, 8, kChannelSlopeDecimals)
                        .real(roughness, 8, kRoughnessDecimals)
                        .blanks(12)
                        .text(shapeName(code), 4)
                        .real(bottomWidth, 8, kSectionWidthDecimals)
                        .real(z, 8, kSideSlopeDecimals));
    }
    ZWCARD(kFlowCode);
    return kEngineOk;
  });
}

std::int32_t ROUTINGGEOMETRY(const float* nLeft, const float* nChannel, const float* nRight, const float* length,
                             const float* slope, const float* x, const float* y) {
  return guardedExport(kInvalidValue, [&] {
    if (x == nullptr || y == nullptr) return kInvalidValue;
    std::span<const float> stations(x, kSectionPoints);
    std::span<const float> elevations(y, kSectionPoints);
    std::array<float, 5> channel = {numberArgument(nLeft), numberArgument(nChannel), numberArgument(nRight),
                                    numberArgument(length), numberArgument(slope)};
    if (!allFinite(channel) || !allFinite(stations) || !allFinite(elevations)) return kInvalidValue;

    // The heading names ELMAX, which the card leaves out.
    writeDeckLine("*    ANL    ANCH     ANR   RLNTH     SEL   ELMAX");
    writeDeckLine(CardLine("RC")
                      .real(channel[0], 6, kRoughnessDecimals)
                      .real(channel[1], 8, kRoughnessDecimals)
                      .real(channel[2], 8, kRoughnessDecimals)
                      .real(channel[3], 8, 1)
                      .real(channel[4], 8, kSectionSlopeDecimals));
    writeValueCards("RX", stations, kSectionStationDecimals);
    writeValueCards("RY", elevations, 1);
    return kEngineOk;
  });
}

std::int32_t RS(const std::int32_t* nsteps, const char* type, std::int32_t typeLength, const float* initial,
                const std::int32_t* stageFlag) {
  return guardedExport(kInvalidValue, [&] {
    float initialCondition = numberArgument(initial);
    if (!allFinite({initialCondition})) return kInvalidValue;
    writeStorageRouting(numberArgument(nsteps), textArgument(type, typeLength), initialCondition,
                        numberArgument(stageFlag));
    return kEngineOk;
  });
}

std::int32_t SVSQ(const float* storage, const float* discharge, const std::int32_t* n) {
  return guardedExport(kInvalidValue, [&] {
    auto rows = static_cast<std::size_t>(std::max<std::int32_t>(0, numberArgument(n)));
    if (rows > 0 && (storage == nullptr || discharge == nullptr)) return kInvalidValue;
    std::span<const float> storages(storage, rows);
    std::span<const float> discharges(discharge, rows);
    if (!allFinite(storages) || !allFinite(discharges)) return kInvalidValue;
    writeValueCards("SV", storages, kReachStorageDecimals);
    writeValueCards("SQ", discharges, kTableDecimals);
    return kEngineOk;
  });
}

}  // extern "C"
