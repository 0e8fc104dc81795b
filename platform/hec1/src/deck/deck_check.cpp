#include "platform/hec1/src/deck/deck_check.h"

#include <map>
#include <numeric>

#include "platform/base/ascii_text.h"

namespace velmora::hec1 {
namespace {

void cardError(Diagnostics& diagnostics, int line, const std::string& code, const std::string& message) {
  diagnostics.error(ErrorClass::Deck, line, cardMessage(line, code, message));
}

double totalOf(const PrecipitationSeries& series) {
  if (series.values.empty()) return 0.0;
  if (series.cumulative) return series.values.back();
  return std::accumulate(series.values.begin(), series.values.end(), 0.0);
}

// Stack depth, names and precipitation follow the stations in order; they
// are checked only up to the first station that failed to read, whose
// effect on them is unknown.
void checkSequence(Deck& deck, Diagnostics& diagnostics) {
  int depth = 0;
  std::map<std::string, int> diverted;  // key -> DT line
  std::map<std::string, int> pumped;    // key -> KK line of the station
  PrecipitationSet inForce;
  inForce.start = deck.window.start;
  bool hasSeries = false;

  for (StationSpec& station : deck.stations) {
    if (!station.valid) break;
    const std::string name = base::upperAscii(station.name);
    diagnostics.setStation(name);
    const int opLine = station.operationLine;
    const char* code = operationCode(station.operation);
    switch (station.operation) {
      case Operation::Runoff: {
        RunoffSpec& spec = std::get<RunoffSpec>(station.spec);
        if (spec.intervalMinutes) {
          inForce.intervalMinutes = *spec.intervalMinutes;
          inForce.start = spec.precipitationStart.value_or(deck.window.start);
        }
        if (spec.stormTotal) inForce.stormTotal = *spec.stormTotal;
        if (spec.series) {
          inForce.series = *spec.series;
          hasSeries = true;
        }
        if (!hasSeries) {
          cardError(diagnostics, station.kkLine, "KK " + name, "RUNOFF NEEDS PRECIPITATION (PI OR PC)");
        } else if (inForce.stormTotal > 0 && totalOf(inForce.series) <= 0) {
          cardError(diagnostics, station.kkLine, "KK " + name,
                    "PB STORM " + numberText(inForce.stormTotal) + " CANNOT SCALE PRECIPITATION THAT TOTALS 0");
        }
        spec.precipitation = inForce;
        ++depth;
        break;
      }
      case Operation::InputHydrograph: ++depth; break;
      case Operation::RetrieveDiversion:
      case Operation::RetrievePumping: {
        const RetrievalSpec& spec = std::get<RetrievalSpec>(station.spec);
        const bool divertedName = station.operation == Operation::RetrieveDiversion;
        const auto& names = divertedName ? diverted : pumped;
        if (!names.count(spec.key)) {
          cardError(diagnostics, opLine, code,
                    std::string("NO ") + (divertedName ? "DIVERTED" : "PUMPED") + " HYDROGRAPH NAMED '" + spec.name +
                        "' BEFORE THIS STATION");
        }
        ++depth;
        break;
      }
      case Operation::Combine: {
        const int count = std::get<CombineSpec>(station.spec).count;
        if (depth < count) {
          cardError(diagnostics, opLine, "HC",
                    std::to_string(count) + " HYDROGRAPHS TO COMBINE, " + std::to_string(depth) + " AVAILABLE");
          depth = 1;
        } else {
          depth = depth - count + 1;
        }
        break;
      }
      case Operation::Diversion: {
        if (depth < 1) cardError(diagnostics, opLine, code, "NO HYDROGRAPH TO DIVERT"), depth = 1;
        const DiversionSpec& spec = std::get<DiversionSpec>(station.spec);
        auto earlier = diverted.find(spec.key);
        if (earlier != diverted.end()) {
          cardError(diagnostics, opLine, code,
                    "NAME '" + spec.name + "' ALREADY USED AT LINE " + std::to_string(earlier->second));
        } else {
          diverted[spec.key] = opLine;
        }
        break;
      }
      case Operation::StorageRouting: {
        if (depth < 1) cardError(diagnostics, opLine, code, "NO HYDROGRAPH TO ROUTE"), depth = 1;
        const StorageRoutingSpec& spec = std::get<StorageRoutingSpec>(station.spec);
        std::map<std::string, bool> ownNames;
        for (const PumpSpec& pump : spec.pumps) {
          if (ownNames.count(pump.key)) continue;
          ownNames[pump.key] = true;
          auto earlier = pumped.find(pump.key);
          if (earlier != pumped.end()) {
            cardError(diagnostics, pump.line, "WP",
                      "PUMPED HYDROGRAPH '" + pump.name + "' ALREADY PUMPED BY THE STATION AT LINE " +
                          std::to_string(earlier->second));
          } else {
            pumped[pump.key] = station.kkLine;
          }
        }
        break;
      }
      default:
        if (depth < 1) cardError(diagnostics, opLine, code, "NO HYDROGRAPH TO ROUTE"), depth = 1;
        break;
    }
  }
  diagnostics.clearStation();
}

bool allowsStage(const StationSpec& station) {
  if (station.operation != Operation::StorageRouting) return false;
  const StorageRoutingSpec& spec = std::get<StorageRoutingSpec>(station.spec);
  return spec.hasElevation && spec.steps == 1;
}

// Record names: B is the station, C the card's, D empty, E 1MIN; A and F
// each come from the card itself, else from the nearest earlier ZW card
// naming it, else from the first ZW card of the deck naming it, else from
// the station's ZR card.
void resolveRecordNames(Deck& deck, Diagnostics& diagnostics) {
  std::optional<std::string> firstA, firstF;
  for (const StationSpec& station : deck.stations) {
    for (const RecordRequest& record : station.records) {
      if (!firstA && record.aPart) firstA = record.aPart;
      if (!firstF && record.fPart) firstF = record.fPart;
    }
  }
  std::optional<std::string> lastA, lastF;
  std::map<std::string, int> stationLines;
  for (StationSpec& station : deck.stations) {
    const std::string name = base::upperAscii(station.name);
    diagnostics.setStation(name.empty() ? "?" : name);
    auto earlier = stationLines.find(name);
    if (earlier != stationLines.end()) {
      station.deckWarnings.push_back(stationMessage(name, "NAME ALSO USED BY THE STATION AT LINE " +
                                                              std::to_string(earlier->second) +
                                                              "; ITS RECORDS REPLACE THE EARLIER ONES"));
    } else {
      stationLines[name] = station.kkLine;
    }
    for (RecordRequest& record : station.records) {
      if (record.aPart) lastA = record.aPart;
      if (record.fPart) lastF = record.fPart;
      std::string parts[2];
      for (int k = 0; k < 2; ++k) {
        const std::optional<std::string>& own = k == 0 ? record.aPart : record.fPart;
        const std::optional<std::string>& last = k == 0 ? lastA : lastF;
        const std::optional<std::string>& first = k == 0 ? firstA : firstF;
        const std::size_t zrIndex = k == 0 ? 0 : 5;
        if (own) {
          parts[k] = *own;
        } else if (last) {
          parts[k] = *last;
        } else if (first) {
          parts[k] = *first;
        } else if (station.inputParts && (*station.inputParts)[zrIndex]) {
          parts[k] = *(*station.inputParts)[zrIndex];
        } else {
          station.deckWarnings.push_back(stationMessage(name, std::string("ZW AT LINE ") + std::to_string(record.line) +
                                                                  ": PATHNAME PART " + (k == 0 ? "A" : "F") +
                                                                  " NOT FOUND ON ANY ZW OR ZR CARD; LEFT EMPTY"));
        }
      }
      record.pathname = pathname(parts[0], name, record.cPart, "", "1MIN", parts[1]);
      if (record.pathname.size() > kMaxPathnameLength) {
        cardError(diagnostics, record.line, "ZW", "PATHNAME LONGER THAN 80 CHARACTERS");
      }
      if (!station.valid) continue;
      if (record.cPart == "STORAGE" && !isRouting(station.operation)) {
        cardError(diagnostics, record.line, "ZW", "C=STORAGE ONLY AT A ROUTING STATION");
      } else if ((record.cPart == "STAGE" || record.cPart == "ELEV") && !allowsStage(station)) {
        cardError(diagnostics, record.line, "ZW", "C=" + record.cPart + " NEEDS AN RS STATION WITH SE AND NSTPS = 1");
      }
    }
  }
  diagnostics.clearStation();
}

}  // namespace

void checkDeck(Deck& deck, Diagnostics& diagnostics) {
  checkSequence(deck, diagnostics);
  resolveRecordNames(deck, diagnostics);
}

}  // namespace velmora::hec1
