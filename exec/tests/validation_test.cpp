// The checks before a run, as they leave Execute: every network rule, the
// storm settings, the input-hydrograph files and the Nolte zone, each with
// its exact number, source and text.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exec/executor.h"
#include "exec/executor_errors.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "model/subshed.h"

namespace velmora::exec {
namespace {

using model::BasinProject;
using model::etChannelRouting;
using model::etDetention;
using model::etDiversion;
using model::etJunction;
using model::etRetrieval;
using model::etSubshed;
using testing::errorOf;

// One row of the network table: the label doubles as the SCOPED_TRACE text and as the project file
// name, and code and description are the exact number and text Execute must raise.
struct NetworkCase {
  const char* name;
  // Builds the network in an empty county-method project.
  std::function<void(BasinProject&)> build;
  std::int32_t code;
  std::string description;
};

// Every test starts from a new project and one Executor. projects_ is the collection returned by
// newProject and project_ is the basin project that projectOf draws from it. Tests change one
// setting at a time and call Execute again on the same project.
class ValidationTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    ExecTest::SetUp();
    projects_ = newProject();
    project_ = projectOf(projects_);
    // The Executor is built once per test and reused by every Execute call in it, so state left by
    // an earlier failed run would show up in later checks.
    executor_ = std::make_unique<Executor>(testing::applicationFolder());
  }

  // Returns the ComponentError that Execute raises on the fixture's project. Each call sees
  // whatever settings the earlier steps of the test left behind.
  core::ComponentError executeError() {
    return errorOf([&] { executor_->Execute(project_); });
  }

  // A single design storm spec {24, 100}. Tests that need to reach checks past the storm settings
  // call this first.
  void addDesignStorm() { project_->PrecipDesign()->StormSpecs({model::DesignStormSpec{24, 100}}); }

  std::shared_ptr<model::Projects> projects_;
  std::shared_ptr<BasinProject> project_;
  std::unique_ptr<Executor> executor_;
};

// The element template's subbasin area of 0 and retrieval of no hydrograph
// name are refused before the network is checked.
void giveEverySubbasinAnArea(BasinProject& project) {
  // Only subsheds and retrievals change; every other element keeps its template values. It runs
  // after a case's build, so it also covers elements that are the subject of the case, such as
  // RTV1, and leaves the layout as the only fault.
  for (const std::shared_ptr<model::Element>& element : *project.Elements()) {
    if (element->ElementType() == etSubshed) element->Subshed()->Area(core::Value("0.5"));
    if (element->ElementType() == etRetrieval) element->Retrieval()->hydro_name(core::Value("DIV1"));
  }
}

// The code is passed bare and wrapped by core::interfaceError before comparing. Every error
// checked here carries a help context of 0.
void expectError(const core::ComponentError& error, std::int32_t code, const std::string& source,
                 const std::string& description) {
  EXPECT_EQ(error.number(), core::interfaceError(code));
  EXPECT_EQ(error.source(), source);
  EXPECT_EQ(error.description(), description);
  EXPECT_EQ(error.helpContext(), 0);
}

TEST_F(ValidationTest, EveryNetworkRuleFailsWithItsNumberSourceAndText) {
  // Each case adds its elements to an empty project, so an element given no downstream ID has no
  // outflow.
  const std::vector<NetworkCase> cases = {
      {"empty network", [](BasinProject&) {}, tqErrBadLayout, "No outfall element found"},
      {"junction with one inflow",
       [](BasinProject& p) {
         addElement(p, "WS1", etSubshed, "J1");
         addElement(p, "J1", etJunction);
       },
       tqErrBadLayout, "Must connect 2 or more elements to J1"},
      {"junction without inflows", [](BasinProject& p) { addElement(p, "J1", etJunction); }, tqErrBadLayout,
       "Must connect 2 or more elements to J1"},
      {"subbasin with an inflow",
       [](BasinProject& p) {
         // WS1 has no downstream and so is the outfall. It is still refused, because WS2 flows
         // into it.
         addElement(p, "WS2", etSubshed, "WS1");
         addElement(p, "WS1", etSubshed);
       },
       tqErrBadLayout, "No inflows permitted to subshed WS1"},
      {"retrieval with an inflow",
       [](BasinProject& p) {
         addElement(p, "WS1", etSubshed, "RTV1");
         addElement(p, "RTV1", etRetrieval);
       },
       tqErrBadLayout, "No inflows permitted to retrieval RTV1"},
      {"routing with two inflows",
       [](BasinProject& p) {
         // A routing element takes exactly one inflow. Two inflows fail with the same text as
         // none, which is the next case.
         addElement(p, "WS1", etSubshed, "CHA1");
         addElement(p, "WS2", etSubshed, "CHA1");
         addElement(p, "CHA1", etChannelRouting);
       },
       tqErrBadLayout, "Need to have one inflow to element CHA1"},
      {"routing without inflow", [](BasinProject& p) { addElement(p, "CHA1", etChannelRouting); }, tqErrBadLayout,
       "Need to have one inflow to element CHA1"},
      {"detention without inflow",
       [](BasinProject& p) {
         // The detention gets a two-row pond table, {0,0} and {1,10}, so the expected failure is
         // its missing inflow.
         std::vector<model::Det_Arr> rows = {{0, 0}, {1, 10}};
         addElement(p, "DE1", etDetention)->Detention()->PondProps(rows);
       },
       tqErrBadLayout, "Need to have one inflow to element DE1"},
      {"diversion with two inflows",
       [](BasinProject& p) {
         addElement(p, "WS1", etSubshed, "DV1");
         addElement(p, "WS2", etSubshed, "DV1");
         addElement(p, "DV1", etDiversion)->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
       },
       tqErrBadLayout, "Need to have one inflow to element DV1"},
      {"first broken element in collection order",
       [](BasinProject& p) {
         // Both elements break a rule: CHA2 has no inflow and J1 has none either. The message
         // names CHA2, the element added first, so the check stops at the first broken element in
         // the order of the collection.
         addElement(p, "CHA2", etChannelRouting);
         addElement(p, "J1", etJunction);
       },
       tqErrBadLayout, "Need to have one inflow to element CHA2"},
      {"a loop without outlet",
       [](BasinProject& p) {
         // Each of CHA1 and CHA2 has exactly one inflow, so the routing rule passes. With no
         // element leaving the loop there is no outfall, and the message names where the cycle
         // starts.
         addElement(p, "CHA1", etChannelRouting, "CHA2");
         addElement(p, "CHA2", etChannelRouting, "CHA1");
       },
       tqErrBadLayout,
       "No outfall element found. Network contains a cycle at CHA1: CHA1 flows to CHA2 and CHA2 back to CHA1"},
      {"a tributary flowing into a loop without outlet",
       [](BasinProject& p) {
         // J1 gets two inflows, WS1 and CHA1, so the junction rule passes. The cycle is reported
         // at J1, where the loop starts, and not at WS1, which only feeds it.
         addElement(p, "WS1", etSubshed, "J1");
         addElement(p, "J1", etJunction, "CHA1");
         addElement(p, "CHA1", etChannelRouting, "J1");
       },
       tqErrBadLayout,
       "No outfall element found. Network contains a cycle at J1: J1 flows to CHA1 and CHA1 back to J1"},
  };
  // Each case gets its own project, so no case sees another's elements. The design storm spec is
  // set on each project so the storm settings are not what fails.
  for (const NetworkCase& networkCase : cases) {
    SCOPED_TRACE(networkCase.name);
    std::shared_ptr<model::Projects> projects = newProject(std::string(networkCase.name) + ".velmo");
    std::shared_ptr<BasinProject> project = projectOf(projects);
    project->PrecipDesign()->StormSpecs({model::DesignStormSpec{24, 100}});
    networkCase.build(*project);
    giveEverySubbasinAnArea(*project);
    // The one executor_ runs every case. After each refused run its output file names and status
    // message are still empty strings, which shows that a failed check records no output.
    expectError(errorOf([&] { executor_->Execute(project); }), networkCase.code, kExecutorSource,
                networkCase.description);
    EXPECT_EQ(executor_->OutputFilename(), "");
    EXPECT_EQ(executor_->OutputFilenamexml(), "");
    EXPECT_EQ(executor_->StatusMessage(), "");
  }
}

// A null project is refused with kExecuteSource, not with the kExecutorSource that every other
// check here uses.
TEST_F(ValidationTest, AMissingProjectIsRefusedByExecute) {
  expectError(errorOf([&] { executor_->Execute(nullptr); }), tqErrBadLayout, kExecuteSource, "Blank project database");
}

// WS1 drains nowhere and WS2 drains through CHA1, so the network has two outfalls, and that is
// accepted.
TEST_F(ValidationTest, TwoSeparateOutletsPassTheNetworkCheck) {
  addElement(*project_, "WS1", etSubshed);
  addElement(*project_, "WS2", etSubshed, "CHA1");
  addElement(*project_, "CHA1", etChannelRouting);
  giveEverySubbasinAnArea(*project_);
  // The next check fails, so the network passed.
  project_->UseDesignStorm(false);
  const std::string missing = (folder_ / "storms" / "jan1997.txt").string();
  project_->PrecipHistorical()->Storm_File_Location(core::Value(missing));
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource, "Design storm file is missing: " + missing);
}

// The checks run in order: first the design storm list, then, once UseDesignStorm is false, the
// historical storm file. Each step changes one setting and expects the next message.
TEST_F(ValidationTest, StormSettingsOfACountyRunAreChecked) {
  addElement(*project_, "WS1", etSubshed);
  giveEverySubbasinAnArea(*project_);

  // Named among the faults of what the run reads, with the member.
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource,
              "Need to specify a design storm. Design storms: the list of the design storms (DesignStormSelection) "
              "holds no storm; it holds a StormSelection with the Duration and RecInterval of each design storm to "
              "run");

  project_->UseDesignStorm(false);
  // An empty location gets the long message that explains the member. A path that does not exist
  // gets the short message with the path.
  project_->PrecipHistorical()->Storm_File_Location(core::Value(""));
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource,
              "Design storm file is missing. Historical storm: the storm file (Storm_File_Location) is empty; it is "
              "the path of the storm's text file in HEC-1 card layout, absolute or from the project file's folder");

  const std::string missing = (folder_ / "storms" / "jan1997.txt").string();
  project_->PrecipHistorical()->Storm_File_Location(core::Value(missing));
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource, "Design storm file is missing: " + missing);

  // A storm file that is no regular file, or too large to be one, is
  // refused with the reason before anything is computed.
  const std::string fifo = (folder_ / "storm.fifo").string();
  // mkfifo creates a named pipe at the path. If it fails, the test stops instead of checking a
  // file that is not there.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  project_->PrecipHistorical()->Storm_File_Location(core::Value(fifo));
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource,
              "Design storm file cannot be read: " + fifo + ": a FIFO (named pipe), not a regular file");
  const std::string large = (folder_ / "large.txt").string();
  testing::writeFile(large, "KKGAGE01\n");
  // The file grows to 1024 * 1024 + 1 = 1048577 bytes, one byte past the 1 MiB that the message
  // gives as the most a storm file may hold.
  std::filesystem::resize_file(large, 1024 * 1024 + 1);
  project_->PrecipHistorical()->Storm_File_Location(core::Value(large));
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource,
              "Design storm file cannot be read: " + large + ": larger than 1 MiB, the most a storm file may hold");
}

// The template is loaded with its empty Storm_File_Location element removed. The member is then
// absent from Precip_Historical, which gets its own message, unlike the empty value in the test
// before.
TEST_F(ValidationTest, AHistoricalStormWithoutAStormFileEntryIsReported) {
  std::string text = testing::readFile(testing::applicationFolder() / "system" / "projtemp.xml");
  const std::string entry = "<Storm_File_Location />";
  // The entry must be present before erase is called, or find would return npos.
  ASSERT_NE(text.find(entry), std::string::npos);
  text.erase(text.find(entry), entry.size());
  testing::writeFile(folder_ / "nostormfile.velmo", text);
  std::shared_ptr<model::Projects> projects = model::Projects::Create();
  projects->LoadFrom((folder_ / "nostormfile.velmo").string());
  std::shared_ptr<BasinProject> project = projectOf(projects);
  project->UseDesignStorm(false);
  addElement(*project, "WS1", etSubshed);
  giveEverySubbasinAnArea(*project);

  expectError(errorOf([&] { executor_->Execute(project); }), tqErrIncompleteSpec, kExecutorSource,
              "Historical storm: the storm file (Storm_File_Location) is missing from Precip_Historical");
}

TEST_F(ValidationTest, AMissingInputHydrographFileIsReportedWithItsElement) {
  addDesignStorm();
  addElement(*project_, "WS1", etSubshed, "J1");
  std::shared_ptr<model::Element> input = addElement(*project_, "RTV1", etRetrieval, "J1");
  addElement(*project_, "J1", etJunction);
  giveEverySubbasinAnArea(*project_);
  // With IsRetrievel(false), RTV1 is refused because the HEC-DSS file named next does not exist in
  // folder_, and the message names the element.
  input->Retrieval()->IsRetrievel(false);
  const std::string file = (folder_ / "inflow.dss").string();
  input->Retrieval()->HECDSSFileName(file);

  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource,
              "Hydrograph input file is missing for RTV1: " + file);
  // The output file path is set before the input files are checked.
  EXPECT_EQ(executor_->OutputFilename(), (folder_ / "vm.hecout").string());
}

// Method 2 with one subbasin and no design storm. The failure is the Nolte zone, not the storm,
// and the text "two" gets the same message as no zone at all.
TEST_F(ValidationTest, ANolteProjectNeedsItsZoneButNoStorm) {
  project_->Method(core::Value(2));
  addElement(*project_, "WS1", etSubshed);

  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource, "Need to specify Nolte method zone parameters");

  project_->Nolte_Zone(core::Value("two"));
  expectError(executeError(), tqErrIncompleteSpec, kExecutorSource, "Need to specify Nolte method zone parameters");
  // A refused Nolte run writes no VelmoraPeaks.xml and sets no output file name.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "VelmoraPeaks.xml"));
  EXPECT_EQ(executor_->OutputFilename(), "");
}

// A project the desktop program saves from the new-project template: a new
// subbasin's tables hold the template's rows, whose RowID is empty, until
// the subbasin's editor loads them, which drops them. The run reads them as
// no rows either way; only an empty-keyed row that holds values is refused.
TEST_F(ValidationTest, AProjectSavedFromTheTemplateRunsWithOrWithoutTheTemplatesRows) {
  // Both subbasins get the same values. Only edited has its tables loaded, which drops the
  // template rows, while kept saves them as they were.
  addDesignStorm();
  const std::shared_ptr<model::Element> kept = addElement(*project_, "WS1", etSubshed, "J1");
  const std::shared_ptr<model::Element> edited = addElement(*project_, "WS2", etSubshed, "J1");
  addElement(*project_, "J1", etJunction);
  for (const std::shared_ptr<model::Element>& element : {kept, edited}) {
    model::Subshed& subbasin = *element->Subshed();
    subbasin.Area(core::Value("0.5"));
    subbasin.Lag_switch(core::Value(3));
    subbasin.Lag(core::Value(20));
    subbasin.Inf_Rate_bol(true);
    subbasin.Inf_Rate(core::Value("0.2"));
    subbasin.Pct_Imp_bol(true);
    subbasin.Pct_Imp(core::Value(30));
    subbasin.basin_n_bol(true);
    subbasin.basin_n(core::Value("0.05"));
  }
  // These calls load the edited subbasin's LossRates and BasinNs tables. WS1's tables are never
  // loaded.
  edited->Subshed()->LossRates();
  edited->Subshed()->BasinNs();
  const std::filesystem::path saved = folder_ / "saved.velmo";
  projects_->SaveWithXSL(saved.string(), 0);
  const std::string text = testing::readFile(saved);
  // A row with an empty RowID must still be in the saved file. Otherwise the run below would not
  // be tested on the template's rows.
  ASSERT_NE(text.find("<Row RowID=\"\">"), std::string::npos) << "the template's rows of WS1 are kept";

  // The saved file is run as a batch in folder_. Exit code 0, with err shown on failure, and the
  // written peaks file show that both kinds of subbasin ran.
  const testing::BatchRun batch = testing::runBatch({saved.string()}, folder_);
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_TRUE(std::filesystem::exists(folder_ / "VelmoraPeaks.xml"));
}

}  // namespace
}  // namespace velmora::exec
