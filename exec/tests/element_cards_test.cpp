// The element cards of small networks: what a failing element leaves in
// the deck and how its failure leaves Execute, the lags of each lag method,
// and a network without subbasins.

#include <gtest/gtest.h>

#include <filesystem>

#include "exec/executor.h"
#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "exec/tests/exec_test_support.h"
#include "exec/tests/sample_project.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/storm_settings.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/core/runtime_errors.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using core::Value;
using testing::deckLinesForComparison;
using testing::errorOf;

// Each test builds its own small network in a fresh project, runs it with method 8 and reads the
// deck it leaves; the deck assembly tests show that method 8 writes the decks without running
// HEC-1.
class ElementCardsTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    // The base fixture's SetUp runs first, and only then are the project and the executor made.
    ExecTest::SetUp();
    projects_ = newProject();
    project().Method(Value(8));
    // A single storm spec, so the deck that deck() reads belongs to that one storm.
    project().PrecipDesign()->StormSpecs({{6, 100}});
    executor_ = std::make_unique<Executor>(testing::applicationFolder());
  }

  // This is valid only after SetUp has filled projects_; every helper and test reaches the project
  // through it.
  model::BasinProject& project() { return *projectOf(projects_); }

  // A subbasin with its lag, imperviousness and loss rate given.
  model::Subshed& subbasin(const std::string& id, const std::string& downstream) {
    // An empty downstream id leaves the subbasin as the network's outlet. Lag_switch 3 takes the
    // given Lag, so 25 shows in the deck as "Using basin lag:  25.0 minutes", and no travel times
    // are needed.
    model::Subshed& subshed = *addElement(project(), id, model::etSubshed, downstream)->Subshed();
    subshed.Area(Value("0.1"));
    subshed.Lag_switch(Value("3"));
    subshed.Lag(Value("25"));
    subshed.Pct_Imp_bol(true);
    subshed.Pct_Imp(Value("20"));
    subshed.Inf_Rate_bol(true);
    subshed.Inf_Rate(Value("0.2"));
    return subshed;
  }

  // errorOf runs Execute and hands back the ComponentError it throws, so a test can check its
  // number, code, source and text.
  core::ComponentError failedRun() {
    return errorOf([&] { executor_->Execute(projectOf(projects_)); });
  }
  // This reads the single-storm deck from the test folder, through the same comparison reading
  // that the reviewed-deck tests use.
  std::vector<std::string> deck() const { return deckLinesForComparison(folder_ / kDeckFileName); }

  std::shared_ptr<model::Projects> projects_;
  std::unique_ptr<Executor> executor_;
};

TEST_F(ElementCardsTest, AGivenLagCountsWithoutAnyLagComment) {
  subbasin("WS001", "");
  executor_->Execute(projectOf(projects_));
  const std::vector<std::string> lines = deck();
  ASSERT_GT(lines.size(), 5u);
  // The fourth line of the deck closes the lag computations at once, with no "Lag computation for
  // station" comment before it, because lag method 3 computes nothing.
  EXPECT_EQ(lines[4], "* End of lag computations");
  bool lagUsed = false;
  for (const std::string& line : lines) lagUsed = lagUsed || line == "*   Using basin lag:  25.0 minutes";
  EXPECT_TRUE(lagUsed);
}

TEST_F(ElementCardsTest, ANetworkWithoutSubbasinsStillRuns) {
  // The sample DSS file becomes the retrieval's source, and the pathname below names a record in
  // it.
  fs::copy_file(testing::applicationFolder() / "examples" / "sample-inflow.dss", folder_ / "inflow.dss");
  model::Retrieval& inflow = *addElement(project(), "RTV001", model::etRetrieval, "CH1")->Retrieval();
  inflow.IsRetrievel(false);
  inflow.HECDSSFileName((folder_ / "inflow.dss").string());
  serith::Pathname record;
  record.setName("/NORTH FORK/GAGE 12/FLOW//15MIN/DESIGN 100YR/");
  inflow.DSSPathname(record);
  inflow.Area(Value("0.75"));
  addElement(project(), "CH1", model::etChannelRouting);

  // A maximum lag of 0: the storm's length alone gives the time steps.
  executor_->Execute(projectOf(projects_));
  std::vector<std::string> lines = deck();
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[4], "* End of lag computations");
  // The NQ field, in columns 24 to 31, reads 360 here. With no subbasin there is no lag to add
  // steps, so the storm alone sets it.
  EXPECT_EQ(lines[7], "IT     1 31DEC99    2400     360                    1900");
  EXPECT_EQ(lines.back(), "ZZ");
}

TEST_F(ElementCardsTest, AnUnknownRoutingModelStopsTheRunBeforeAnyDeckIsWritten) {
  subbasin("WS001", "CH1");
  // Routing model 7 lies outside the range 0 to 4 that the message lists.
  addElement(project(), "CH1", model::etChannelRouting)->Routing()->Routing_Model(Value("7"));
  const core::ComponentError error = failedRun();
  EXPECT_EQ(error.number(), core::interfaceError(tqErrInvalidOption));
  EXPECT_EQ(error.source(), kExecutorSource);
  EXPECT_EQ(error.description(),
            "Invalid Routing_Model specified. Channel routing CH1: the routing model (Routing_Model) \"7\" is out of "
            "range; it is 0 Muskingum, 1 Muskingum-Cunge standard section, 2 Muskingum-Cunge eight-point section, 3 "
            "modified Puls or 4 kinematic wave");
  // The decks are rehearsed before any is written.
  EXPECT_FALSE(std::filesystem::exists(folder_ / kDeckFileName));
}

TEST_F(ElementCardsTest, ARetrievalOfANameNobodySavesStopsTheRunBeforeAnyDeckIsWritten) {
  subbasin("WS001", "JNC001");
  // No element saves a hydrograph named "Lost", so the retrieval has nothing to read.
  addElement(project(), "RTV001", model::etRetrieval, "JNC001")->Retrieval()->hydro_name(Value("Lost"));
  addElement(project(), "JNC001", model::etJunction);
  const core::ComponentError error = failedRun();
  EXPECT_EQ(error.number(), core::interfaceError(tqErrUndefHydrograph));
  EXPECT_EQ(error.description(), "Hydrograph retrieval: Lost is undefined. Retrieval RTV001");
  EXPECT_FALSE(std::filesystem::exists(folder_ / kDeckFileName));
}

TEST_F(ElementCardsTest, AnEngineFailureInsideAnElementLeavesExecuteWithTheEngineText) {
  subbasin("WS001", "DE001");
  model::Detention& pond = *addElement(project(), "DE001", model::etDetention)->Detention();
  // A discharge no field of its card can hold (the run's checks refuse the
  // pond descriptions the engine does not know before it runs).
  std::vector<model::Det_Arr> rows = {{0, 0}, {1, 500000000.0f}};
  pond.PondProps(rows);
  const core::ComponentError error = failedRun();
  EXPECT_EQ(error.code(), tqErrFailedDLLcall);
  EXPECT_EQ(error.description(), "(DETENTION) " + executor_->context().engine.messageText(8192) +
                                     ". Detention DE001: the SQ card's field in columns 9-16 cannot hold the value "
                                     "500000000");
}

TEST_F(ElementCardsTest, AnEmptyPondTableOrAFieldThatIsNoNumberFails) {
  subbasin("WS001", "DE001");
  model::Detention& pond = *addElement(project(), "DE001", model::etDetention)->Detention();
  // The empty table is caught by the checks, so the error is tqErrIncompleteSpec, not an engine
  // failure.
  pond.EmptyPondProps();
  // Refused by the run's checks before the deck builder meets it (error 9).
  const core::ComponentError empty = failedRun();
  EXPECT_EQ(empty.code(), tqErrIncompleteSpec);
  EXPECT_EQ(empty.description(), "Detention DE001: the pond table (Det) holds no row; HEC-1 takes 2 to 20: add rows");

  std::vector<model::Det_Arr> rows = {{0, 0}, {1, 10}};
  pond.PondProps(rows);
  // The rows are now valid, so the only fault left is the outlet area that is not a number.
  pond.O_area(Value("wide"));
  const core::ComponentError error = failedRun();
  EXPECT_EQ(error.code(), tqErrIncompleteSpec);
  EXPECT_EQ(error.description(),
            "Detention DE001: the outlet's area (O_area) \"wide\" is not a number; it is a number with a point as "
            "the decimal separator: square feet, at least 0");
}

TEST_F(ElementCardsTest, LagsThatComeOutZeroReportIncompleteInput) {
  model::Subshed& timed = subbasin("WS001", "");
  timed.Lag_switch(Value("1"));
  // The reaches that count have no row: no travel time.
  timed.UseOverland(true);
  core::ComponentError error = failedRun();
  EXPECT_EQ(error.number(), core::interfaceError(tqErrIncompleteSpec));
  EXPECT_EQ(error.description(), "WS001: Incomplete travel time specification");

  // Basin n with no length, centroid length or slope would come out as no
  // lag: the run refuses each of them first.
  timed.Lag_switch(Value("2"));
  error = failedRun();
  EXPECT_EQ(error.code(), tqErrIncompleteSpec);
  const std::string basinN = "; the lag from basin \"n\" (Lag_switch 2) is computed from ";
  const std::string aboveZero = "a number above 0 with a point as the decimal separator: ";
  EXPECT_EQ(error.description(),
            "Subbasin WS001: the length of the longest watercourse (Length) \"0\" is not above 0" + basinN +
                "it: " + aboveZero + "feet\r\nSubbasin WS001: the length to the centroid (Lca) \"0\" is not above 0" +
                basinN + "it: " + aboveZero + "feet\r\nSubbasin WS001: the slope (Slope) \"0\" is not above 0" +
                basinN + "its square root: " + aboveZero + "feet per foot");

  // A lag method that is not a number is refused before any lag is computed.
  timed.Lag_switch(Value("fast"));
  error = failedRun();
  EXPECT_EQ(error.code(), tqErrIncompleteSpec);
  EXPECT_EQ(error.description(),
            "Subbasin WS001: the lag method (Lag_switch) \"fast\" is not a number; it is 1 (the lag from the travel "
            "times), 2 (from basin \"n\") or 3 (the given Lag)");
}

TEST_F(ElementCardsTest, AnElementOfNoKnownKindIsRefusedNamingWhatItsKindHolds) {
  subbasin("WS001", "X1");
  addElement(project(), "X1", model::etJunction);
  subbasin("WS002", "X1");
  // Elem_Type is rewritten from 5 to 9 in the saved text and the file is loaded again, so the
  // loaded project holds a kind that no element type has.
  projects_->SaveTo(projects_->LastPathnameLoaded(), true);
  std::string text = testing::readFile(projects_->LastPathnameLoaded());
  const std::string junction = "Elem_ID=\"X1\" Elem_Type=\"5\"";
  ASSERT_NE(text.find(junction), std::string::npos);
  text.replace(text.find(junction), junction.size(), "Elem_ID=\"X1\" Elem_Type=\"9\"");
  testing::writeFile(projects_->LastPathnameLoaded(), text);
  projects_->LoadFrom(projects_->LastPathnameLoaded());
  // The network is whole but for the element's kind.
  project().Elements()->item(std::string_view("WS002"))->Downstream_ID(Value(""));

  // The check names the element and the raw "9", then lists the six kinds it accepts.
  const core::ComponentError error = failedRun();
  EXPECT_EQ(error.number(), core::interfaceError(tqErrIncompleteSpec));
  EXPECT_EQ(error.description(),
            "Element X1: the kind of element (Elem_Type) \"9\" is out of range; it is 1 diversion, 2 detention, 3 "
            "channel routing, 4 subbasin, 5 junction or 6 retrieval");
}

}  // namespace
}  // namespace velmora::exec
