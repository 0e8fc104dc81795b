#include "platform/hec1/src/app/run.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <ostream>

#include "platform/base/ascii_text.h"
#include "platform/base/regular_file.h"
#include "platform/hec1/src/app/station_compute.h"
#include "platform/hec1/src/continuity/continuity.h"
#include "platform/hec1/src/deck/deck.h"
#include "platform/hec1/src/deck/deck_check.h"
#include "platform/hec1/src/diagnostics/diagnostics.h"
#include "platform/hec1/src/listing/listing.h"
#include "platform/hec1/src/text/ascii_text.h"
#include "platform/hec1/src/transform/resample.h"

#ifndef HEC1L_VERSION
#define HEC1L_VERSION "0.0.0"
#endif

namespace velmora::hec1 {
namespace {

struct Arguments {
  std::string deck, listing, database;
  std::string problem;  // empty when the arguments are good
};

Arguments parseArguments(const std::vector<std::string>& arguments) {
  Arguments parsed;
  std::map<std::string, int> seen;
  for (const std::string& argument : arguments) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) {
      if (parsed.problem.empty()) parsed.problem = "ARGUMENT '" + printable(argument) + "' IS NOT KEY=VALUE";
      continue;
    }
    const std::string key = base::upperAscii(argument.substr(0, equals));
    const std::string value = argument.substr(equals + 1);
    std::string* target = key == "I"     ? &parsed.deck
                          : key == "O"   ? &parsed.listing
                          : key == "DSS" ? &parsed.database
                                         : nullptr;
    if (!target) {
      if (parsed.problem.empty()) parsed.problem = "UNKNOWN KEY '" + printable(key) + "='";
      continue;
    }
    if (++seen[key] > 1) {
      if (parsed.problem.empty()) parsed.problem = "KEY " + key + "= GIVEN MORE THAN ONCE";
      continue;
    }
    if (value.empty() && parsed.problem.empty()) parsed.problem = "KEY " + key + "= HAS AN EMPTY VALUE";
    *target = value;
  }
  for (const char* key : {"I", "O", "DSS"}) {
    if (!seen.count(key) && parsed.problem.empty()) parsed.problem = std::string("MISSING ") + key + "=";
  }
  return parsed;
}

// The run date and time: local time, or the UTC time of SOURCE_DATE_EPOCH
// when it is set, so that golden listings are reproducible.
void runDateTime(std::string& date, std::string& time) {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch && *epoch) {
    now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    gmtime_r(&now, &parts);
  } else {
    localtime_r(&now, &parts);
  }
  date = listingDate(CivilDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday});
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  time = text;
}

PeakLine peakOf(const std::vector<double>& values) {
  const std::size_t index = peakIndex(values);
  return PeakLine{values.empty() ? 0.0 : values[index], index};
}

class Runner {
 public:
  Runner(const Arguments& arguments, Listing& listing, std::ostream& errorStream, const WorkDatabaseFactory& factory)
      : arguments_(arguments), listing_(listing), errorStream_(errorStream), factory_(factory) {}

  int run() {
    std::vector<SourceLine> lines;
    std::string reason;
    if (!readSourceFile(arguments_.deck, lines, reason)) {
      diagnostics_.error(ErrorClass::Deck, 0,
                         "CANNOT READ INPUT DECK " + arguments_.deck + ": " + base::upperAscii(reason));
      listing_.inputEcho({}, diagnostics_);
      return finish();
    }
    Deck deck = readDeck(lines, diagnostics_);
    checkDeck(deck, diagnostics_);
    listing_.inputEcho(lines, diagnostics_);
    if (diagnostics_.hasErrors()) {
      listing_.deckErrorTotal(diagnostics_.errorCount());
      return finish();
    }
    listing_.computationHeader(deck.titles, deck.window, arguments_.database);

    std::unique_ptr<WorkDatabase> database;
    if (deck.usesDatabase) {
      database = factory_();
      const int status = database->open(arguments_.database);
      if (status != 0) {
        std::string message =
            "CANNOT OPEN WORK DATABASE " + arguments_.database + " (STATUS " + std::to_string(status) + ")";
        std::string reason = openFailureReason(arguments_.database, status);
        if (reason.empty()) reason = database->failureReason();  // a full disk, say
        if (!reason.empty()) message += ": " + base::upperAscii(reason);
        databaseError(message);
        return finish();
      }
      if (!readInputs(deck, *database)) return finish();
    }
    computeStations(deck, database.get());
    if (database) database->close();
    return finish();
  }

 private:
  void databaseError(const std::string& message) {
    diagnostics_.error(ErrorClass::Database, 0, message);
    listing_.error(message);
  }

  // Every ZR record is read before any station is computed.
  bool readInputs(const Deck& deck, WorkDatabase& database) {
    bool ok = true;
    for (const StationSpec& station : deck.stations) {
      const auto* spec = std::get_if<InputHydrographSpec>(&station.spec);
      if (!spec) continue;
      const SourceWindow window = sourceWindowFor(deck.window.start, deck.window.count, spec->intervalMinutes);
      std::vector<float> values;
      std::string units;
      const int status = database.readRegular(spec->recordName, window.start, window.count, values, units);
      if (status != 0) {
        databaseError(
            cardMessage(spec->line, "ZR",
                        "INPUT RECORD " + spec->recordName + " NOT FOUND (STATUS " + std::to_string(status) + ")"));
        ok = false;
        continue;
      }
      Resampled resampled =
          resampleToMinutes(values, window, spec->intervalMinutes, deck.window.start, deck.window.count);
      if (!resampled.anyPresent) {
        databaseError(
            cardMessage(spec->line, "ZR", "INPUT RECORD " + spec->recordName + " HOLDS NO VALUES FOR THE RUN WINDOW"));
        ok = false;
        continue;
      }
      InputHydrograph input;
      input.q = std::move(resampled.q);
      const std::string name = base::upperAscii(station.name);
      input.details.push_back("INPUT RECORD " + spec->recordName + "  INTERVAL " +
                              std::to_string(spec->intervalMinutes) + " MIN  " + std::to_string(window.count) +
                              " VALUES READ FROM " + listingDateTime(window.start));
      if (resampled.missingUsed > 0) {
        input.warnings.push_back(
            stationMessage(name, std::to_string(resampled.missingUsed) + " MISSING INPUT VALUES TAKEN AS 0"));
      }
      if (resampled.negativeUsed > 0) {
        input.warnings.push_back(
            stationMessage(name, std::to_string(resampled.negativeUsed) + " NEGATIVE INPUT VALUES SET TO 0"));
      }
      if (base::upperAscii(base::trimmed(units)) != "CFS") {
        input.warnings.push_back(
            stationMessage(name, "INPUT UNITS '" + printable(units) + "' ARE NOT CFS; THE VALUES ARE USED AS CFS"));
      }
      state_.inputs[spec->line] = std::move(input);
    }
    return ok;
  }

  void computeStations(const Deck& deck, WorkDatabase* database) {
    computing_ = true;
    for (const StationSpec& station : deck.stations) {
      const std::string name = base::upperAscii(station.name);
      std::string title = operationTitle(station.operation);
      if (const auto* combine = std::get_if<CombineSpec>(&station.spec)) title += " " + std::to_string(combine->count);
      listing_.stationHeading(station.kkLine, name, title);
      if (!station.description.empty()) listing_.stationNote(station.description);
      for (const std::string& note : station.notes) listing_.stationNote(note);

      StationResult result = computeStation(station, deck.window, state_);
      for (const std::string& text : result.details) listing_.detail(text);
      for (const std::string& text : station.deckWarnings) warning(text);
      for (const std::string& text : result.warnings) warning(text);
      if (result.error) {
        diagnostics_.error(ErrorClass::Computation, 0, *result.error);
        listing_.error(*result.error);
        break;
      }
      HydrographBlock block;
      block.station = name;
      block.flow = peakOf(result.outflow.q);
      block.volumeAcreFeet = ordinateVolume(result.outflow.q);
      block.areaSqMi = result.outflow.areaSqMi;
      if (result.storage) block.storage = peakOf(*result.storage);
      if (result.stage) block.stage = peakOf(*result.stage);
      listing_.hydrographBlock(block, deck.window.start);
      if (result.continuity) listing_.continuity(*result.continuity);

      for (const SummaryRow& row : result.rowsBefore) summary_.push_back(row);
      summary_.push_back(result.row);
      for (const SummaryRow& row : result.rowsAfter) summary_.push_back(row);

      if (!storeRecords(station, result, deck.window, database)) break;
    }
  }

  bool storeRecords(const StationSpec& station, const StationResult& result, const TimeWindow& window,
                    WorkDatabase* database) {
    for (const RecordRequest& record : station.records) {
      const std::vector<double>* values = &result.outflow.q;
      std::string units = "CFS";
      if (record.cPart == "STORAGE") {
        values = result.storage ? &*result.storage : nullptr;
        units = "AC-FT";
      } else if (record.cPart == "STAGE" || record.cPart == "ELEV") {
        values = result.stage ? &*result.stage : nullptr;
        units = "FEET";
      }
      const std::string name = base::upperAscii(station.name);
      if (!values) {
        const std::string message = stationMessage(name, "NO " + record.cPart + " HYDROGRAPH FOR " + record.pathname);
        diagnostics_.error(ErrorClass::Computation, 0, message);
        listing_.error(message);
        return false;
      }
      std::vector<float> stored(values->begin(), values->end());
      const int status = database->storeRegular(record.pathname, window.start, stored, units, "INST-VAL");
      if (status != 0) {
        // The file and why: the system's reason for a full disk or a file
        // that cannot be written.
        const std::string reason = database->failureReason();
        const std::string message =
            stationMessage(name, "STORING " + record.pathname + " IN " + arguments_.database + " FAILED" +
                                     (reason.empty() ? "" : ": " + base::upperAscii(reason)) + " (STATUS " +
                                     std::to_string(status) + ")");
        diagnostics_.error(ErrorClass::Database, 0, message);
        listing_.error(message);
        return false;
      }
      listing_.detail("RECORD STORED  " + record.pathname + "  " + std::to_string(stored.size()) + " VALUES");
    }
    return true;
  }

  void warning(const std::string& text) {
    diagnostics_.warning(0, text);
    listing_.warning(text);
  }

  int finish() {
    const int code = diagnostics_.exitCode();
    // The summary lists the stations computed, also those before an error
    // that stopped the computation.
    if (computing_) listing_.runoffSummary(summary_);
    if (code == 0) {
      listing_.normalEnd(diagnostics_.warningCount());
    } else {
      listing_.errorEnd(code);
      errorStream_ << "HEC1L: " << diagnostics_.firstError()->text << "\n";
    }
    return code;
  }

  const Arguments& arguments_;
  Listing& listing_;
  std::ostream& errorStream_;
  const WorkDatabaseFactory& factory_;
  Diagnostics diagnostics_;
  RunState state_;
  std::vector<SummaryRow> summary_;
  bool computing_ = false;
};

std::string usageMessage(const std::string& problem) {
  return "USAGE: HEC1L I=<deck> O=<listing> DSS=<database>; " + problem;
}

}  // namespace

int runHec1(const std::vector<std::string>& arguments, std::ostream& errorStream,
            const WorkDatabaseFactory& databaseFactory) {
  const Arguments parsed = parseArguments(arguments);
  std::string date, time;
  runDateTime(date, time);

  // Only a regular file is written: a FIFO would block the run until some
  // reader opened it.
  base::OutputFile listingFile;
  std::string reason;
  const bool opened = !parsed.listing.empty() && listingFile.open(parsed.listing, reason);
  if (parsed.problem.empty() && !opened) {
    errorStream << "HEC1L: CANNOT CREATE LISTING " << parsed.listing << ": " << base::upperAscii(reason) << "\n";
    return static_cast<int>(ErrorClass::Usage);
  }
  std::ostream out(&listingFile);
  Listing listing(out);
  if (opened) listing.banner(HEC1L_VERSION, date, time);
  if (!parsed.problem.empty()) {
    const std::string message = usageMessage(parsed.problem);
    if (opened) {
      listing.error(message);
      listing.errorEnd(static_cast<int>(ErrorClass::Usage));
    }
    errorStream << "HEC1L: " << message << "\n";
    return static_cast<int>(ErrorClass::Usage);
  }

  int code = 0;
  try {
    Runner runner(parsed, listing, errorStream, databaseFactory);
    code = runner.run();
  } catch (const std::bad_alloc&) {
    listing.error("INTERNAL ERROR: MEMORY EXHAUSTED");
    listing.errorEnd(static_cast<int>(ErrorClass::Computation));
    errorStream << "HEC1L: INTERNAL ERROR: MEMORY EXHAUSTED\n";
    code = static_cast<int>(ErrorClass::Computation);
  } catch (const std::exception& failure) {
    const std::string message = "INTERNAL ERROR: " + base::upperAscii(failure.what());
    listing.error(message);
    listing.errorEnd(static_cast<int>(ErrorClass::Computation));
    errorStream << "HEC1L: " << message << "\n";
    code = static_cast<int>(ErrorClass::Computation);
  }
  out.flush();
  if (!out || !listingFile.close()) {
    const std::string why = listingFile.failureReason();
    errorStream << "HEC1L: WRITING THE LISTING " << parsed.listing << " FAILED"
                << (why.empty() ? "" : ": " + base::upperAscii(why)) << "\n";
    if (code == 0) code = static_cast<int>(ErrorClass::Computation);
  }
  return code;
}

}  // namespace velmora::hec1
