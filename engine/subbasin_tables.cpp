#include "engine/internal/subbasin_tables.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/internal/shared_operations.h"
#include "engine/internal/table_file_lines.h"
#include "platform/core/fixed_field_reader.h"

namespace velmora::engine {
namespace {

// The data rows of a table file: its lines after the header lines, exactly
// rowCount of them (lines after them are ignored). Nothing when the file
// cannot be opened or ends early.
std::optional<std::vector<std::string>> tableRows(std::string_view name, std::size_t headerLines,
                                                  std::size_t rowCount) {
  TableFileLines file(TABLEPATH(name));
  if (!file.isOpen() || !file.skip(headerLines)) return std::nullopt;
  std::vector<std::string> rows;
  rows.reserve(rowCount);
  while (rows.size() < rowCount) {
    std::optional<std::string> line = file.next();
    if (!line) return std::nullopt;
    rows.push_back(std::move(*line));
  }
  return rows;
}

}  // namespace

std::optional<LossTable> readLossTable() {
  auto rows = tableRows("5_2.txt", 4, kLandUses);
  if (!rows) return std::nullopt;
  LossTable table;
  for (std::size_t k = 0; k < kLandUses; ++k) {
    core::FixedFieldReader row((*rows)[k]);
    table.percentImpervious[k] = row.moveTo(45).real32(3, 0);
    row.moveTo(51);
    for (std::size_t group = 0; group < kSoilGroups; ++group) {
      table.lossRates[k + kLandUses * group] = row.real32(8, 0);
    }
    if (!row.ok()) return std::nullopt;
  }
  return table;
}

std::optional<ByRecurrenceInterval> readInitialLossTable() {
  auto rows = tableRows("5_1.txt", 4, kRecurrenceIntervalCount);
  if (!rows) return std::nullopt;
  ByRecurrenceInterval losses{};
  for (std::size_t i = 0; i < kRecurrenceIntervalCount; ++i) {
    core::FixedFieldReader row((*rows)[i]);
    losses[i] = row.moveTo(16).real32(5, 2);
    if (!row.ok()) return std::nullopt;
  }
  return losses;
}

std::optional<LandUseByDevelopment> readBasinNTable() {
  auto rows = tableRows("7_1.txt", 4, kLandUses);
  if (!rows) return std::nullopt;
  LandUseByDevelopment n{};
  for (std::size_t k = 0; k < kLandUses; ++k) {
    core::FixedFieldReader row((*rows)[k]);
    row.moveTo(50);
    for (std::size_t column = 0; column < kBasinNColumns; ++column) n[k + kLandUses * column] = row.real32(9, 3);
    if (!row.ok()) return std::nullopt;
  }
  return n;
}

std::optional<ByRecurrenceInterval> readLagFrequencyFactors() {
  auto rows = tableRows("7_6.txt", 3, 1);
  if (!rows) return std::nullopt;
  ByRecurrenceInterval factors{};
  core::FixedFieldReader row(rows->front());
  row.moveTo(16);
  for (float& factor : factors) factor = row.real32(5, 1);
  if (!row.ok()) return std::nullopt;
  return factors;
}

std::optional<std::array<OverlandRow, kRecurrenceIntervalCount>> readOverlandTable() {
  auto rows = tableRows("7_3.txt", 6, kRecurrenceIntervalCount);
  if (!rows) return std::nullopt;
  std::array<OverlandRow, kRecurrenceIntervalCount> table{};
  for (std::size_t i = 0; i < kRecurrenceIntervalCount; ++i) {
    core::FixedFieldReader row((*rows)[i]);
    table[i].w = row.moveTo(22).real32(6, 3);
    table[i].x = row.moveTo(30).real32(5, 2);
    table[i].y = row.moveTo(39).real32(5, 2);
    table[i].z = row.moveTo(50).real32(5, 2);
    if (!row.ok()) return std::nullopt;
  }
  return table;
}

std::optional<DimensionlessUnitGraph> readDimensionlessUnitGraph() {
  constexpr std::size_t kPairsPerLine = 6;
  auto rows = tableRows("6_1.txt", 2, kUnitGraphPairs / kPairsPerLine);
  if (!rows) return std::nullopt;
  DimensionlessUnitGraph graph;
  for (std::size_t line = 0; line < rows->size(); ++line) {
    core::FixedFieldReader row((*rows)[line]);
    for (std::size_t pair = 0; pair < kPairsPerLine; ++pair) {
      std::size_t k = line * kPairsPerLine + pair;
      graph.timePercent[k] = row.real32(8, 0);
      graph.ordinate[k] = row.real32(6, 2);
    }
    if (!row.ok()) return std::nullopt;
  }
  return graph;
}

}  // namespace velmora::engine
