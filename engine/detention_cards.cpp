// Cards of a detention station: the storage routing of the pond
// (DETENTION: RS, the outlet and spillway cards and the pond table) and
// the pumps that take water out of it as a named hydrograph (PUMPS).

#include <span>
#include <string>
#include <vector>

#include "engine/card_decimals.h"
#include "engine/deck_table_rules.h"
#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/finite_values.h"
#include "engine/internal/pond_tables.h"
#include "engine/internal/storage_routing.h"
#include "engine/velmora_engine.h"

namespace velmora::engine {
namespace {

constexpr std::int32_t kInvalidValue = engineStatus(EngineError::General);

constexpr std::size_t kOutletValues = 4;  // elevation, area, coefficient, exponent
constexpr std::size_t kPumpCount = 5;
constexpr std::size_t kPumpValues = 3;  // discharge, turn-on, turn-off elevation

// One list of the pond table on the cards that carry it.
struct PondList {
  std::string_view label;  // "SQ", "SV", "SA" or "SE"
  std::span<const float> values;
};

// The cards that follow the storage routing, and the status they end with.
struct PondCards {
  bool outletAndSpillway = false;
  std::vector<PondList> lists;
  std::int32_t status = kEngineOk;
};

// Which tables a description and a start write (engine/deck_table_rules.h).
// A start the description does not take is refused (an outflow start with
// an elevation table would read areas or volumes as outflows) after the
// cards up to ZW, and the outlet and spillway cards for an elevation start.
PondCards pondCards(const PondLayout& layout, const PondStart& start, std::span<const float> column1,
                    std::span<const float> column2) {
  PondCards cards;
  if (!takesStart(layout, start)) {
    cards.outletAndSpillway = start.letter == 'E';
    cards.status = engineStatus(EngineError::InvalidDetentionFunction);
    return cards;
  }
  cards.outletAndSpillway = layout.elevations;
  cards.lists = {{layout.firstCard, column1}, {layout.lastCard, column2}};
  return cards;
}

// SL or SS: elevation, area, discharge coefficient, exponent.
void writeOutletCard(std::string_view code, std::span<const float> values) {
  writeDeckLine(CardLine(code)
                    .real(values[0], 6, 1)
                    .real(values[1], 8, outletAreaDecimals(values[1]))
                    .real(values[2], 8, 3)
                    .real(values[3], 8, 3));
}

// Storage volumes and surface areas keep the decimals a small pond needs;
// outflows and elevations are written with one.
void TABLECARDS(const PondList& list) {
  writeValueCards(list.label, list.values,
                  isStorageList(list.label) ? storageListDecimals(list.values) : kTableDecimals);
}

}  // namespace
}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t DETENTION(const char* comment, std::int32_t commentLength, const char* dtype, std::int32_t dtypeLength,
                       const float* initial, const char* icType, std::int32_t icTypeLength, const float* pond,
                       const float* outlet, const float* spillway) {
  return guardedExport(kInvalidValue, [&] {
    const PondLayout* layout = pondLayoutOf(textArgument(dtype, dtypeLength));
    if (layout == nullptr) return engineStatus(EngineError::InvalidDetentionCurve);
    const PondStart* start = pondStartOf(textArgument(icType, icTypeLength));
    if (start == nullptr) return engineStatus(EngineError::InvalidDetentionInitialCondition);
    if (pond == nullptr || outlet == nullptr || spillway == nullptr) return kInvalidValue;

    // Column-major 20 x 2: column 1 discharge, area or volume; column 2
    // volume or elevation.
    std::span<const float> column1(pond, kPondTableRows);
    std::span<const float> column2(pond + kPondTableRows, kPondTableRows);
    const std::size_t rows = pondTableLength(column1, column2);
    PondCards cards = pondCards(*layout, *start, column1.first(rows), column2.first(rows));
    std::span<const float> outletValues(outlet, kOutletValues);
    std::span<const float> spillwayValues(spillway, kOutletValues);

    const float initialValue = numberArgument(initial);
    bool writable = allFinite({initialValue});
    if (cards.outletAndSpillway) writable = writable && allFinite(outletValues) && allFinite(spillwayValues);
    for (const PondList& list : cards.lists) writable = writable && allFinite(list.values);
    if (!writable) return kInvalidValue;

    writeDeckLine(CardLine("* Detention type ")
                      .text(layout->code)
                      .text(", initial condition (")
                      .text(std::string_view(&start->letter, 1))
                      .text(")")
                      .real(initialValue, 9, 2));
    KMCARD(textArgument(comment, commentLength));
    // A stage hydrograph needs elevations, which a volume-discharge pond
    // does not have.
    std::int32_t stageFlag = layout->elevations ? 0 : kNoStageHydrograph;
    writeStorageRouting(1, start->routingType, initialValue, stageFlag);
    if (cards.outletAndSpillway) {
      writeOutletCard("SL", outletValues);
      writeOutletCard("SS", spillwayValues);
    }
    for (const PondList& list : cards.lists) TABLECARDS(list);
    return cards.status;
  });
}

std::int32_t PUMPS(const char* comment, std::int32_t commentLength, const char* name, std::int32_t nameLength,
                   const float* pumps) {
  return guardedExport(kInvalidValue, [&] {
    if (pumps == nullptr) return kInvalidValue;
    // Five records of discharge, turn-on and turn-off elevation; a pump
    // without a positive discharge is absent.
    std::vector<std::span<const float>> present;
    for (std::size_t pump = 0; pump < kPumpCount; ++pump) {
      std::span<const float> record(pumps + pump * kPumpValues, kPumpValues);
      if (record[0] > 0.0f) present.push_back(record);
    }
    for (std::span<const float> record : present) {
      if (!allFinite(record)) return kInvalidValue;
    }

    KMCARD(textArgument(comment, commentLength));
    // The pumped hydrograph is named on every WP card; no ZW card follows.
    std::string_view hydrograph = textArgument(name, nameLength);
    for (std::span<const float> record : present) {
      writeDeckLine(CardLine("WP")
                        .real(record[1], 6, 1)
                        .real(record[0], 8, kPumpDischargeDecimals)
                        .real(record[2], 8, 1)
                        .text(hydrograph, 8));
    }
    return kEngineOk;
  });
}

}  // extern "C"
