#include "platform/hec1/src/app/StationCompute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/hec1/src/app/Diagnostics.h"
#include "platform/hec1/src/runoff/LossLU.h"
#include "platform/hec1/src/runoff/Precipitation.h"
#include "platform/hec1/src/time/TimeBase.h"
#include "platform/hec1/src/transform/UnitGraph.h"

namespace velmora::hec1 {
namespace {

std::string number(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  if (shown[0] == '-' && shown.find_first_not_of("-0.") == std::string::npos) shown.erase(0, 1);
  return shown;
}

// A computation error when any value is not finite.
bool allFinite(const std::vector<double>& values, const std::string& station, const char* method,
               StationResult& result) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) {
      result.error = stationMessage(station, std::string(method) + " GAVE A VALUE THAT IS NOT A NUMBER AT ORDINATE " +
                                                 std::to_string(i));
      return false;
    }
  }
  return true;
}

void computeRunoff(const StationSpec& station, const RunoffSpec& spec, const TimeWindow& window, RunState& state,
                   StationResult& result) {
  const std::string name = upperCase(station.name);
  const PrecipitationSet& precipitation = spec.precipitation;
  const Rainfall rain = rainPerMinute(precipitation, window);
  const Excess excess = applyInitialUniformLoss(rain.depth, spec.loss);
  std::vector<double> q = convolveUnitGraph(excess.depth, spec.unitGraph, static_cast<std::size_t>(window.count));

  result.details.push_back("SUBBASIN AREA  " + number(spec.areaSqMi, 4) + " SQ MI");
  result.details.push_back("PRECIPITATION  IN " + std::to_string(precipitation.intervalMinutes) + " MIN  " +
                           std::to_string(precipitation.series.values.size()) +
                           (precipitation.series.cumulative ? " PC" : " PI") + " VALUES FROM " +
                           listingDateTime(precipitation.start) + "  PB " + number(precipitation.stormTotal, 3) +
                           " IN  TOTAL " + number(rain.givenTotal, 3) + " IN");
  result.details.push_back("LOSS LU  STRTL " + number(spec.loss.initialLoss, 3) + " IN  CNSTL " +
                           number(spec.loss.uniformRate, 3) + " IN/HR  RTIMP " +
                           number(spec.loss.percentImpervious, 2) + " PCT");
  const double unitPeak = *std::max_element(spec.unitGraph.begin(), spec.unitGraph.end());
  result.details.push_back("UNIT HYDROGRAPH UI  " + std::to_string(spec.unitGraph.size()) + " ORDINATES  PEAK " +
                           number(unitPeak, 2) + " CFS  VOLUME " +
                           number(unitGraphDepthInches(spec.unitGraph, spec.areaSqMi), 3) + " IN");
  result.details.push_back("WITHIN RUN  RAIN " + number(excess.rainTotal, 3) + " IN  LOSS " +
                           number(excess.lossTotal, 3) + " IN  EXCESS " + number(excess.excessTotal, 3) + " IN");
  if (rain.givenTotal - rain.usedTotal > 0.0005) {
    result.warnings.push_back(stationMessage(name, "ONLY " + number(rain.usedTotal, 3) + " OF " +
                                                       number(rain.givenTotal, 3) +
                                                       " IN OF PRECIPITATION FALL WITHIN THE RUN"));
  }
  if (!allFinite(q, name, "RUNOFF", result)) return;
  result.outflow = Hydrograph{std::move(q), spec.areaSqMi};
  result.row = summaryRow("HYDROGRAPH AT", name, result.outflow.q, spec.areaSqMi);
  state.stack.push_back(result.outflow);
}

void computeInput(const StationSpec& station, const InputHydrographSpec& spec, RunState& state,
                  StationResult& result) {
  const std::string name = upperCase(station.name);
  InputHydrograph& input = state.inputs.at(spec.line);
  result.details = input.details;
  result.warnings = input.warnings;
  if (spec.areaSqMi > 0) result.details.push_back("DRAINAGE AREA  " + number(spec.areaSqMi, 4) + " SQ MI");
  result.outflow = Hydrograph{input.q, spec.areaSqMi};
  result.row = summaryRow("HYDROGRAPH AT", name, result.outflow.q, spec.areaSqMi);
  state.stack.push_back(result.outflow);
}

void computeCombine(const StationSpec& station, const CombineSpec& spec, const TimeWindow& window, RunState& state,
                    StationResult& result) {
  const std::string name = upperCase(station.name);
  Hydrograph sum;
  sum.q.assign(static_cast<std::size_t>(window.count), 0.0);
  for (int k = 0; k < spec.count; ++k) {
    const Hydrograph& top = state.stack.back();
    for (std::size_t i = 0; i < sum.q.size(); ++i) sum.q[i] += top.q[i];
    sum.areaSqMi += top.areaSqMi;
    state.stack.pop_back();
  }
  result.details.push_back("COMBINED " + std::to_string(spec.count) + " HYDROGRAPHS  TOTAL AREA " +
                           number(sum.areaSqMi, 4) + " SQ MI");
  result.outflow = sum;
  result.row = summaryRow("COMBINED AT", name, sum.q, sum.areaSqMi);
  result.row.combined = spec.count;
  state.stack.push_back(std::move(sum));
}

}  // namespace

StationResult computeStation(const StationSpec& station, const TimeWindow& window, RunState& state) {
  StationResult result;
  switch (station.operation) {
    case Operation::Runoff:
      computeRunoff(station, std::get<RunoffSpec>(station.spec), window, state, result);
      break;
    case Operation::InputHydrograph:
      computeInput(station, std::get<InputHydrographSpec>(station.spec), state, result);
      break;
    case Operation::Combine:
      computeCombine(station, std::get<CombineSpec>(station.spec), window, state, result);
      break;
    default:
      result.error = stationMessage(upperCase(station.name),
                                    std::string(operationTitle(station.operation)) + " IS NOT AVAILABLE");
      break;
  }
  return result;
}

}  // namespace velmora::hec1
