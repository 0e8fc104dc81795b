#pragma once

// The deck builder: turns a county-method project into HEC-1 runs, one
// storm at a time. For each storm it has the engine write the deck
// "vm.dat" in the output folder (header and ID cards, lag computations,
// time card, the cards of every element in computation order, end card),
// copies the input hydrographs into the work database before the time card,
// and then runs HEC-1 on the deck, or with run method 8 copies the deck
// under the storm's name. A historical storm first gets a short deck of
// its own (ID, the storm file's precipitation cards, ZZ) that tells the
// storm's length.
//
// Before anything is written, every storm's deck is written once into
// memory, so that a value the engine refuses (a card field too narrow for
// it, a storm duration it does not know, land-use amounts that do not fit
// the area) stops the run before any deck, work database or listing exists;
// an engine failure names the element whose cards or lag failed. The run
// then writes those decks out as they are, so each is computed once.
//
// One deck builder lives for one Execute; it borrows the executor's context
// for that time. NumberOfTimeSteps and the rehearsed decks are its state. A failure after that
// rehearsal (HEC-1, a hydrograph copy) ends RunRehearsedStorms: earlier
// storms stay done.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "exec/element_cards.h"
#include "exec/executor_context.h"
#include "exec/run_context.h"
#include "model/storm_settings.h"
#include "platform/core/date_time.h"

namespace velmora::model {
class BasinProject;
class Elements;
class Subshed;
struct DesignStormSpec;
}  // namespace velmora::model

namespace velmora::exec {

class clsVelPre {
 public:
  explicit clsVelPre(const ExecutorContext& context) : context_(context) {}
  clsVelPre(const clsVelPre&) = delete;
  clsVelPre& operator=(const clsVelPre&) = delete;

  // The two steps of a run, between which the caller removes the earlier
  // run's files: every storm's deck rehearsed in memory, which writes no
  // file, then the rehearsed storms written out and run with the run's
  // files "vm.dat", "vm.hecout" and "tessel.dss" in the output folder. The
  // run's method and start must be set.
  void RehearseStorms(model::BasinProject& project, const RunContext& run);
  void RunRehearsedStorms(model::BasinProject& project, const RunContext& run);

  // The number of one-minute steps of each storm's deck, in storm order
  // (storm k at index k - 1).
  std::vector<std::int32_t> NumberOfTimeSteps() const { return numberOfTimeSteps_; }
  // The warnings of every storm's HEC-1 run, "<F part>: <warning>".
  const std::vector<std::string>& Hec1Warnings() const { return hec1Warnings_; }

  // Copies every input hydrograph of the project into the work database
  // under the storm's names (A the project's part A, B the element, F the
  // storm's), over the storm's steps from the run start.
  void CopyInputHydroGraphToInput(model::BasinProject& project, const RunContext& run, std::int32_t steps,
                                  const model::DesignStormSpec& storm);

 private:
  // A storm as the rehearsal found it (a historical storm with its length)
  // and its deck.
  struct RehearsedStorm {
    model::DesignStormSpec storm;
    std::string deck;
  };

  // Every storm's deck written into memory and kept, in storm order; nothing
  // else is written or run.
  void rehearseStorms(model::BasinProject& project, const RunContext& run);
  // Rehearses one storm: its deck written into memory and kept.
  void writeStorm(model::BasinProject& project, const RunContext& run, const model::DesignStormSpec& storm,
                  bool useFactor, std::size_t stormIndex);
  // One storm's deck from its ID cards on (the deck is open): lags, time
  // steps, time card, element cards, end card.
  void writeDeck(model::BasinProject& project, const RunContext& run, const model::DesignStormSpec& storm,
                 bool useFactor, std::size_t stormIndex);
  // A rehearsed storm run: its deck written as the run's deck, the input
  // hydrographs copied into the work database, then the HEC-1 run or the
  // method-8 copy.
  void runRehearsedStorm(model::BasinProject& project, const RunContext& run, std::size_t stormIndex);
  // ID: the deck `path` created anew with its header and the project's
  // comments as title.
  void openDeck(const model::BasinProject& project, const std::string& path) const;
  // Closes a deck that a failure left open, so that what was written
  // reaches the file; nothing else is written.
  void closeDeckLeftOpen() const noexcept;

  LagDictionary ComputeLags(const model::Elements& elements, bool useFactor, std::int32_t recInterval) const;
  float GetLag(const model::Element& element, bool useFactor, std::int32_t recInterval) const;
  float LagFromTravelTime(model::Subshed& subshed, bool useFactor, std::int32_t recInterval) const;
  float LagFromBasinN(model::Subshed& subshed, bool useFactor, std::int32_t recInterval) const;
  // Run method 8's copy of the deck `inputName` in the output folder under
  // the storm's name.
  void CopyInputFileForStorm(const RunContext& run, const std::string& inputName, const model::DesignStormSpec& storm,
                             bool design) const;

  const ExecutorContext& context_;
  std::vector<std::int32_t> numberOfTimeSteps_;
  std::vector<RehearsedStorm> rehearsed_;
  std::vector<std::string> hec1Warnings_;
};

// The run start as the time card takes it.
struct HecStartTime {
  std::string date;          // DDMMMYY, English month, upper case: "05MAR03"
  std::int32_t time = 0;     // hours × 100 + minutes; a midnight start is 2400 of the day before
  std::int32_t century = 0;  // 1900 or 2000: the day's year less its last two digits
};
HecStartTime FormatHecDateTime(core::DateTime start);

// The largest lag of the dictionary, 0 when it is empty.
float MaxLag(const LagDictionary& lags);

// Square miles of every subbasin and every input hydrograph of the project.
float TotalDrainageArea(const model::Elements& elements);

// The storm's F part: "HIST-STORM" for a historical-storm project, else the
// engine's F part of the design storm ("100YR-24HR").
std::string stormFPartOf(const model::BasinProject& project, const model::DesignStormSpec& storm,
                         const EngineBinding& engine);

// A subbasin named with how its lag is found and the storm whose run it
// fails, as a failure of its lag's limits names it: "Subbasin WS001 (its
// lag from the travel times, Lag_switch 1) with the 100YR-06HR storm".
std::string subbasinWithItsLag(const model::Element& element, const model::BasinProject& project,
                               const model::DesignStormSpec& storm, const EngineBinding& engine);

// The name of run method 8's copy of a storm's deck: part A + ".Velmora " +
// F part + ".dat".
std::string stormDeckCopyName(const std::string& partA, const std::string& fPart);

}  // namespace velmora::exec
