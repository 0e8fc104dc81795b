// The Nolte road: land-use areas of a subbasin, the results text and file.

#include "exec/nolte_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exec/executor.h"
#include "exec/executor_errors.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/core/file_changes.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

// Each test gets a project of its own from newProject; projects_ holds the collection and project_
// the basin project inside it, which every helper and run below works on.
class NolteRunTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    ExecTest::SetUp();
    projects_ = newProject();
    project_ = projectOf(projects_);
  }

  // Adds a subbasin with one Nolte_Imper row per entry of `areas`, keyed by its place in the list,
  // so a caller names a class by position: the fifth entry goes under R05.
  std::shared_ptr<model::Element> subbasinWithAreas(const std::string& id, const std::vector<std::string>& areas) {
    std::shared_ptr<model::Element> subbasin = addElement(*project_, id, model::etSubshed);
    int row = 1;
    for (const std::string& area : areas) {
      // Rows 1 to 9 get a leading zero ("R09"); row 10 gives "R10", so every key has two digits.
      const std::string key = (row < 10 ? "R0" : "R") + std::to_string(row);
      subbasin->Subshed()->NolteImpers()->Add(key)->Area(core::Value(area));
      ++row;
    }
    return subbasin;
  }

  std::shared_ptr<model::Projects> projects_;
  std::shared_ptr<model::BasinProject> project_;
};

// Each row is the area of the class its key names (letter case ignored),
// whatever the order of the rows; a class without a row has none.
TEST_F(NolteRunTest, LandUseAreasGoToTheClassesTheirKeysNameByTheirLeadingNumbers) {
  // The rows are added out of order and with odd texts; per the expected array, "r02" still
  // reaches class 2, "12 ac" counts as 12, and both the empty text of R01 and the "x" of R10 count
  // as 0.
  const auto subbasin = addElement(*project_, "WS1", model::etSubshed);
  model::NolteImpers& rows = *subbasin->Subshed()->NolteImpers();
  rows.Add("R05")->Area(core::Value("0.5"));
  rows.Add("r02")->Area(core::Value("12 ac"));
  rows.Add("R01")->Area(core::Value(""));
  rows.Add("R10")->Area(core::Value("x"));
  // The whole array is compared at once, so a stray value in any class fails the test.
  const NolteImperAreas areas = GetNolteImperAreas(*subbasin, project_->NolteShedProps());
  const NolteImperAreas expected = {0, 12.0f, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(areas, expected);
}

TEST_F(NolteRunTest, AKeyThatNamesNoClassIsOutOfRange) {
  // The template's ten classes are R01 to R10.
  for (const char* key : {"R11", "R1", "X"}) {
    SCOPED_TRACE(key);
    // Each key gets a subbasin of its own (WSR11, WSR1, WSX) so the cases don't share rows; "R1"
    // is refused too, since only the two-digit key names class 1.
    const auto subbasin = addElement(*project_, std::string("WS") + key, model::etSubshed);
    subbasin->Subshed()->NolteImpers()->Add(key)->Area(core::Value("1"));
    // errorOf catches the error thrown by the call; its number and description name the row key
    // that matched no class.
    const core::ComponentError error = errorOf([&] { GetNolteImperAreas(*subbasin, project_->NolteShedProps()); });
    EXPECT_EQ(error.number(), 9);
    EXPECT_EQ(error.description(), "Subscript out of range: row " + std::string(key) +
                                       " of Nolte_Imper names no Nolte land use of NolteShedProps");
  }
}

TEST_F(NolteRunTest, TheResultsTextListsTheEntriesInOrderWithTwoDecimals) {
  NolteResults results;
  // NoltePeak's fields are the design flow, the percent impervious and the drainage area, as the
  // expected text shows: 12.345 is written 12.35, 0.5 is written 0.50.
  results.add(NoltePeak{12.345f, 50.0f, 0.5f}, "WS1");
  // The ID "J&1" must come out as "J&amp;1"; entries appear in the order they were added, after
  // the head text and the Zone element.
  results.add(NoltePeak{1234.5f, 0.0f, 1100.0f}, "J&1");
  EXPECT_EQ(nolteResultsText("<head>", "2", results),
            "<head><Zone>2</Zone>"
            "<ElemID><ElemName>WS1</ElemName><DrainageArea>0.50</DrainageArea><Impervious>50.00</Impervious>"
            "<DesignQ>12.35</DesignQ></ElemID>"
            "<ElemID><ElemName>J&amp;1</ElemName><DrainageArea>1100.00</DrainageArea><Impervious>0.00</Impervious>"
            "<DesignQ>1234.50</DesignQ></ElemID>"
            "</NolteResults>");
}

TEST_F(NolteRunTest, TheResultsFileIsWellFormedAndEscaped) {
  project_->ProjTitle(core::Value("Dry Creek & Sons"));
  project_->Nolte_Zone(core::Value(2));
  NolteResults results;
  results.add(NoltePeak{10.0f, 20.0f, 30.0f}, "WS1");
  const fs::path file = folder_ / "VelmoraPeaks.xml";
  // Besides the results, the writer copies VelPeakResults.xsl from the application folder next to
  // the file, which the stylesheet instruction points to by its bare name.
  WriteNolteResultsXml(file, *project_, results, testing::applicationFolder(), core::notRecorded());

  const std::string text = testing::readFile(file);
  EXPECT_NE(text.find("<ProjectName>Dry Creek &amp; Sons</ProjectName>"), std::string::npos) << text;
  EXPECT_NE(text.find("<?xml-stylesheet type=\"text/xsl\" href=\"VelPeakResults.xsl\"?>"), std::string::npos);
  EXPECT_NE(text.find("<DesignQ>10.00</DesignQ>"), std::string::npos);
  // The style sheet was put beside it.
  EXPECT_TRUE(fs::exists(folder_ / "VelPeakResults.xsl"));
}

TEST_F(NolteRunTest, ATextThatDoesNotParseWritesNoFile) {
  const fs::path file = folder_ / "VelmoraPeaks.xml";
  // The Zone element is never closed, so the text doesn't parse; the call must fail before it
  // creates the file.
  const core::ComponentError error =
      errorOf([&] { saveResultsDocument(file, "<NolteResults><Zone>1</NolteResults>", core::notRecorded()); });
  EXPECT_NE(error.number(), 0);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(NolteRunTest, AReadOnlyResultsFileIsNotReplaced) {
  project_->Nolte_Zone(core::Value(1));
  const fs::path file = folder_ / "VelmoraPeaks.xml";
  testing::writeFile(file, "old");
  // Removing owner write makes the file read-only, so the writer's replacement must fail and the
  // old text stay.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
  errorOf([&] {
    WriteNolteResultsXml(file, *project_, NolteResults(), testing::applicationFolder(), core::notRecorded());
  });
  // Write permission is given back before the check, so the file is left writable whatever the
  // assertion finds.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(testing::readFile(file), "old");
}

// Nolte runs through Execute, with the staged engine and zone tables.
class NolteRoadTest : public NolteRunTest {
 protected:
  void SetUp() override {
    NolteRunTest::SetUp();
    // Method 2 is the Nolte method and zone 2 has a zone table, so a plain run reaches the Nolte
    // steps.
    project_->Method(core::Value(2));
    project_->Nolte_Zone(core::Value(2));
    executor_ = std::make_unique<Executor>(testing::applicationFolder());
  }

  // A subbasin draining into `downstream` with a Nolte area in acres; `fractions` makes its rows
  // fractions or percentages of the area rather than areas, and the totals are then checked.
  std::shared_ptr<model::Element> subbasin(const std::string& id, const std::string& downstream, double acres,
                                           bool fractions, const std::vector<std::string>& areas) {
    std::shared_ptr<model::Element> element = subbasinWithAreas(id, areas);
    element->Downstream_ID(core::Value(downstream));
    element->Subshed()->AreaNolte(core::Value(acres));
    element->Subshed()->SpecFractionNolteimper(fractions);
    return element;
  }

  // Valid only after Execute; it reads the entry that the last run recorded for `id`.
  const NoltePeak& peakOf(const std::string& id) const { return executor_->outcome().nolteResults.item(id); }

  std::unique_ptr<Executor> executor_;
};

TEST_F(NolteRoadTest, AJunctionTakesTheImperviousnessOfItsSubbasinsWeightedByTheirAreas) {
  // Class 5 is 20 % impervious in the template; class 2 is made 60 %.
  subbasin("WS1", "J1", 10, true, {"0", "0", "0", "0", "1"});
  subbasin("WS2", "CHA1", 30, false, {"0", "7.5"});
  addElement(*project_, "CHA1", model::etChannelRouting, "J1");
  addElement(*project_, "J1", model::etJunction);
  // The project is saved, its class 2 value in NolteShedProps is edited in the text, and it is
  // loaded again; project_ is fetched anew so the run uses the reloaded project.
  std::shared_ptr<model::Projects> projects = project_->Parent();
  projects->SaveTo((folder_ / "project.velmo").string(), false);
  std::string text = testing::readFile(folder_ / "project.velmo");
  const std::string multiFamily = "<ImperArea>0.65</ImperArea>";
  // The search starts at NolteShedProps so the 0.65 replaced is the one in the land-use table.
  const std::size_t at = text.find(multiFamily, text.find("<NolteShedProps>"));
  ASSERT_NE(at, std::string::npos);
  text.replace(at, multiFamily.size(), "<ImperArea>0.6</ImperArea>");
  testing::writeFile(folder_ / "project.velmo", text);
  projects->LoadFrom((folder_ / "project.velmo").string());
  project_ = projectOf(projects);

  executor_->Execute(project_);
  const NolteResults& results = executor_->outcome().nolteResults;
  // Three entries, WS1, WS2 and J1, with J1 last: the channel CHA1 gets no entry of its own.
  ASSERT_EQ(results.count(), 3);
  EXPECT_EQ(results.keyAt(3).value_or(""), "J1");
  EXPECT_FLOAT_EQ(peakOf("WS1").ImperviousPercent, 20.0f);
  EXPECT_NEAR(peakOf("WS2").ImperviousPercent, 60.0f, 1e-4);
  // J1 drains 10 + 30 = 40 acres, WS2 reaching it through CHA1, and is (10 × 20 + 30 × 60) / 40 =
  // 50 % impervious.
  EXPECT_FLOAT_EQ(peakOf("J1").DrainageArea, 40.0f);
  EXPECT_NEAR(peakOf("J1").ImperviousPercent, 50.0f, 1e-4);
  EXPECT_NE(testing::readFile(folder_ / "VelmoraPeaks.xml").find("<Impervious>50.00</Impervious>"), std::string::npos);
}

TEST_F(NolteRoadTest, LandUseTotalsAreCheckedOnlyForFractionsAndPercentages) {
  struct Case {
    bool fractions;
    std::vector<std::string> areas;
    bool passes;
  };
  // Fractions must total 1 and percentages 100 within a tolerance that lets 100.05 pass and 100.2
  // fail; areas (fractions false) aren't checked, so their 100.2 passes.
  const Case cases[] = {
      {true, {"0.5", "0.5"}, true},  {false, {"0.5", "0.5"}, true}, {true, {"50", "50.05"}, true},
      {true, {"50", "50.2"}, false}, {false, {"50", "50.2"}, true},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index);
    // A new project file per case, since every case reuses the ID WS1; the same executor runs them
    // all.
    std::shared_ptr<model::Projects> projects = newProject("case" + std::to_string(index++) + ".velmo");
    project_ = projectOf(projects);
    project_->Method(core::Value(2));
    project_->Nolte_Zone(core::Value(2));
    subbasin("WS1", "", 10, c.fractions, c.areas);
    if (c.passes) {
      executor_->Execute(project_);
      // Classes 1 and 2 are 90 % and 65 % impervious in the template.
      EXPECT_NEAR(peakOf("WS1").ImperviousPercent, 77.5f, 0.1f);
    } else {
      const core::ComponentError error = errorOf([&] { executor_->Execute(project_); });
      EXPECT_EQ(error.number(), core::interfaceError(tqErrFailedDLLcall));
      EXPECT_EQ(error.source(), kExecutorSource);
      EXPECT_EQ(error.description(), "(While Processing WS1: AREAWEIGHTING) Areas/percentages don't total correctly");
    }
  }
}

TEST_F(NolteRoadTest, AJunctionThatDrainsNoAreaFailsUnderItsStepAndKeepsTheEntriesBefore) {
  // Subbasins of no area: the junction below them drains none.
  subbasin("WS1", "J1", 0, true, {"1"});
  subbasin("WS2", "J1", 0, true, {"1"});
  addElement(*project_, "J1", model::etJunction);

  // The junction's total drainage area is 0, so the weighting by area divides by zero; the entries
  // recorded before J1 stay in the outcome and no results file is written.
  const core::ComponentError error = errorOf([&] { executor_->Execute(project_); });
  EXPECT_EQ(error.number(), core::interfaceError(11));
  EXPECT_EQ(error.source(), kExecutorSource);
  EXPECT_EQ(error.description(), "While Processing J1: Division by zero");
  EXPECT_TRUE(executor_->outcome().nolteResults.contains("WS1"));
  EXPECT_TRUE(executor_->outcome().nolteResults.contains("WS2"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "VelmoraPeaks.xml"));
}

TEST_F(NolteRoadTest, EngineFailuresNameTheStepAndTheEngineText) {
  subbasin("WS1", "", 10, true, {"1"});
  // Zones 1 to 3 have tables, so zone 4 fails already while the zones are read, before any
  // subbasin.
  project_->Nolte_Zone(core::Value(4));
  core::ComponentError error = errorOf([&] { executor_->Execute(project_); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrFailedDLLcall));
  EXPECT_EQ(
      error.description(),
      "(While Reading Nolte zones: NOLTEINIT) Invalid Nolte hydrologic zone number. The Nolte zone (Nolte_Zone) 4 "
      "is none of the zones with a zone table: 1, 2 and 3");

  project_->Nolte_Zone(core::Value(2));
  // After the zone is put right, the same executor runs again; 1301 acres is one past the 1300
  // acres the Nolte tables cover.
  project_->Elements()->item("WS1")->Subshed()->AreaNolte(core::Value(1301));
  error = errorOf([&] { executor_->Execute(project_); });
  EXPECT_EQ(error.description(),
            "(While Processing WS1: NOLTE) Specified Nolte basin area is inconsistent. The drainage area of 1301.00 "
            "acres is more than the 1300 acres the Nolte method answers for");
}

TEST_F(NolteRoadTest, ANegativeNolteAreaNamesTheSubbasinAndItsArea) {
  // Minus the acres, as under the county method's sign convention: the
  // Nolte area is always in acres.
  subbasin("WS1", "J1", 10, true, {"1"});
  // WS2's negative area fails while the areas are totalled, before the Nolte peaks, so no results
  // file is written.
  subbasin("WS2", "J1", -268.8, true, {"1"});
  addElement(*project_, "J1", model::etJunction);
  const core::ComponentError error = errorOf([&] { executor_->Execute(project_); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrFailedDLLcall));
  EXPECT_EQ(error.description(),
            "(While Computing areas: UPSTREAMAREAS) Incorrect entry in node list. Subbasin WS2: its Nolte area "
            "(AreaNolte) is -268.8 acres; the Nolte area is in acres, 0 or more");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "VelmoraPeaks.xml"));
}

}  // namespace
}  // namespace velmora::exec
