// Design storm depths and their regional, elevation and areal adjustments.

#include "engine/internal/storm_depths.h"

#include <cmath>

#include "engine/internal/card_writers.h"
#include "engine/internal/shared_operations.h"
#include "engine/internal/storm_distribution.h"
#include "engine/internal/table_file_lines.h"
#include "platform/base/ascii_text.h"
#include "platform/core/fixed_field_reader.h"

namespace velmora::engine {
namespace {

constexpr std::size_t kRecurrenceColumns = 8;

// 4_3.txt holds duration rows 1-11, then 14 and 15; rows 12 and 13 have no
// elevation coefficient.
constexpr std::size_t kElevationRows = 13;

constexpr std::size_t kMaxAreaRows = 32;

// Rows 1-5 (5 to 60 minutes) take the 4_4.txt factor of the recurrence
// interval; rows 6-11 (2 to 36 hours) and 14-15 (5 and 10 days) the 4_5.txt
// factor of their duration column; rows 12 and 13 none.
constexpr std::size_t kShortDurationRows = 5;

// Storm rows 1-11 come first in both 4_3.txt and 4_5.txt; the last two
// entries of each serve duration rows 14 and 15.
std::size_t durationRowOfEntry(std::size_t entry) { return entry < 11 ? entry : entry + 2; }

using DepthColumns = std::array<StormDepths, kRecurrenceColumns>;

bool readDepthRows(TableFileLines& file, DepthColumns& columns, DepthLabels& labels) {
  for (std::size_t row = 0; row < kDurationRows; ++row) {
    std::optional<std::string> line = file.next();
    if (!line) return false;
    core::FixedFieldReader fields(*line);
    labels[row] = fields.text(static_cast<int>(kDepthLabelColumns));
    for (std::size_t column = 0; column < kRecurrenceColumns; ++column) columns[column][row] = fields.real32(7, 0);
    if (!fields.ok()) return false;
  }
  return true;
}

// The elevation coefficients of one recurrence-interval column, by 4_3.txt row.
bool readElevationColumn(int column, std::array<float, kElevationRows>& coefficients) {
  TableFileLines file(TABLEPATH("4_3.txt"));
  if (!file.isOpen() || !file.skip(6)) return false;
  for (std::size_t row = 0; row < kElevationRows; ++row) {
    std::optional<std::string> line = file.next();
    if (!line) return false;
    core::FixedFieldReader fields(*line);
    fields.skip(13);
    for (int k = 1; k <= static_cast<int>(kRecurrenceColumns); ++k) {
      float coefficient = fields.real32(7, 3);
      if (k == column) coefficients[row] = coefficient;
    }
    if (!fields.ok()) return false;
  }
  return true;
}

bool allFinite(const StormDepths& depths) {
  for (float depth : depths) {
    if (!std::isfinite(depth)) return false;
  }
  return true;
}

float factorAt(const AreaTable& table, std::size_t column, float area) {
  return INTERPOLATE(table.areas, table.multipliers[column], area);
}

}  // namespace

float regionalMultiplier(std::int32_t zone) {
  switch (zone) {
    case 1: return 0.95f;
    case 2: return 1.00f;
    case 3: return 1.05f;
    default: return 0.0f;
  }
}

bool READDEPTHS(StormDepths& depths, DepthLabels& labels, std::int32_t recInterval) {
  TableFileLines file(TABLEPATH("4_1.txt"));
  if (!file.isOpen() || !file.skip(4)) return false;
  DepthColumns columns{};
  if (!readDepthRows(file, columns, labels)) return false;
  file.close();
  int column = FREQINDEX(recInterval);
  if (column == 0) return false;
  depths = columns[column - 1];
  return true;
}

bool ELEVADJUST(StormDepths& elevationDepths, const StormDepths& regionalDepths, std::int32_t recInterval,
                float elevation) {
  int column = FREQINDEX(recInterval);
  std::array<float, kElevationRows> coefficients{};
  if (column == 0 || !readElevationColumn(column, coefficients)) return false;
  // The coefficient is the depth increase per 1000 feet of (absolute) elevation.
  float thousands = elevation / 1000.0f;
  elevationDepths = regionalDepths;
  for (std::size_t entry = 0; entry < kElevationRows; ++entry) {
    std::size_t row = durationRowOfEntry(entry);
    elevationDepths[row] = regionalDepths[row] + thousands * coefficients[entry];
  }
  return true;
}

bool READAREATABLE(std::string_view fileName, AreaTable& table) {
  table = AreaTable{};
  TableFileLines file(TABLEPATH(fileName));
  if (!file.isOpen() || !file.skip(4)) return false;
  std::vector<std::string> rows;
  while (rows.size() < kMaxAreaRows) {
    std::optional<std::string> line = file.next();
    if (!line) break;
    rows.push_back(std::move(*line));
  }
  if (file.failed()) return false;
  file.close();
  // Blank lines after the last row are an editor's leftovers, not rows of
  // area 0 that would break the ascending areas.
  while (!rows.empty() && base::isBlank(rows.back())) rows.pop_back();
  if (rows.empty()) return false;

  for (const std::string& row : rows) {
    core::FixedFieldReader fields(row);
    float area = fields.real32(4, 0);
    fields.skip(1);
    for (std::size_t column = 0; column < kRecurrenceColumns; ++column) {
      table.multipliers[column].push_back(fields.real32(7, 0));
    }
    if (!fields.ok()) return false;
    // Interpolation needs strictly ascending areas; a repeated area would
    // divide by zero.
    if (!table.areas.empty() && !(area > table.areas.back())) return false;
    table.areas.push_back(area);
  }
  return true;
}

bool AREALADJUST(StormDepths& adjustedDepths, const StormDepths& elevationDepths, float area,
                 std::int32_t recInterval) {
  writeDeckLine(CardLine("* Areal adjustment using area:").real(area, 7, 3));

  AreaTable table;
  if (!READAREATABLE("4_4.txt", table)) return false;
  int column = FREQINDEX(recInterval);
  if (column == 0) return false;
  float shortFactor = factorAt(table, static_cast<std::size_t>(column - 1), area);
  if (!std::isfinite(shortFactor)) return false;
  writeDeckLine(CardLine("*   multiplier from table 4-4:").real(shortFactor, 7, 4));

  adjustedDepths = elevationDepths;
  for (std::size_t row = 0; row < kShortDurationRows; ++row) adjustedDepths[row] = elevationDepths[row] * shortFactor;

  if (!READAREATABLE("4_5.txt", table)) return false;
  for (std::size_t entry = 0; entry < kRecurrenceColumns; ++entry) {
    std::size_t row = durationRowOfEntry(kShortDurationRows + entry);
    adjustedDepths[row] = elevationDepths[row] * factorAt(table, entry, area);
  }
  return true;
}

bool DESIGNSTORM(std::vector<float>& hyetograph, std::int32_t zone, std::int32_t recInterval, std::int32_t duration,
                 std::int32_t interval, float elevation, float area) {
  // Inputs that define no storm fail before anything is written.
  float multiplier = regionalMultiplier(zone);
  if (multiplier == 0.0f || !stormConstruction(duration)) return false;
  if (!std::isfinite(area) || (zone == 3 && !std::isfinite(elevation))) return false;

  StormDepths depths{};
  DepthLabels labels;
  if (!READDEPTHS(depths, labels, recInterval)) return false;

  // The regional multiplier scales the short durations (5 to 60 minutes) only.
  StormDepths regional = depths;
  for (std::size_t row = 0; row < kShortDurationRows; ++row) regional[row] = depths[row] * multiplier;

  writeDeckLine("*");
  writeDeckLine("* Design storm construction details");
  writeDeckLine("*");
  writeDeckLine(CardLine("* Regional multiplier (zone").integer(zone, 2).text(") applied:").real(multiplier, 7, 3));

  StormDepths elevated = regional;
  if (zone == 3) {
    if (!ELEVADJUST(elevated, regional, recInterval, elevation)) return false;
    writeDeckLine(CardLine("* Elevation adjustment applied, elev:").real(elevation, 5, 0));
  }

  StormDepths adjusted{};
  if (!AREALADJUST(adjusted, elevated, area, recInterval)) return false;
  // An extreme area or elevation can overflow a depth; no storm is built on it.
  if (!allFinite(regional) || !allFinite(elevated) || !allFinite(adjusted)) return false;

  writeDeckLine("*");
  writeDeckLine(CardLine("* Adjusted depths for each duration from table 4-1: frequency:").integer(recInterval, 4));
  writeDeckLine("* Duration----Regional------Elev-----Areal (adjustments)");
  for (std::size_t row = 0; row < kDurationRows; ++row) {
    writeDeckLine(CardLine("* ")
                      .text(labels[row], 10)
                      .real(regional[row], 10, 4)
                      .real(elevated[row], 10, 4)
                      .real(adjusted[row], 10, 4));
  }

  return DISTRIBUTE(hyetograph, adjusted, duration, interval);
}

}  // namespace velmora::engine
