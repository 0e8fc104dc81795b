// Design storm distribution and the design-storm precipitation cards: the
// DESIGN export.

#include "engine/internal/storm_distribution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/internal/card_writers.h"
#include "engine/internal/export_support.h"
#include "engine/internal/shared_operations.h"
#include "engine/internal/storm_depths.h"
#include "engine/internal/table_file_lines.h"
#include "engine/velmora_engine.h"
#include "platform/core/fixed_field_reader.h"

namespace velmora::engine {
namespace {

constexpr std::size_t kPercentagesPerLine = 6;

// Durations in minutes of depth rows 0 to 10 (row 0: no rain yet).
constexpr std::array<std::int32_t, 11> kRowMinutes = {0, 5, 10, 15, 30, 60, 120, 180, 360, 720, 1440};

// Hourly percentages of a tabulated storm: after 4 header lines, six values
// a line, each behind 8 ignored columns (the hour number).
bool readPercentages(int table, std::size_t count, std::vector<float>& percentages) {
  TableFileLines file(TABLEPATH("4_" + std::to_string(table) + ".txt"));
  if (!file.isOpen() || !file.skip(4)) return false;
  percentages.clear();
  while (percentages.size() < count) {
    std::optional<std::string> line = file.next();
    if (!line) return false;
    core::FixedFieldReader fields(*line);
    for (std::size_t k = 0; k < kPercentagesPerLine && percentages.size() < count; ++k) {
      fields.skip(8);
      percentages.push_back(fields.real32(6, 2));
    }
    if (!fields.ok()) return false;
  }
  return true;
}

// Cumulative depth at the end of each step of a balanced storm: the first
// three steps and the steps that end at 30, 60, 120, 180, 360, 720 and 1440
// minutes take the next depth row; the steps between follow the straight
// line between the rows around them.
bool balancedCumulativeDepths(const StormDepths& depths, const StormConstruction& storm,
                              std::vector<float>& cumulative) {
  constexpr std::array<std::int32_t, 7> kRowEnds = {30, 60, 120, 180, 360, 720, 1440};
  cumulative.assign(static_cast<std::size_t>(storm.length), 0.0f);
  std::size_t row = 1;  // 1-based depth row the next step reaches toward
  for (std::int32_t step = 1; step <= storm.length; ++step) {
    if (row > storm.totalDepthRow) return false;
    std::int32_t minutes = step * storm.interval;
    bool atRow = minutes < 20 || std::find(kRowEnds.begin(), kRowEnds.end(), minutes) != kRowEnds.end();
    float& depth = cumulative[static_cast<std::size_t>(step - 1)];
    if (atRow) {
      depth = depths[row - 1];
      ++row;
    } else {
      if (row < 2) return false;
      float before = depths[row - 2];
      auto span = static_cast<float>(kRowMinutes[row] - kRowMinutes[row - 1]);
      depth = before + static_cast<float>(minutes - kRowMinutes[row - 1]) * (depths[row - 1] - before) / span;
    }
  }
  return true;
}

// The balanced arrangement: the first step's depth at the middle ordinate,
// the later increments alternately after and before it.
void arrangeBalanced(const std::vector<float>& cumulative, std::vector<float>& hyetograph) {
  std::size_t n = cumulative.size();
  std::size_t middle = n / 2;  // 1-based ordinate
  std::size_t shift = 0;
  hyetograph[middle - 1] = cumulative[0];
  for (std::size_t step = 2; step <= n; ++step) {
    float increment = cumulative[step - 1] - cumulative[step - 2];
    if (step % 2 == 0) {
      ++shift;
      hyetograph[middle + shift - 1] = increment;
    } else {
      hyetograph[middle - shift - 1] = increment;
    }
  }
}

}  // namespace

std::optional<StormConstruction> stormConstruction(std::int32_t duration) {
  switch (duration) {
    case 6: return StormConstruction{72, 8, 0, 5};
    case 12: return StormConstruction{144, 9, 0, 5};
    case 24: return StormConstruction{288, 10, 0, 5};
    case 36: return StormConstruction{36, 11, 6, 60};
    case 5: return StormConstruction{120, 14, 7, 60};
    case 10: return StormConstruction{240, 15, 8, 60};
    default: return std::nullopt;
  }
}

bool DISTRIBUTE(std::vector<float>& hyetograph, const StormDepths& adjustedDepths, std::int32_t duration,
                std::int32_t interval) {
  std::optional<StormConstruction> construction = stormConstruction(duration);
  if (!construction) return false;
  StormConstruction storm = *construction;
  storm.interval = interval;
  auto length = static_cast<std::size_t>(storm.length);

  writeDeckLine(
      CardLine("* Storm duration:").integer(duration, 4).text(", length:").integer(storm.length, 5).text(" ordinates"));

  hyetograph.assign(length + 1, 0.0f);
  if (storm.distributionTable != 0) {
    std::vector<float> percentages;
    if (!readPercentages(storm.distributionTable, length, percentages)) return false;
    float total = adjustedDepths[storm.totalDepthRow - 1];
    writeDeckLine(CardLine("* Distrubution using table 4-")
                      .integer(storm.distributionTable, 1)
                      .text(" of total rainfall:")
                      .real(total, 8, 4));
    for (std::size_t k = 0; k < length; ++k) hyetograph[k] = total * percentages[k] / 100.0f;
  } else {
    std::vector<float> cumulative;
    if (!balancedCumulativeDepths(adjustedDepths, storm, cumulative)) return false;
    arrangeBalanced(cumulative, hyetograph);
  }
  hyetograph[length] = kHyetographEnd;
  return true;
}

void PBCARD() { writeDeckLine(CardLine("PB").integer(0, 6)); }

void PICARDS(std::span<const float> hyetograph) {
  std::size_t limit = std::min(hyetograph.size(), kMaxPrecipitationValues);
  std::size_t count = limit;
  for (std::size_t k = 1; k < limit; ++k) {
    if (hyetograph[k] < 0.0f) {
      count = k;
      break;
    }
  }
  writeValueCards("PI", hyetograph.first(count), 4);
}

}  // namespace velmora::engine

using namespace velmora::engine;

extern "C" {

std::int32_t DESIGN(const char* comment, std::int32_t commentLength, const std::int32_t* zone,
                    const std::int32_t* recInterval, const std::int32_t* /*useFreqFactor*/,
                    const std::int32_t* duration, const float* elevation, const std::int32_t* adjustment,
                    const float* basinArea, const float* stormArea) {
  const std::int32_t failed = engineStatus(EngineError::UndefinedCode200b);
  return guardedExport(failed, [&] {
    std::int32_t code = numberArgument(duration);
    float area = numberArgument(adjustment) == 0 ? numberArgument(basinArea) : numberArgument(stormArea);
    std::optional<StormConstruction> construction = stormConstruction(code);
    std::int32_t interval = construction ? construction->interval : 5;

    INCARD(interval, "       ", 0);
    KMCARD(textArgument(comment, commentLength));

    // Inputs that define no storm are named with the values allowed.
    auto refuse = [&](std::string detail) {
      writeDeckLine("* ERROR in precipitation computation");
      return failWithDetail(EngineError::UndefinedCode200b, std::move(detail));
    };
    if (!construction) {
      return refuse("the storm duration " + std::to_string(code) +
                    " is none of the design storm durations: 6, 12, 24 and 36 hours, 5 and 10 days");
    }
    const std::int32_t zoneNumber = numberArgument(zone);
    if (regionalMultiplier(zoneNumber) == 0.0f) {
      return refuse("the precipitation zone (Precip_Zone) " + std::to_string(zoneNumber) +
                    " is none of the precipitation zones of the county: 1, 2 and 3");
    }
    const std::int32_t years = numberArgument(recInterval);
    if (FREQINDEX(years) == 0) return refuse(recurrenceIntervalDetail(years));
    std::vector<float> hyetograph;
    bool built = DESIGNSTORM(hyetograph, zoneNumber, years, code, interval, numberArgument(elevation), area);
    // A negative ordinate (depths that fall with duration) would end the PI
    // cards early and silently cut the storm short.
    if (built) {
      auto ordinates = std::span<const float>(hyetograph).first(hyetograph.size() - 1);
      built = std::all_of(ordinates.begin(), ordinates.end(),
                          [](float depth) { return std::isfinite(depth) && depth >= 0.0f; });
    }
    if (!built) {
      writeDeckLine("* ERROR in precipitation computation");
      return failed;
    }
    PBCARD();
    PICARDS(hyetograph);
    return kEngineOk;
  });
}

}  // extern "C"
