/*
 * Writes the cards of every element of a storm's deck through the engine. WriteElementCards takes
 * the elements in the order GetElementsInModelOrder returns and hands each one to the writer for
 * its kind. That writer writes the station card first, then passes the element's values (converted
 * to engine arguments) and its tables to that kind's engine functions. Subbasins also write the
 * storm's precipitation cards and use the deck builder's lag for the element. Retrievals read
 * either a hydrograph that a diversion or detention saves, or an input hydrograph copied into the
 * work database. A failure in any element's writer is passed on naming that element.
 */
#include "exec/element_cards.h"

#include <array>
#include <optional>

#include "engine/velmora_engine.h"
#include "exec/deck_arguments.h"
#include "exec/deck_builder.h"
#include "exec/element_tables.h"
#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/element_id.h"
#include "model/elements.h"
#include "model/hydrograph_name.h"
#include "model/member_names.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/storm_settings.h"
#include "model/subshed.h"

namespace velmora::exec {
namespace {

// Routing_Model codes.
constexpr double kMuskingum = 0;
// The codes are doubles because WriteRouting compares them with the double that numberArgument
// gives for Routing_Model.
constexpr double kMuskCungeStandard = 1;
constexpr double kMuskCungeEightPoint = 2;
constexpr double kModifiedPuls = 3;
constexpr double kKinematicWave = 4;

// The KK card opens every element's cards; the name goes to the engine as an EngineText pointer
// and length.
void writeStation(const std::string& name, const EngineBinding& engine) {
  const EngineText station(name);
  engine.KK(station.data, station.length);
}

// A subbasin: its precipitation cards (design or historical storm), then
// its loss, area, unit-hydrograph and ZW cards.
void writeSubbasin(model::BasinProject& project, const model::Element& element, const LagDictionary& lags,
                   const model::DesignStormSpec& storm, float totalArea, const RunContext& run,
                   const EngineBinding& engine) {
  // Both land-use tables are built before the KK card, so a row ID outside the land-use rows fails
  // before anything of this subbasin is written.
  model::Subshed& subshed = *element.Subshed();
  const BasinNTable basinNTable = GetBasinNTable(*subshed.BasinNsAsStored());
  LossRateTable lossRateTable = GetLossRateTable(*subshed.LossRatesAsStored());
  writeStation(element.Elem_ID(), engine);

  const bool design = project.UseDesignStorm();
  std::int32_t recInterval = 0;
  std::int32_t useFactor = 0;
  std::int32_t duration = 0;
  float initialLoss = 0.0f;
  std::int32_t initialLossGiven = 0;
  // Design storm: DESIGN writes the precipitation cards from the storm and the project's design
  // settings, and the storm's interval, frequency-factor flag and duration then become SUBBASIN's
  // arguments too.
  if (design) {
    const model::PrecipDesign& settings = *project.PrecipDesign();
    const std::string comment = NzText(element.Comments());
    const EngineText commentText(comment);
    const std::int32_t zone = integerArgument(subshed.Precip_Zone());
    const std::int32_t stormInterval = storm.RecInterval;
    const std::int32_t designFactor = flagArgument(settings.UseFreqFactor());
    const std::int32_t stormDuration = storm.Duration;
    const float elevation = realArgument(subshed.Elev());
    const std::int32_t adjustment = flagArgument(settings.Adjustment());
    const float stormArea = realArgument(settings.StormArea());
    engine.DESIGN(commentText.data, commentText.length, &zone, &stormInterval, &designFactor, &stormDuration,
                  &elevation, &adjustment, &totalArea, &stormArea);
    recInterval = storm.RecInterval;
    useFactor = designFactor;
    duration = storm.Duration;
  } else {
    // Historical storm: the storm file is resolved against the project file's folder, and the
    // minutes and start time that HISTORICAL fills are not read again here.
    const model::PrecipHistorical& settings = *project.PrecipHistorical();
    const std::string stormFile = run.projectFilePath(settings.Storm_File_Location());
    const EngineText fileText(stormFile);
    std::int32_t minutes = 0;
    std::int32_t startTime = 2400;
    engine.HISTORICAL(fileText.data, fileText.length, &minutes, &startTime);
    // In this branch SUBBASIN's interval argument is the lag frequency-factor year setting, and
    // duration stays 0.
    recInterval = settings.LagFreqFactorYear();
    useFactor = flagArgument(settings.UseFreqFactor());
    initialLoss = realArgument(settings.Initial_Loss());
    // Only this branch passes an initial loss, with its flag -1; a design storm passes a loss of 0
    // with flag 0.
    initialLossGiven = -1;
  }

  // SUBBASIN writes values back into some arguments; they are not used.
  float lag = lags.item(element.Elem_ID());
  // The stored area is narrowed to float, the type of SUBBASIN's real arguments.
  const float area = static_cast<float>(subshed.AreaInSqMi());
  const float length = realArgument(subshed.Length());
  const float centroidLength = realArgument(subshed.Lca());
  const float slope = realArgument(subshed.Slope());
  float infiltrationRate = realArgument(subshed.Inf_Rate());
  const std::int32_t infiltrationRateGiven = flagArgument(subshed.Inf_Rate_bol());
  float percentImpervious = realArgument(subshed.Pct_Imp());
  const std::int32_t percentImperviousGiven = flagArgument(subshed.Pct_Imp_bol());
  const float basinN = realArgument(subshed.basin_n());
  const std::int32_t basinNGiven = flagArgument(subshed.basin_n_bol());
  const EngineText partAText(run.partA);
  try {
    engine.SUBBASIN(&recInterval, &useFactor, &lag, &area, &duration, &length, &centroidLength, &slope,
                    &infiltrationRate, &infiltrationRateGiven, &percentImpervious, &percentImperviousGiven, &basinN,
                    &basinNGiven, basinNTable.data(), lossRateTable.data(), partAText.data, partAText.length,
                    &initialLoss, &initialLossGiven);
  } catch (const EngineStatusError& error) {
    // Only a unit hydrograph longer than HEC-1 takes fails SUBBASIN so: its
    // lag, which a computation can give each storm its own of (the lag
    // frequency factor, the regional discharge of the storm's interval).
    if (error.number() != engine::engineStatus(engine::EngineError::UndefinedCode200b)) throw;
    // Only that status reaches this line; any other is rethrown unchanged and named by
    // WriteElementCards. The message names the lag method and the storm because another storm's
    // lag for the same subbasin may fit.
    raiseNamingElement(subbasinWithItsLag(element, project, storm, engine), element.Elem_ID());
  }
}

// A junction's COMBINE gets the number of its inflows from the inflow map; an ID with no entry
// there passes 0.
void writeJunction(const model::Element& element, const model::InflowMap& inflowMap, const EngineBinding& engine) {
  const std::string id = element.Elem_ID();
  writeStation(id, engine);
  const std::string comment = NzText(element.Comments());
  const EngineText commentText(comment);
  const auto found = inflowMap.find(id);
  const std::int32_t inflows = found == inflowMap.end() ? 0 : static_cast<std::int32_t>(found->second.size());
  engine.COMBINE(commentText.data, commentText.length, &inflows);
}

// HEC-1 makes a detention's pumped hydrograph from its pumps with a
// discharge above 0 (those the deck's WP cards hold): a retrieval of the
// hydrograph of a detention without one would fail inside HEC-1, after the
// run's files are written, naming none of the project's elements.
void requirePumpedHydrograph(const model::Elements& elements,
                             const core::KeyedCollection<model::HydroNames>& savedNames, const std::string& name) {
  // Only the first saved name equal to `name` ignoring case is checked, the same entry
  // FindHydrographIndex picks; a hydrograph not from a detention returns at once.
  for (const model::HydroNames& saved : savedNames) {
    if (core::foldKey(saved.HydrographName) != core::foldKey(name)) continue;
    if (saved.SourceEltType != model::etDetention) return;
    // The detention is looked up by the Elem_ID that its saved name records.
    const PumpTable pumps = pumpTableOf(*elements.item(std::string_view(saved.Elem_ID))->Detention());
    // Row 1 holds each pump's discharge, and one above 0 is enough: discharges 0, 0 and 5 pass at
    // the third pump.
    for (std::size_t pump = 1; pump <= PumpTable::kColumns; ++pump) {
      if (pumps.at(1, pump) > 0.0f) return;
    }
    raiseExecutorError(tqErrUndefHydrograph, withDetail("Hydrograph retrieval: " + name + " is undefined",
                                                        "Detention " + saved.Elem_ID + " names it its pumped " +
                                                            "hydrograph (Pumped_hydrograph_name) but has no pump: " +
                                                            "no discharge (PumpDis) above 0"));
  }
}

void writeRetrieval(const model::Element& element, const model::Elements& elements,
                    const core::KeyedCollection<model::HydroNames>& savedNames, const EngineBinding& engine) {
  writeStation(element.Elem_ID(), engine);
  const std::string comment = NzText(element.Comments());
  const EngineText commentText(comment);
  const std::string name = element.Retrieval()->hydro_name();
  // HydrographNameOnCards shapes this name the same way as the names WriteDiversion and
  // WriteDetention put on their cards, so the WR name meets the saved one.
  const std::string cardName(model::HydrographNameOnCards(name));
  const EngineText nameText(cardName);
  // FindHydrographIndex runs first, so a name that no diversion or detention saves fails with the
  // plain undefined message before the pump check.
  const std::int32_t sourceType = FindHydrographIndex(savedNames, name);
  requirePumpedHydrograph(elements, savedNames, name);
  engine.RETRIEVAL(commentText.data, commentText.length, nameText.data, nameText.length, &sourceType);
}

// A retrieval that reads an input hydrograph, with the run's part A.
void writeInputHydrographCards(model::BasinProject& project, const model::Element& element, const std::string& partA,
                               const model::DesignStormSpec& storm, const EngineBinding& engine);

}  // namespace

// An ID shorter than kElementIdMaxLength is padded with blanks up to that length; a longer one is
// returned whole, not cut.
std::string routingStationName(const std::string& id) {
  std::string name = id;
  if (name.size() < model::kElementIdMaxLength) name.resize(model::kElementIdMaxLength, ' ');
  return name;
}

void WriteElementCards(model::BasinProject& project, const LagDictionary& lags, const model::DesignStormSpec& storm,
                       const RunContext& run, const ExecutorContext& context) {
  const EngineBinding& engine = context.engine;
  const std::shared_ptr<model::Elements> elements = project.Elements();
  // Computed once per deck and given to every subbasin's DESIGN call.
  const float totalArea = TotalDrainageArea(*elements);
  // Read once: the names of the hydrographs that diversions and detentions
  // save, for the retrievals.
  std::optional<core::KeyedCollection<model::HydroNames>> savedNames;
  // The inflow map is read once and looked up by each junction.
  const model::InflowMap inflowMap = elements->Inflows();

  for (const std::shared_ptr<model::Element>& element : GetElementsInModelOrder(*elements, engine)) {
    try {
      switch (element->ElementType()) {
        case model::etSubshed: writeSubbasin(project, *element, lags, storm, totalArea, run, engine); break;
        case model::etDetention: WriteDetention(*element->Detention(), engine); break;
        case model::etDiversion: WriteDiversion(*element, engine); break;
        case model::etJunction: writeJunction(*element, inflowMap, engine); break;
        case model::etChannelRouting: WriteRouting(*element->Routing(), engine); break;
        case model::etRetrieval:
          if (element->Retrieval()->IsRetrievel()) {
            // Filled at the first retrieval of a saved hydrograph, so a deck with none never reads
            // the names.
            if (!savedNames) savedNames = elements->GetHydrographNames();
            writeRetrieval(*element, *elements, *savedNames, engine);
          } else {
            // A retrieval that is not of a saved hydrograph reads the input hydrograph copied for
            // this storm.
            writeInputHydrographCards(project, *element, run.partA, storm, engine);
          }
          break;
        default:
          // An element of no known type raises inside the try, so it too is named by the catch
          // below.
          raiseExecutorError(tqErrUnknownComponent, "Element " + element->Elem_ID() + " is not defined correctly");
      }
    } catch (...) {
      // Every failure of an element's writer comes here, the subbasin's own named failure
      // included, and goes to raiseNamingElement with the element's name and ID; the cards of
      // earlier elements stay in the deck.
      raiseNamingElement(model::ElementName(*element), element->Elem_ID());
    }
  }
}

namespace {

void writeInputHydrographCards(model::BasinProject& project, const model::Element& element, const std::string& partA,
                               const model::DesignStormSpec& storm, const EngineBinding& engine) {
  const std::string id = element.Elem_ID();
  writeStation(id, engine);
  const std::string fPart = stormFPartOf(project, storm, engine);

  const model::Retrieval& retrieval = *element.Retrieval();
  const std::string comment = NzText(element.Comments());
  const EngineText commentText(comment);
  const std::int32_t inflowHydrograph = 1;
  const float area = static_cast<float>(retrieval.AreaInSqMi());
  // The record the deck builder copied into the work database: the run's
  // A and F, the element as B, and the C and E of the user's record.
  const serith::Pathname source = retrieval.DSSPathname();
  const EngineText a(partA);
  const EngineText b(id);
  const EngineText c(source.Cpart());
  const EngineText e(source.Epart());
  const EngineText f(fPart);
  engine.HYDROINPUT(commentText.data, commentText.length, &inflowHydrograph, &area, a.data, a.length, b.data, b.length,
                    c.data, c.length, e.data, e.length, f.data, f.length);
}

}  // namespace

// A linear scan compares folded keys, so differences in case still match and a duplicate name
// resolves to its first entry. No return follows the raise, so the function relies on
// raiseExecutorError not returning.
std::int32_t FindHydrographIndex(const core::KeyedCollection<model::HydroNames>& names, const std::string& name) {
  for (const model::HydroNames& saved : names) {
    if (core::foldKey(saved.HydrographName) == core::foldKey(name)) return saved.SourceEltType;
  }
  raiseExecutorError(tqErrUndefHydrograph, "Hydrograph retrieval: " + name + " is undefined");
}

void WriteDiversion(const model::Element& element, const EngineBinding& engine) {
  const model::Diversion& diversion = *element.Diversion();
  // The table is built before the KK card, so an empty rating in use fails before this station is
  // written.
  const DiversionTable table = diversionTableOf(diversion);
  writeStation(element.Elem_ID(), engine);

  const float maximum = realArgument(diversion.Maximum());
  const float volume = realArgument(diversion.Constant());
  const std::string name(model::HydrographNameOnCards(diversion.Diversion_hydro_name()));
  const EngineText nameText(name);
  // The flag is -1 when no rating is used; the table then passes as constructed, since
  // diversionTableOf does not read an unused rating.
  const std::int32_t noRating = diversion.UseRating() ? 0 : -1;
  engine.DIVERSION(&maximum, &volume, nameText.data, nameText.length, table.data(), &noRating);
}

void WriteDetention(const model::Detention& detention, const EngineBinding& engine) {
  const std::shared_ptr<model::Element> element = detention.Parent();
  // Outlet, spillway and pond values are built before the KK card, so an empty pond list fails
  // before anything of this detention is written.
  const OutletValues outlet = outletOf(detention);
  const OutletValues spillway = spillwayOf(detention);
  const PondTable pond = pondTableOf(detention.PondProps());
  writeStation(element->Elem_ID(), engine);

  const std::string comment = NzText(element->Comments());
  const EngineText commentText(comment);
  const std::string descriptionType = detention.DType();
  const EngineText descriptionText(descriptionType);
  const float initial = realArgument(detention.Init_Cond());
  const std::string initialType = detention.Init_Cond_Type();
  const EngineText initialTypeText(initialType);
  engine.DETENTION(commentText.data, commentText.length, descriptionText.data, descriptionText.length, &initial,
                   initialTypeText.data, initialTypeText.length, pond.data(), outlet.data(), spillway.data());

  // The pump cards follow the DETENTION cards on the same station. Row 1 of this table holds the
  // discharges that requirePumpedHydrograph checks before a pumped hydrograph is retrieved.
  const PumpTable pumps = pumpTableOf(detention);
  const std::string pumpComment = NzText(detention.CommentPump());
  const EngineText pumpCommentText(pumpComment);
  // The WP cards carry the characters a retrieval's WR card can name.
  const std::string pumpedName(model::HydrographNameOnCards(NzText(detention.Pumped_hydrograph_name())));
  const EngineText pumpedNameText(pumpedName);
  engine.PUMPS(pumpCommentText.data, pumpCommentText.length, pumpedNameText.data, pumpedNameText.length, pumps.data());
}

void WriteRouting(const model::Routing& routing, const EngineBinding& engine) {
  const std::shared_ptr<model::Element> element = routing.Parent();
  // Routings are the only elements whose station name is padded.
  writeStation(routingStationName(element->Elem_ID()), engine);

  // The KK card is already written when an unknown model code reaches the final else.
  const double model = numberArgument(routing.Routing_Model());
  if (model == kMuskingum) {
    const std::int32_t steps = integerArgument(routing.Num_steps_Musk());
    const float k = realArgument(routing.Musk_k());
    const float x = realArgument(routing.Musk_x());
    engine.RM(&steps, &k, &x);
  } else if (model == kMuskCungeStandard || model == kKinematicWave) {
    // Muskingum-Cunge standard and kinematic wave share ROUTE; they differ only in which field
    // set, _standard or _kinematic, is read and in the flag.
    const bool cunge = model == kMuskCungeStandard;
    const std::string comment = NzText(cunge ? routing.Comment_standard() : routing.Comment_kinematic());
    const EngineText commentText(comment);
    const std::int32_t shape = cunge ? routing.RType_standard() : routing.RType_kinematic();
    const float length = realArgument(cunge ? routing.Length_standard() : routing.Length_kinematic());
    const float slope = NzNumber(cunge ? routing.Slope_standard() : routing.Slope_kinematic());
    const float width = realArgument(cunge ? routing.Width_standard() : routing.Width_kinematic());
    const float sideSlope = cunge ? routing.Side_Slope_Decimal_standard() : routing.Side_Slope_Decimal_kinematic();
    const float manningN = realArgument(cunge ? routing.Mann_n_standard() : routing.Mann_n_kinematic());
    // Non-zero selects Muskingum-Cunge (RD), 0 the kinematic wave (RK).
    const std::int32_t modelFlag = cunge ? -1 : 0;
    engine.ROUTE(commentText.data, commentText.length, &shape, &length, &slope, &width, &sideSlope, &manningN,
                 &modelFlag);
  } else if (model == kMuskCungeEightPoint) {
    // The eight-point section carries the element's own comments.
    const std::string comment = NzText(element->Comments());
    const EngineText commentText(comment);
    // This ROUTE call carries only the comment and the flag 1; its shape and dimensions are 0, and
    // the section comes from ROUTINGGEOMETRY next.
    const std::int32_t noShape = 0;
    const float zero = 0.0f;
    const std::int32_t modelFlag = 1;
    engine.ROUTE(commentText.data, commentText.length, &noShape, &zero, &zero, &zero, &zero, &zero, &modelFlag);

    // GetMannings indices 0, 1 and 2 are passed as the left, channel and right n.
    const float nLeft = realArgument(routing.GetMannings(0));
    const float nChannel = realArgument(routing.GetMannings(1));
    const float nRight = realArgument(routing.GetMannings(2));
    const float length = realArgument(routing.Channel_length());
    const float slope = realArgument(routing.Slope_Musk8());
    // The arrays are zero-initialised, so any point that Fill8PointGeometry leaves unset goes to
    // the engine as 0.
    std::array<float, 8> x{};
    std::array<float, 8> y{};
    routing.Fill8PointGeometry(x, y);
    engine.ROUTINGGEOMETRY(&nLeft, &nChannel, &nRight, &length, &slope, x.data(), y.data());
  } else if (model == kModifiedPuls) {
    const std::int32_t steps = integerArgument(routing.Num_steps_Puls());
    const std::string type = "FLOW";
    const EngineText typeText(type);
    const float initial = realArgument(routing.Initial_dn_flow());
    // -1: a channel reach has no stage record.
    const std::int32_t stageFlag = -1;
    engine.RS(&steps, typeText.data, typeText.length, &initial, &stageFlag);

    // Built after the RS card, so an empty list or one over 20 rows fails with that card already
    // written.
    const StorageDischargeLists lists = storageDischargeListsOf(routing.StorageDischarge());
    engine.SVSQ(lists.storage.data(), lists.discharge.data(), &lists.rows);
  } else {
    raiseExecutorError(tqErrInvalidOption, "Invalid Routing_Model specified");
  }
}

}  // namespace velmora::exec
