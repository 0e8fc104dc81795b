#include "exec/deck_builder.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "exec/deck_arguments.h"
#include "exec/element_tables.h"
#include "exec/executor_errors.h"
#include "exec/hec1_listing.h"
#include "exec/hec1_run.h"
#include "exec/memory_file.h"
#include "exec/run_environment.h"
#include "exec/work_dss_copy.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/member_names.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/base/fortran_format.h"
#include "platform/core/file_replacement.h"
#include "platform/core/runtime_errors.h"
#include "platform/core/value.h"
#include "serith/pathname.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kHistoricalFPart = "HIST-STORM";
// HISTORICAL takes a start time and writes the file's back; it is not used.
constexpr std::int32_t kHistoricalStartTime = 2400;
// IT is handed ten minutes; the engine writes its one-minute interval.
constexpr std::int32_t kTimeCardInterval = 10;

// Where the rehearsal writes the short deck of a historical storm.
constexpr const char* kNullDevice = "/dev/null";

// A storm descriptor holds 16-bit numbers.
std::int16_t toStormNumber(std::int32_t value) {
  if (value < INT16_MIN || value > INT16_MAX) core::raiseRuntimeError(core::RuntimeError::Overflow);
  return static_cast<std::int16_t>(value);
}

std::string readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw fs::filesystem_error(
        "Cannot open the file", path,
        std::make_error_code(fs::exists(path) ? std::errc::permission_denied : std::errc::no_such_file_or_directory));
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw fs::filesystem_error("Cannot read the file", path, std::make_error_code(std::errc::io_error));
  return content.str();
}

// How a subbasin's lag is found, as a message names it.
std::string lagMethodOf(const model::Subshed& subshed) {
  const double method = numberArgument(subshed.Lag_switch());
  if (method == 1) return "its lag from the travel times, Lag_switch 1";
  if (method == 2) return "its lag from basin \"n\", Lag_switch 2";
  return "its lag given, Lag";
}

}  // namespace

HecStartTime FormatHecDateTime(core::DateTime start) {
  static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  const core::CivilDateTime at = start.civil();
  HecStartTime result;
  core::CivilDateTime day = at;
  if (at.hour == 0 && at.minute == 0) {
    // HEC-1 writes midnight as 2400 of the day that ends there.
    result.time = 2400;
    day = core::addToDate(core::DateUnit::Day, -1, start).civil();
  } else {
    result.time = at.hour * 100 + at.minute;
  }
  // HEC-1 expects the English month abbreviation, whatever the locale.
  result.date = base::formatInteger(day.day, 2, 2) + kMonths[static_cast<std::size_t>(day.month - 1)] +
                base::formatInteger(day.year % 100, 2, 2);
  result.century = day.year / 100 * 100;
  return result;
}

float MaxLag(const LagDictionary& lags) {
  float largest = 0.0f;
  for (const float lag : lags) {
    if (lag > largest) largest = lag;
  }
  return largest;
}

float TotalDrainageArea(const model::Elements& elements) {
  double total = 0.0;
  for (const std::shared_ptr<model::Element>& element : elements) {
    if (element->ElementType() == model::etSubshed) {
      total += element->Subshed()->AreaInSqMi();
    } else if (element->ElementType() == model::etRetrieval && !element->Retrieval()->IsRetrievel()) {
      total += element->Retrieval()->AreaInSqMi();
    }
  }
  return static_cast<float>(total);
}

std::string stormFPartOf(const model::BasinProject& project, const model::DesignStormSpec& storm,
                         const EngineBinding& engine) {
  if (!project.UseDesignStorm()) return kHistoricalFPart;
  return engine.stormFPart(storm.RecInterval, storm.Duration);
}

std::string subbasinWithItsLag(const model::Element& element, const model::BasinProject& project,
                               const model::DesignStormSpec& storm, const EngineBinding& engine) {
  return model::ElementName(element) + " (" + lagMethodOf(*element.Subshed()) + ") with the " +
         stormFPartOf(project, storm, engine) + " storm";
}

std::string stormDeckCopyName(const std::string& partA, const std::string& fPart) {
  return partA + "." + "Velmora" + " " + fPart + ".dat";
}

void clsVelPre::RehearseStorms(model::BasinProject& project, const RunContext& run) {
  try {
    rehearseStorms(project, run);
  } catch (...) {
    closeDeckLeftOpen();
    throw;
  }
}

void clsVelPre::RunRehearsedStorms(model::BasinProject& project, const RunContext& run) {
  for (std::size_t k = 0; k < rehearsed_.size(); ++k) runRehearsedStorm(project, run, k);
}

void clsVelPre::rehearseStorms(model::BasinProject& project, const RunContext& run) {
  rehearsed_.clear();
  const EngineBinding& engine = context_.engine;
  if (project.UseDesignStorm()) {
    const std::vector<model::DesignStormSpec> storms = project.PrecipDesign()->StormSpecs();
    const bool useFactor = project.PrecipDesign()->UseFreqFactor();
    numberOfTimeSteps_.assign(storms.size(), 0);
    for (std::size_t k = 0; k < storms.size(); ++k) writeStorm(project, run, storms[k], useFactor, k);
    return;
  }

  const model::PrecipHistorical& historical = *project.PrecipHistorical();
  numberOfTimeSteps_.assign(1, 0);
  model::DesignStormSpec storm;
  storm.RecInterval = toStormNumber(historical.LagFreqFactorYear());
  storm.Duration = 0;

  // A first, short deck only to learn the storm's length in minutes.
  openDeck(project, kNullDevice);
  const std::string stormFile = run.projectFilePath(historical.Storm_File_Location());
  const EngineText stormFileText(stormFile);
  std::int32_t minutes = 0;
  std::int32_t startTime = kHistoricalStartTime;
  engine.HISTORICAL(stormFileText.data, stormFileText.length, &minutes, &startTime);
  storm.Duration = toStormNumber(minutes);
  engine.ZZ();

  writeStorm(project, run, storm, historical.UseFreqFactor(), 0);
}

void clsVelPre::writeStorm(model::BasinProject& project, const RunContext& run, const model::DesignStormSpec& storm,
                           bool useFactor, std::size_t stormIndex) {
  // The engine writes the deck through the file's path.
  const MemoryFile deck("vm.dat");
  openDeck(project, deck.path());
  writeDeck(project, run, storm, useFactor, stormIndex);
  rehearsed_.push_back({storm, deck.content()});
}

void clsVelPre::openDeck(const model::BasinProject& project, const std::string& deck) const {
  const std::string title = project.Comments();
  const EngineText titleText(title);
  const EngineText deckText(deck);
  context_.engine.ID(titleText.data, titleText.length, deckText.data, deckText.length);
}

void clsVelPre::closeDeckLeftOpen() const noexcept {
  // ID closes the deck it finds open before it creates a new one, and with
  // an empty path creates none (its status says so and is of no interest).
  try {
    context_.engine.ID.rawStatus(static_cast<const char*>(nullptr), 0, static_cast<const char*>(nullptr), 0);
  } catch (...) {
  }
}

void clsVelPre::writeDeck(model::BasinProject& project, const RunContext& run, const model::DesignStormSpec& storm,
                          bool useFactor, std::size_t stormIndex) {
  const EngineBinding& engine = context_.engine;
  const bool design = project.UseDesignStorm();

  const LagDictionary lags = ComputeLags(*project.Elements(), useFactor, storm.RecInterval);
  const float maxLag = MaxLag(lags);
  const std::int32_t duration = storm.Duration;
  std::int32_t steps = 0;
  try {
    engine.NUM_INT(&maxLag, &duration, &steps);
  } catch (...) {
    // Too many time steps: the subbasin of the longest lag sets them, by
    // its lag method, with this storm.
    for (std::int32_t position = 1; position <= lags.count(); ++position) {
      if (lags.item(position) != maxLag || maxLag == 0.0f) continue;
      const std::string id = lags.keyAt(position).value_or("");
      raiseNamingElement(subbasinWithItsLag(*project.Elements()->item(std::string_view(id)), project, storm, engine),
                         id);
    }
    throw;
  }
  numberOfTimeSteps_[stormIndex] = steps;
  if (steps == 0) {
    raiseExecutorError(tqErrIncompleteSpec,
                       design ? "Incomplete information for watershed lag computation (Maximum lag computed as 0 "
                                "minutes!)"
                              : "Incomplete information for watershed lag computation (Maximum lag was 0 minutes!!)");
  }

  const HecStartTime timeCard = FormatHecDateTime(run.start);
  std::int32_t interval = kTimeCardInterval;
  const EngineText dateText(timeCard.date);
  engine.IT(&interval, &steps, dateText.data, dateText.length, &timeCard.time, &timeCard.century);
  WriteElementCards(project, lags, storm, run, context_);
  engine.ZZ();
}

void clsVelPre::runRehearsedStorm(model::BasinProject& project, const RunContext& run, std::size_t stormIndex) {
  const RehearsedStorm& rehearsed = rehearsed_[stormIndex];
  const fs::path deck = run.deck();
  try {
    core::replaceFileContent(deck, rehearsed.deck, run.files);
  } catch (const fs::filesystem_error& failure) {
    // Worded as the engine words a deck it cannot create.
    raiseExecutorError(tqErrFailedDLLcall,
                       "(ID) HEC-1 input file creation failed. " + deck.string() + ": " + failure.code().message());
  }
  CopyInputHydroGraphToInput(project, run, numberOfTimeSteps_[stormIndex], rehearsed.storm);

  if (run.method->writesDecksOnly()) {
    CopyInputFileForStorm(run, kDeckFileName, rehearsed.storm, project.UseDesignStorm());
    return;
  }
  ExecuteHec1(run.outputFolder, kDeckFileName, kHecOutputFileName, kWorkDatabaseFileName, context_, run.files);
  const std::string fPart = stormFPartOf(project, rehearsed.storm, context_.engine);
  for (const std::string& warning : hec1ListingWarnings(run.listing())) {
    hec1Warnings_.push_back(fPart + ": " + warning);
  }
}

LagDictionary clsVelPre::ComputeLags(const model::Elements& elements, bool useFactor, std::int32_t recInterval) const {
  LagDictionary lags;
  for (const std::shared_ptr<model::Element>& element : elements) {
    float lag = 0.0f;
    try {
      lag = GetLag(*element, useFactor, recInterval);
    } catch (...) {
      raiseNamingElement(model::ElementName(*element), element->Elem_ID());
    }
    lags.add(lag, element->Elem_ID());
  }
  // The end of the lag computations.
  const EngineText none("");
  context_.engine.LAGBANNER(none.data, none.length);
  return lags;
}

float clsVelPre::GetLag(const model::Element& element, bool useFactor, std::int32_t recInterval) const {
  if (element.ElementType() != model::etSubshed) return 0.0f;
  model::Subshed& subshed = *element.Subshed();
  const double lagSwitch = numberArgument(subshed.Lag_switch());
  if (lagSwitch == 1 || lagSwitch == 2) {
    const std::string id = element.Elem_ID();
    const EngineText station(id);
    context_.engine.LAGBANNER(station.data, station.length);
    return lagSwitch == 1 ? LagFromTravelTime(subshed, useFactor, recInterval)
                          : LagFromBasinN(subshed, useFactor, recInterval);
  }
  return realArgument(subshed.Lag());
}

float clsVelPre::LagFromTravelTime(model::Subshed& subshed, bool useFactor, std::int32_t recInterval) const {
  const std::int32_t factor = flagArgument(useFactor);
  const float area = static_cast<float>(subshed.AreaInSqMi());
  float sum = 0.0f;
  const std::shared_ptr<const model::Travelers> reaches = subshed.TravelersAsStored();
  for (const std::shared_ptr<model::Traveler>& reach : *reaches) {
    // Each reach counts by the switch of its kind: the overland row, the
    // gutter row, or the pipe and channel rows.
    const model::ReachKind kind = model::reachKindOf(reach->RowID());
    if (!subshed.CountsReach(kind)) continue;

    const std::int32_t overlandFlag = flagArgument(kind == model::ReachKind::Overland);
    const std::int32_t gutterFlag = flagArgument(kind == model::ReachKind::Gutter);
    const std::int32_t channelFlag = flagArgument(kind == model::ReachKind::ChannelOrPipe);
    const std::int32_t upstream = core::Value(NzNumber(reach->Upstream())).toLong();
    const float length = realArgument(reach->Length());
    float manningN = realArgument(reach->Mann_n());
    const float slope = realArgument(reach->Slope());
    const std::int32_t reachType = reach->TType();
    float depthOrWidth = realArgument(reach->Depth_Width());
    float designDischarge = realArgument(reach->Design_Q());
    float time = 0.0f;
    context_.engine.TRAVELTIME(&overlandFlag, &gutterFlag, &channelFlag, &upstream, &recInterval, &factor, &area,
                               &length, &manningN, &slope, &reachType, &depthOrWidth, &designDischarge, &time);
    sum += time;
  }
  if (sum == 0.0f) {
    raiseExecutorError(tqErrIncompleteSpec, subshed.Parent()->Elem_ID() + ": Incomplete travel time specification");
  }
  return sum;
}

float clsVelPre::LagFromBasinN(model::Subshed& subshed, bool useFactor, std::int32_t recInterval) const {
  BasinNTable table = GetBasinNTable(*subshed.BasinNsAsStored());
  const float basinN = realArgument(subshed.basin_n());
  const std::int32_t basinNGiven = flagArgument(subshed.basin_n_bol());
  const float area = static_cast<float>(subshed.AreaInSqMi());
  const float length = realArgument(subshed.Length());
  const float centroidLength = realArgument(subshed.Lca());
  const float slope = realArgument(subshed.Slope());
  const std::int32_t fractionFlag = flagArgument(!subshed.SpecFractionBasinN());
  const std::int32_t factor = flagArgument(useFactor);
  float lag = 0.0f;
  context_.engine.COMPLAG(&basinN, &basinNGiven, table.data(), &area, &length, &centroidLength, &slope, &fractionFlag,
                          &recInterval, &factor, &lag);
  if (lag == 0.0f) {
    raiseExecutorError(tqErrIncompleteSpec, subshed.Parent()->Elem_ID() + ": Incomplete data for Basin N computation");
  }
  return lag;
}

void clsVelPre::CopyInputHydroGraphToInput(model::BasinProject& project, const RunContext& run, std::int32_t steps,
                                           const model::DesignStormSpec& storm) {
  const std::string database = run.workDatabase().string();
  const std::string fPart = stormFPartOf(project, storm, context_.engine);
  const std::string& partA = run.partA;
  const core::DateTime start = run.start;
  const std::shared_ptr<model::Elements> elements = project.Elements();

  for (const auto& [id, fileName] : elements->GetInputHydrographNames()) {
    const model::Retrieval& retrieval = *elements->item(std::string_view(id))->Retrieval();
    serith::Pathname source;
    source.setName(retrieval.DSSPathname().Name());
    serith::Pathname destination;
    destination.setName(source.Name());
    destination.setApart(partA);
    destination.setBpart(id);
    destination.setFpart(fPart);
    CopyHydrographToWorkDss(source, destination, start, steps, run.projectFilePath(retrieval.HECDSSFileName()),
                            database, run.files);
  }
}

void clsVelPre::CopyInputFileForStorm(const RunContext& run, const std::string& inputName,
                                      const model::DesignStormSpec& storm, bool design) const {
  const fs::path& folder = run.outputFolder;
  const fs::path source = folder / inputName;
  fs::path target;
  try {
    const std::string fPart =
        design ? context_.engine.stormFPart(storm.RecInterval, storm.Duration) : context_.engine.stormFPart(0, 0);
    target = folder / stormDeckCopyName(run.partA, fPart);
    core::replaceFileContent(target, readWholeFile(source), run.files);
  } catch (...) {
    const core::ComponentError error = currentErrorAsComponentError();
    raiseExecutorError(tqErrPostProcess, "Had trouble copying " + source.string() + " to " + target.string() + ": " +
                                             kLineBreak + error.description());
  }
}

}  // namespace velmora::exec
