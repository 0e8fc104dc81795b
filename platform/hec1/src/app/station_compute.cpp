#include "platform/hec1/src/app/station_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/ascii_text.h"
#include "platform/base/fortran_format.h"
#include "platform/hec1/src/diagnostics/diagnostics.h"
#include "platform/hec1/src/divert/diversion.h"
#include "platform/hec1/src/reservoir/level_pool.h"
#include "platform/hec1/src/routing/kinematic_wave.h"
#include "platform/hec1/src/routing/muskingum.h"
#include "platform/hec1/src/routing/muskingum_cunge.h"
#include "platform/hec1/src/routing/section.h"
#include "platform/hec1/src/runoff/loss_lu.h"
#include "platform/hec1/src/runoff/precipitation.h"
#include "platform/hec1/src/time/time_base.h"
#include "platform/hec1/src/transform/unit_graph.h"

namespace velmora::hec1 {
namespace {

std::string number(double value, int decimals) { return base::formatDecimals(value, decimals); }

// A computation error when any value is not finite.
bool allFinite(const std::vector<double>& values, const std::string& station, const char* method,
               StationResult& result) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) {
      result.error = stationMessage(
          station, std::string(method) + " GAVE A VALUE THAT IS NOT A NUMBER AT ORDINATE " + std::to_string(i));
      return false;
    }
  }
  return true;
}

void computeRunoff(const StationSpec& station, const RunoffSpec& spec, const TimeWindow& window, RunState& state,
                   StationResult& result) {
  const std::string name = base::upperAscii(station.name);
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

void computeInput(const StationSpec& station, const InputHydrographSpec& spec, RunState& state, StationResult& result) {
  const std::string name = base::upperAscii(station.name);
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
  const std::string name = base::upperAscii(station.name);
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

// Values ten to a line, for the tables of a station section.
void listValues(const std::string& label, const std::vector<double>& values, int decimals,
                std::vector<std::string>& details) {
  for (std::size_t start = 0; start < values.size(); start += 10) {
    std::string line = start == 0 ? label : std::string(label.size(), ' ');
    for (std::size_t k = start; k < std::min(values.size(), start + 10); ++k) {
      const std::string digits = number(values[k], decimals);
      line += std::string(digits.size() < 10 ? 11 - digits.size() : 1, ' ') + digits;
    }
    details.push_back(line);
  }
}

std::string hydrographFigures(const std::vector<double>& q) {
  const double peak = q.empty() ? 0.0 : *std::max_element(q.begin(), q.end());
  return "PEAK " + number(peak, 1) + " CFS  VOLUME " + number(ordinateVolume(q), 2) + " AC-FT";
}

// Takes the inflow of a routing or diversion off the stack.
Hydrograph takeInflow(RunState& state) {
  Hydrograph inflow = std::move(state.stack.back());
  state.stack.pop_back();
  return inflow;
}

void finishRouting(const std::string& name, const Hydrograph& inflow, std::vector<double> outflow,
                   std::vector<double> storage, double pumpedVolume, RunState& state, StationResult& result) {
  result.continuity = continuityOf(inflow.q, outflow, pumpedVolume, storage);
  result.storage = std::move(storage);
  result.outflow = Hydrograph{std::move(outflow), inflow.areaSqMi};
  result.row = summaryRow("ROUTED TO", name, result.outflow.q, inflow.areaSqMi);
  state.stack.push_back(result.outflow);
}

void negativeWarning(const std::string& name, int count, StationResult& result) {
  if (count > 0) result.warnings.push_back(stationMessage(name, std::to_string(count) + " NEGATIVE OUTFLOWS SET TO 0"));
}

void computeRetrieval(const StationSpec& station, const RetrievalSpec& spec, bool diverted, RunState& state,
                      StationResult& result) {
  const std::string name = base::upperAscii(station.name);
  const std::vector<double>& q = (diverted ? state.diverted : state.pumped).at(spec.key);
  result.details.push_back(std::string("RETRIEVED ") + (diverted ? "DIVERTED" : "PUMPED") + " HYDROGRAPH " +
                           base::upperAscii(spec.name) + "  " + hydrographFigures(q));
  result.outflow = Hydrograph{q, 0.0};
  result.row = summaryRow("RETRIEVED AT", name, q, 0.0);
  state.stack.push_back(result.outflow);
}

void computeDiversion(const StationSpec& station, const DiversionSpec& spec, RunState& state, StationResult& result) {
  const std::string name = base::upperAscii(station.name);
  const Hydrograph inflow = takeInflow(state);
  DiversionResult diversion = divert(spec, inflow.q);
  listValues("INFLOW TO DIVERSION (CFS)  ", spec.inflow, 1, result.details);
  listValues("FLOW DIVERTED (CFS)        ", spec.diverted, 1, result.details);
  result.details.push_back(
      "MAXIMUM VOLUME " +
      (spec.maxVolumeAcreFeet > 0 ? number(spec.maxVolumeAcreFeet, 2) + " AC-FT" : std::string("NONE")) +
      "  MAXIMUM RATE " + (spec.maxRateCfs > 0 ? number(spec.maxRateCfs, 1) + " CFS" : std::string("NONE")));
  const std::string divertedName = base::upperAscii(spec.name);
  result.details.push_back("DIVERTED HYDROGRAPH " + divertedName + "  " + hydrographFigures(diversion.diverted));
  if (diversion.volumeLimitReached) {
    result.details.push_back("THE MAXIMUM VOLUME WAS REACHED; LATER FLOW CONTINUES DOWNSTREAM");
  }
  if (diversion.largestInflowOutsideTable) {
    result.warnings.push_back(stationMessage(name, "INFLOW " + number(*diversion.largestInflowOutsideTable, 1) +
                                                       " CFS OUTSIDE THE DI TABLE (" + number(spec.inflow.front(), 1) +
                                                       " TO " + number(spec.inflow.back(), 1) + "); EXTRAPOLATED"));
  }
  if (!allFinite(diversion.continuing, name, "DIVERSION", result)) return;
  result.rowsBefore.push_back(summaryRow("DIVERSION TO", divertedName, diversion.diverted, 0.0));
  state.diverted[spec.key] = std::move(diversion.diverted);
  result.outflow = Hydrograph{std::move(diversion.continuing), inflow.areaSqMi};
  result.row = summaryRow("HYDROGRAPH AT", name, result.outflow.q, inflow.areaSqMi);
  state.stack.push_back(result.outflow);
}

void computeMuskingum(const StationSpec& station, const MuskingumSpec& spec, RunState& state, StationResult& result) {
  const std::string name = base::upperAscii(station.name);
  const Hydrograph inflow = takeInflow(state);
  MuskingumResult routed = routeMuskingum(spec, inflow.q);
  result.details.push_back("MUSKINGUM  NSTPS " + std::to_string(spec.steps) + "  K " + number(spec.kHours, 3) +
                           " HR  X " + number(spec.x, 3));
  result.details.push_back("COEFFICIENTS PER SUBREACH  C0 " + number(routed.c0, 5) + "  C1 " + number(routed.c1, 5) +
                           "  C2 " + number(routed.c2, 5));
  if (routed.coefficientOutsideRange) {
    const double k = spec.kHours / spec.steps;
    result.warnings.push_back(
        stationMessage(name, "MUSKINGUM K' = " + number(k, 4) + " HR AND X = " + number(spec.x, 3) +
                                 " GIVE A NEGATIVE COEFFICIENT; RECOMMENDED 2K'X <= DT <= 2K'(1-X), DT = 0.0167 HR"));
  }
  negativeWarning(name, routed.negativeOutflows, result);
  if (!allFinite(routed.outflow, name, "MUSKINGUM", result)) return;
  finishRouting(name, inflow, std::move(routed.outflow), std::move(routed.storage), 0.0, state, result);
}

std::string shapeText(const ChannelSpec& spec) {
  switch (spec.shape) {
    case ChannelShape::Trapezoid: return "TRAP  WD " + number(spec.widthFt, 1) + " FT  Z " + number(spec.sideSlope, 3);
    case ChannelShape::Deep: return "DEEP (RECTANGLE)  WD " + number(spec.widthFt, 1) + " FT";
    case ChannelShape::Circular: return "CIRC  DIAMETER " + number(spec.widthFt, 2) + " FT";
    case ChannelShape::EightPoint: return "8-POINT SECTION";
  }
  return "";
}

void computeChannel(const StationSpec& station, const ChannelSpec& spec, bool kinematic, RunState& state,
                    StationResult& result) {
  const std::string name = base::upperAscii(station.name);
  const Hydrograph inflow = takeInflow(state);
  const double peak = inflow.q.empty() ? 0.0 : *std::max_element(inflow.q.begin(), inflow.q.end());
  result.details.push_back("CHANNEL  L " + number(spec.lengthFt, 1) + " FT  S " + number(spec.slope, 6) + "  " +
                           (spec.shape == ChannelShape::EightPoint
                                ? std::string("N ") + number(spec.section.nLeft, 3) + " " +
                                      number(spec.section.nChannel, 3) + " " + number(spec.section.nRight, 3)
                                : "N " + number(spec.manningN, 3)) +
                           "  " + shapeText(spec));
  if (spec.shape == ChannelShape::EightPoint) {
    std::vector<double> x(spec.section.x.begin(), spec.section.x.end());
    std::vector<double> y(spec.section.y.begin(), spec.section.y.end());
    listValues("SECTION STATIONS (FT)  ", x, 1, result.details);
    listValues("SECTION ELEVATIONS (FT)", y, 2, result.details);
  }
  ChannelRoutingResult routed;
  if (peak <= 0) {
    routed.outflow = inflow.q;
    routed.storage.assign(inflow.q.size(), 0.0);
    result.details.push_back("NO INFLOW; THE OUTFLOW IS THE INFLOW");
  } else {
    const ChannelGeometry geometry(spec);
    const SectionTable table(geometry, peak, result.warnings, name);
    if (spec.shape == ChannelShape::EightPoint && geometry.depthForFlow(peak) > geometry.lowerEndDepth()) {
      result.warnings.push_back(stationMessage(
          name, "PEAK WATER SURFACE ABOVE THE LOWER END POINT; THE SECTION IS EXTENDED BY VERTICAL WALLS"));
    }
    routed = kinematic ? routeKinematicWave(table, spec.lengthFt, inflow.q)
                       : routeMuskingumCunge(table, spec.lengthFt, spec.slope, inflow.q);
    std::string text = "SUBREACHES " + std::to_string(routed.cells) + "  DX " + number(routed.cellLength, 1) + " FT";
    if (kinematic) {
      text += "  TIME STEPS PER MINUTE " + std::to_string(routed.substeps) + "  LARGEST CELERITY " +
              number(routed.referenceCelerity, 3) + " FT/S";
    } else {
      text += "  REFERENCE FLOW " + number(routed.referenceFlow, 1) + " CFS  CELERITY " +
              number(routed.referenceCelerity, 3) + " FT/S";
    }
    result.details.push_back(text);
    result.details.push_back("SECTION TABLE  201 DEPTHS TO " + number(table.topDepth(), 3) + " FT");
  }
  negativeWarning(name, routed.negativeOutflows, result);
  if (!allFinite(routed.outflow, name, kinematic ? "KINEMATIC WAVE" : "MUSKINGUM-CUNGE", result)) return;
  finishRouting(name, inflow, std::move(routed.outflow), std::move(routed.storage), 0.0, state, result);
}

void computeStorage(const StationSpec& station, const StorageRoutingSpec& spec, RunState& state,
                    StationResult& result) {
  const std::string name = base::upperAscii(station.name);
  const Hydrograph inflow = takeInflow(state);
  LevelPoolResult routed = routeLevelPool(spec, inflow.q);
  result.details.push_back("STORAGE ROUTING  NSTPS " + std::to_string(spec.steps) + "  INITIAL " +
                           initialConditionName(spec.initial) + " " +
                           (spec.initialFromInflow ? std::string("= FIRST INFLOW") : number(spec.initialValue, 2)));
  std::vector<double> storage, outflow, elevation;
  for (const StorageRow& row : spec.rows) {
    storage.push_back(row.storage);
    outflow.push_back(row.outflow);
    elevation.push_back(row.elevation);
  }
  if (!spec.givenArea.empty()) listValues("AREA (ACRES)     ", spec.givenArea, 2, result.details);
  listValues("STORAGE (AC-FT)  ", storage, 3, result.details);
  listValues("OUTFLOW (CFS)    ", outflow, 2, result.details);
  if (spec.hasElevation) listValues("ELEVATION (FT)   ", elevation, 2, result.details);
  if (spec.lowOutlet.present) {
    result.details.push_back("LOW-LEVEL OUTLET  ELEVATION " + number(spec.lowOutlet.elevation, 2) + " FT  AREA " +
                             number(spec.lowOutlet.size, 2) + " SQ FT  COEFFICIENT " +
                             number(spec.lowOutlet.coefficient, 3) + "  EXPONENT " +
                             number(spec.lowOutlet.exponent > 0 ? spec.lowOutlet.exponent : 0.5, 3));
  }
  if (spec.spillway.present) {
    result.details.push_back("SPILLWAY  CREST " + number(spec.spillway.elevation, 2) + " FT  WIDTH " +
                             number(spec.spillway.size, 2) + " FT  COEFFICIENT " +
                             number(spec.spillway.coefficient, 3) + "  EXPONENT " +
                             number(spec.spillway.exponent > 0 ? spec.spillway.exponent : 1.5, 3));
  }
  for (const PumpSpec& pump : spec.pumps) {
    result.details.push_back("PUMP " + base::upperAscii(pump.name) + "  ON AT " + number(pump.onElevation, 2) +
                             " FT  OFF AT " + number(pump.offElevation, 2) + " FT  CAPACITY " +
                             number(pump.capacityCfs, 2) + " CFS");
  }
  if (routed.error) {
    result.error = stationMessage(name, *routed.error);
    return;
  }
  for (const PumpedHydrograph& pumped : routed.pumped) {
    result.details.push_back("PUMPED HYDROGRAPH " + base::upperAscii(pumped.name) + "  " + hydrographFigures(pumped.q));
  }
  if (routed.aboveTable) {
    result.warnings.push_back(stationMessage(name, "STORAGE " + number(routed.largestStorage, 3) +
                                                       " AC-FT ABOVE THE TABLE (LAST ROW " +
                                                       number(spec.rows.back().storage, 3) + "); EXTRAPOLATED"));
  }
  if (routed.limitedPumpSteps > 0) {
    result.warnings.push_back(stationMessage(name, "PUMPING LIMITED BY THE STORAGE AVAILABLE IN " +
                                                       std::to_string(routed.limitedPumpSteps) + " TIME STEPS"));
  }
  if (routed.emptySteps > 0) {
    result.warnings.push_back(stationMessage(name, "THE POOL WOULD HAVE DRAINED BELOW EMPTY IN " +
                                                       std::to_string(routed.emptySteps) +
                                                       " TIME STEPS; HELD AT EMPTY"));
  }
  if (!allFinite(routed.outflow, name, "STORAGE ROUTING", result)) return;
  if (!routed.stage.empty()) result.stage = routed.stage;
  finishRouting(name, inflow, std::move(routed.outflow), std::move(routed.storage), routed.pumpedVolume, state, result);
  if (result.stage) {
    const std::size_t top = peakIndex(*result.stage);
    result.row.maxStage = (*result.stage)[top];
    result.row.maxStageHours = static_cast<double>(top) / 60.0;
  }
  for (PumpedHydrograph& pumped : routed.pumped) {
    result.rowsAfter.push_back(summaryRow("PUMPED TO", base::upperAscii(pumped.name), pumped.q, 0.0));
    state.pumped[pumped.key] = std::move(pumped.q);
  }
}

}  // namespace

StationResult computeStation(const StationSpec& station, const TimeWindow& window, RunState& state) {
  StationResult result;
  switch (station.operation) {
    case Operation::Runoff: computeRunoff(station, std::get<RunoffSpec>(station.spec), window, state, result); break;
    case Operation::InputHydrograph:
      computeInput(station, std::get<InputHydrographSpec>(station.spec), state, result);
      break;
    case Operation::Combine: computeCombine(station, std::get<CombineSpec>(station.spec), window, state, result); break;
    case Operation::RetrieveDiversion:
    case Operation::RetrievePumping:
      computeRetrieval(station, std::get<RetrievalSpec>(station.spec),
                       station.operation == Operation::RetrieveDiversion, state, result);
      break;
    case Operation::Diversion: computeDiversion(station, std::get<DiversionSpec>(station.spec), state, result); break;
    case Operation::Muskingum: computeMuskingum(station, std::get<MuskingumSpec>(station.spec), state, result); break;
    case Operation::KinematicWave:
    case Operation::MuskingumCunge:
      computeChannel(station, std::get<ChannelSpec>(station.spec), station.operation == Operation::KinematicWave, state,
                     result);
      break;
    case Operation::StorageRouting:
      computeStorage(station, std::get<StorageRoutingSpec>(station.spec), state, result);
      break;
  }
  return result;
}

}  // namespace velmora::hec1
