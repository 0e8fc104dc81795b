// The county HEC-1 road end to end on the example project: Execute writes
// the decks, runs the real HEC-1 program per storm and writes the results
// file, compared with the reviewed one; WriteExportFiles then writes the
// files of each run method, with its status text and its failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/tests/results_fixture.h"
#include "exec/tests/sample_project.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "platform/workbook/testing/xlsx_contents.h"
#include "platform/xml/node.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;
using testing::readFile;

// The example's elements in collection order; every one is exported.
const char* const kElementIds[] = {"WS001", "CHA001", "WS002", "JNC001", "DV001",  "CHA002", "RTV001",
                                   "WS003", "JNC002", "DE001", "RTV002", "RTV003", "JNC003"};
const char* const kStorms[] = {"100YR-06HR", "100YR-24HR"};

class CountyRunTest : public testing::SampleProjectTest {
 protected:
  fs::path file(const std::string& name) const { return projectFolder_ / name; }

  // Runs the analysis with the method, failing the test with the listing
  // when the run fails.
  void execute(int method) {
    project().Method(core::Value(method));
    try {
      executor_->Execute(projects_->item(1));
    } catch (const core::ComponentError& error) {
      FAIL() << error.description() << "\n" << readFile(file("vm.hecout"));
    }
  }
  void exportFiles() { executor_->WriteExportFiles(projects_->item(1)); }

  std::string exportedStatus() const {
    return "HEC-1 executed, and output was successfully exported to folder " + projectFolder_.string();
  }

  // The text with the project folder written <folder> and the generator's
  // date blanked.
  std::string normalized(const std::string& text) const {
    std::string result = testing::withoutGeneratorDate(text);
    const std::string folder = projectFolder_.string();
    for (std::size_t at = result.find(folder); at != std::string::npos; at = result.find(folder, at)) {
      result.replace(at, folder.size(), "<folder>");
    }
    return result;
  }
};

TEST_F(CountyRunTest, MethodSevenRunsEveryStormAndSummarizesItsHydrographs) {
  execute(7);
  EXPECT_EQ(executor_->StatusMessage(), "HEC-1 executed successfully in folder " + projectFolder_.string());
  EXPECT_EQ(executor_->OutputFilename(), file("vm.hecout").string());
  EXPECT_EQ(executor_->OutputFilenamexml(), file("VelmoraPeaks.xml").string());
  EXPECT_EQ(executor_->outcome().timeStepsPerStorm.size(), 2u);
  testing::expectReviewedFile(normalized(readFile(file("VelmoraPeaks.xml"))), "VelmoraPeaks sample.xml");

  exportFiles();
  EXPECT_EQ(executor_->StatusMessage(), "HEC-1 computations completed successfully");
  for (const auto& entry : fs::directory_iterator(projectFolder_)) {
    EXPECT_EQ(entry.path().filename().string().find("OAKDALE.Velmora"), std::string::npos) << entry.path();
  }
}

TEST_F(CountyRunTest, AHistoricalStormIsRunAndSummarizedUnderItsOwnName) {
  fs::copy_file(testing::fixturePath("oakdale-gage.txt"), file("oakdale-gage.txt"));
  project().UseDesignStorm(false);
  project().PrecipHistorical()->Storm_File_Location(core::Value("oakdale-gage.txt"));
  execute(6);
  const std::string results = readFile(file("VelmoraPeaks.xml"));
  EXPECT_EQ(results.find("<Storm>", results.find("<Storm>") + 1), std::string::npos);
  EXPECT_NE(results.find("<StormInfo>Historical Storm</StormInfo>\r\n  <!-- Summarizing from "
                         "/OAKDALE////1MIN/HIST-STORM/"),
            std::string::npos)
      << results;
  EXPECT_EQ(results.find("<PeakFlow></PeakFlow>"), std::string::npos) << results;

  exportFiles();
  const std::vector<workbook::testing::XlsxSheet> sheets =
      workbook::testing::readXlsx(file("OAKDALE.Velmora Hydrographs.xlsx"));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "HIST-STORM");
}

TEST_F(CountyRunTest, MethodThreeExportsThePeaksOfEachStormAsInTheResults) {
  execute(3);
  exportFiles();
  EXPECT_EQ(executor_->StatusMessage(), exportedStatus());
  for (const char* storm : kStorms) {
    const std::vector<workbook::testing::XlsxSheet> sheets =
        workbook::testing::readXlsx(file(std::string("OAKDALE.Velmora Peaks ") + storm + ".xlsx"));
    ASSERT_EQ(sheets.size(), 1u) << storm;
    int row = 2;
    for (const char* id : kElementIds) {
      const std::string r = std::to_string(row++);
      EXPECT_EQ(sheets[0].at("A" + r).value, id) << storm;
      EXPECT_GE(sheets[0].at("B" + r).number(), 0.0) << storm << " " << id;
    }
  }
  // The listing's 24-hour peak of the first subbasin, 383.0 cfs.
  const workbook::testing::XlsxSheet day =
      workbook::testing::readXlsx(file("OAKDALE.Velmora Peaks 100YR-24HR.xlsx")).at(0);
  EXPECT_NEAR(day.at("B2").number(), 383.0, 0.05);
}

TEST_F(CountyRunTest, MethodFourWritesAPondPackFileForEveryElementAndStorm) {
  execute(4);
  exportFiles();
  EXPECT_EQ(executor_->StatusMessage(), exportedStatus());
  const std::vector<std::int32_t> steps = executor_->outcome().timeStepsPerStorm;
  for (std::size_t k = 0; k < 2; ++k) {
    for (const char* id : kElementIds) {
      const std::string text =
          readFile(file(std::string("OAKDALE.Velmora PondPack ") + id + " " + kStorms[k] + ".txt"));
      EXPECT_EQ(text.rfind("MIN\r\n00:00\r\n 1 \r\n " + std::to_string(steps[k]) + " \r\nCFS\r\n", 0), 0u)
          << id << " " << kStorms[k];
      std::size_t lines = 0;
      for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
      EXPECT_EQ(lines, 5u + static_cast<std::size_t>(steps[k])) << id;
    }
  }
}

TEST_F(CountyRunTest, MethodFiveWritesAnXpswmmFilePerStormWithEveryElement) {
  execute(5);
  exportFiles();
  EXPECT_EQ(executor_->StatusMessage(), exportedStatus());
  for (const char* storm : kStorms) {
    const std::string text = readFile(file(std::string("OAKDALE.Velmora Hydrographs ") + storm + ".xpx"));
    EXPECT_NE(text.find(std::string("  Base pathname:   /OAKDALE////1MIN/") + storm + "/"), std::string::npos);
    EXPECT_NE(text.find("  Velmora project: " + file("sample.velmo").string() + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("DATA  YZERO  \"\" 0 1  2000 \r\n"), std::string::npos);
    for (const char* id : kElementIds) {
      EXPECT_NE(text.find(std::string("DATA QCARD \"") + id + "\"  0 "), std::string::npos) << id;
      EXPECT_NE(text.find(std::string("/* End of hydrograph from ") + id + " */\r\n\r\n"), std::string::npos) << id;
    }
    EXPECT_EQ(text.find("Skipping"), std::string::npos);
  }
}

TEST_F(CountyRunTest, MethodSixWritesOneHydrographWorkbookWithASheetPerStorm) {
  execute(6);
  exportFiles();
  EXPECT_EQ(executor_->StatusMessage(), exportedStatus());
  const std::vector<workbook::testing::XlsxSheet> sheets =
      workbook::testing::readXlsx(file("OAKDALE.Velmora Hydrographs.xlsx"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "100YR-24HR");
  EXPECT_EQ(sheets[1].name, "100YR-06HR");
  const workbook::testing::XlsxSheet& sheet = sheets[0];
  // 13 flows, and the pond's storage and stage after its flow (column K).
  EXPECT_EQ(sheet.at("K2").value, "DE001");
  EXPECT_EQ(sheet.at("K1").value, "FLOW");
  EXPECT_EQ(sheet.at("L1").value, "STORAGE");
  EXPECT_EQ(sheet.at("M1").value, "STAGE");
  EXPECT_EQ(sheet.at("P2").value, "JNC003");
  EXPECT_EQ(sheet.cells.count("Q1"), 0u);
  const std::int32_t steps = executor_->outcome().timeStepsPerStorm[1];
  EXPECT_EQ(sheet.cells.count("A" + std::to_string(steps + 2)), 1u);
  EXPECT_EQ(sheet.cells.count("A" + std::to_string(steps + 3)), 0u);
}

TEST_F(CountyRunTest, AnExportThatCannotReplaceItsFileFailsAfterACompletedRun) {
  execute(3);
  const fs::path workbook = file("OAKDALE.Velmora Peaks 100YR-24HR.xlsx");
  testing::writeFile(workbook, "kept");
  fs::permissions(workbook, fs::perms::owner_write, fs::perm_options::remove);
  const core::ComponentError error = errorOf([&] { exportFiles(); });
  fs::permissions(workbook, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(error.number(), core::interfaceError(tqErrExecGeneral));
  EXPECT_EQ(error.description().rfind("Unable to export results: ", 0), 0u) << error.description();
  EXPECT_EQ(readFile(workbook), "kept");
  // The first storm's workbook, written before the failure, stays.
  EXPECT_TRUE(fs::exists(file("OAKDALE.Velmora Peaks 100YR-06HR.xlsx")));
}

// The input hydrograph holds 15-minute values from 1/1/2000 to 1/3/2000. A
// run that starts between two of them copies from the one before, so
// HEC-1 has every value it interpolates; a run that meets only part of the
// record runs, and HEC-1 warns of the values it takes as 0.
TEST_F(CountyRunTest, AnInputHydrographIsCopiedFromItsValueBeforeTheStartAndAPartialWindowKeepsItsWarning) {
  struct Case {
    const char* start;
    std::vector<std::string> inputWarnings;
  };
  const Case cases[] = {
      {"1/1/2000 7:05:00 AM", {}},
      {"1/2/2000 11:00:00 PM",
       {"100YR-06HR: STATION RTV001: 43 MISSING INPUT VALUES TAKEN AS 0",
        "100YR-24HR: STATION RTV001: 115 MISSING INPUT VALUES TAKEN AS 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    project().StartDate(core::Value(c.start));
    execute(7);
    std::vector<std::string> inputWarnings;
    for (const std::string& warning : executor_->Hec1Warnings()) {
      if (warning.find("RTV001") != std::string::npos) inputWarnings.push_back(warning);
    }
    EXPECT_EQ(inputWarnings, c.inputWarnings);
  }
}

// <PumpDis />, <PumpOn /> and <PumpOff /> hold no position: the detention
// has no pump, as with five empty positions.
TEST_F(CountyRunTest, PumpGroupsWithoutPositionsWriteTheDeckOfADetentionWithoutPumps) {
  const xml::Node detention = project().Elements()->item("DE001")->Detention()->PartNode();
  // Without pumps there is no pumped hydrograph for RTV002 to take up: it
  // takes up the diverted one (the decks alone are written, not run).
  const std::shared_ptr<model::Element> diversion = project().Elements()->item("DV001");
  project().Elements()->item("RTV002")->Retrieval()->hydro_name(
      core::Value(diversion->Diversion()->Diversion_hydro_name()));
  const std::string deck = "OAKDALE.Velmora 100YR-06HR.dat";
  execute(8);
  const std::vector<std::string> withPump = testing::deckLinesForComparison(file(deck));
  for (const char* group : {"PumpDis", "PumpOn", "PumpOff"}) {
    for (const xml::Node& position : detention.childElement(group).childElements()) position.setText("");
  }
  execute(8);
  const std::vector<std::string> emptyPositions = testing::deckLinesForComparison(file(deck));
  EXPECT_NE(emptyPositions, withPump);
  for (const char* group : {"PumpDis", "PumpOn", "PumpOff"}) {
    const xml::Node positions = detention.childElement(group);
    while (positions.hasChildNodes()) positions.removeChild(positions.firstChild());
  }
  execute(8);
  EXPECT_EQ(testing::deckLinesForComparison(file(deck)), emptyPositions);
}

// The WR card of a retrieval carries 6 characters of its name, so the WP
// cards carry the same 6 of a longer pumped hydrograph name: HEC-1 takes
// them for one name, and the run is the example's.
TEST_F(CountyRunTest, APumpedHydrographNameOfEightCharactersIsTakenUpByItsFirstSix) {
  project().Elements()->item("DE001")->Detention()->Pumped_hydrograph_name(core::Value("PUMPED01"));
  project().Elements()->item("RTV002")->Retrieval()->hydro_name(core::Value("pumped01"));
  execute(7);
  testing::expectReviewedFile(normalized(readFile(file("VelmoraPeaks.xml"))), "VelmoraPeaks sample.xml");
  std::vector<std::string> cards;
  for (const std::string& line : testing::deckLinesForComparison(file("vm.dat"))) {
    if (line.starts_with("WP") || line.starts_with("WR")) cards.push_back(line);
  }
  EXPECT_EQ(cards, (std::vector<std::string>{"WP 104.0   25.00   102.0  PUMPED", "WRpumped"}));
}

TEST_F(CountyRunTest, AFailedRunLeavesNothingToExport) {
  // A missing input hydrograph file stops the run before any deck.
  fs::remove(file("sample-inflow.dss"));
  project().Method(core::Value(3));
  const core::ComponentError failure = errorOf([&] { executor_->Execute(projects_->item(1)); });
  EXPECT_EQ(failure.code(), tqErrIncompleteSpec);
  EXPECT_EQ(failure.description().rfind("Hydrograph input file is missing for RTV001: ", 0), 0u)
      << failure.description();
  EXPECT_EQ(executor_->OutputFilenamexml(), "");
  const core::ComponentError error = errorOf([&] { exportFiles(); });
  EXPECT_EQ(error.description(), "Unable to export results until analysis run is complete");
}

}  // namespace
}  // namespace velmora::exec
