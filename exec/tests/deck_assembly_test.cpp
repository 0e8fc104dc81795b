// Deck assembly on the example project: one deck per storm, compared line
// by line with the reviewed decks; run method 8's per-storm copies; the
// input hydrographs copied into the work database; the historical storm
// with its short deck; the real HEC-1 program on every deck; and the
// failures of the deck builder on small networks.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "exec/deck_builder.h"
#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "exec/tests/sample_project.h"
#include "exec/validation.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/storm_settings.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/core/file_changes.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::deckLinesForComparison;
using testing::errorOf;
using testing::expectReviewedDeck;
using testing::readFile;

const char* const kElementIds[] = {"WS001", "CHA001", "WS002", "JNC001", "DV001",  "CHA002", "RTV001",
                                   "WS003", "JNC002", "DE001", "RTV002", "RTV003", "JNC003"};

// The lines of a listing that report an error (the continuity lines hold
// the words "PERCENT ERROR" and report none).
std::vector<std::string> errorLines(const std::string& listing) {
  std::vector<std::string> lines;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    if (line.find("ERROR") != std::string::npos && line.find("CONTINUITY SUMMARY") == std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The NQ of a deck's IT card.
std::int32_t timeStepsOfDeck(const fs::path& deck) {
  for (const std::string& line : deckLinesForComparison(deck)) {
    if (line.rfind("IT", 0) == 0) return std::stoi(line.substr(24, 8));
  }
  return -1;
}

TEST(ExampleProjectTest, TheShippedExampleIsTheFixtureProject) {
  EXPECT_EQ(readFile(fs::path(VELMORA_SOURCE_DIR) / "support" / "examples" / "sample.velmo"),
            readFile(testing::fixturePath("sample.velmo")));
}

class DeckAssemblyTest : public testing::SampleProjectTest {
 protected:
  fs::path file(const std::string& name) const { return projectFolder_ / name; }

  // The records of the work database that exist, among those asked for.
  bool recordExists(const std::string& pathname) {
    serith::DSSDatabase database;
    database.setName(file(kWorkDatabaseFileName).string());
    database.Connect(false);
    serith::RegularTimeSeries series;
    series.Pathname().setName(pathname);
    const bool exists = series.RecordExists(database);
    database.Disconnect();
    return exists;
  }

  void useHistoricalStorm() {
    fs::copy_file(testing::fixturePath("oakdale-gage.txt"), file("oakdale-gage.txt"));
    project().UseDesignStorm(false);
    project().PrecipHistorical()->Storm_File_Location(core::Value("oakdale-gage.txt"));
  }

  // The deck builder's two steps, as Execute takes them, with the run's
  // files in the project's folder.
  void runDeckBuilder(clsVelPre& deckBuilder) {
    RunContext run = runContextOf(project(), core::notRecorded());
    run.method = CheckRunMethod(project());
    run.start = GetRunStart(project());
    deckBuilder.RehearseStorms(project(), run);
    deckBuilder.RunRehearsedStorms(project(), run);
  }
};

TEST_F(DeckAssemblyTest, RunMethodEightLeavesTheReviewedDeckOfEachStorm) {
  project().Method(core::Value(8));
  executor_->Execute(projects_->item(1));

  expectReviewedDeck(file("OAKDALE.Velmora 100YR-06HR.dat"), "sample-100YR-06HR.dat");
  expectReviewedDeck(file("OAKDALE.Velmora 100YR-24HR.dat"), "sample-100YR-24HR.dat");
  // The deck left in place is the last storm's; HEC-1 did not run.
  EXPECT_EQ(readFile(file(kDeckFileName)), readFile(file("OAKDALE.Velmora 100YR-24HR.dat")));
  EXPECT_FALSE(fs::exists(file(kHecOutputFileName)));
  EXPECT_EQ(executor_->StatusMessage(),
            "HEC-1 input files were created successfully in folder " + projectFolder_.string());
  EXPECT_EQ(executor_->OutputFilenamexml(), "");
  EXPECT_TRUE(executor_->outcome().timeStepsPerStorm.empty());
}

TEST_F(DeckAssemblyTest, EachStormCopiesTheInputHydrographUnderTheRunsNamesOverItsWindow) {
  project().Method(core::Value(8));
  clsVelPre deckBuilder(context());
  runDeckBuilder(deckBuilder);

  const std::vector<std::int32_t> steps = deckBuilder.NumberOfTimeSteps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1], timeStepsOfDeck(file(kDeckFileName)));
  EXPECT_EQ(steps[0], timeStepsOfDeck(file("OAKDALE.Velmora 100YR-06HR.dat")));

  serith::DSSDatabase database;
  database.setName(file(kWorkDatabaseFileName).string());
  database.Connect(false);
  const char* const fParts[] = {"100YR-06HR", "100YR-24HR"};
  for (std::size_t storm = 0; storm < 2; ++storm) {
    SCOPED_TRACE(fParts[storm]);
    serith::RegularTimeSeries copy;
    copy.Pathname().setName(std::string("/OAKDALE/RTV001/FLOW//15MIN/") + fParts[storm] + "/");
    ASSERT_TRUE(copy.RecordExists(database));
    copy.setStarting(GetRunStart(project()));
    // The copy reaches one 15-minute step past the run's last minute.
    const std::int32_t values = (steps[storm] - 1 + 15) / 15 + 1;
    copy.setValueCount(values + 4);
    copy.Retrieve(database);
    EXPECT_FLOAT_EQ(copy.Value(0), 6.0f);
    EXPECT_FLOAT_EQ(copy.Value(44), 220.0f);  // the peak at 11:00 of the table
    EXPECT_GE(copy.Value(values - 1), -900.0f);
    EXPECT_LT(copy.Value(values), -900.0f);
    EXPECT_EQ(copy.TsUnits(), "CFS");
  }
  database.Disconnect();
}

TEST_F(DeckAssemblyTest, TheHecProgramRunsEachStormsDeckWithoutError) {
  clsVelPre deckBuilder(context());
  try {
    runDeckBuilder(deckBuilder);
  } catch (const core::ComponentError& error) {
    FAIL() << error.description() << "\n" << readFile(file(kHecOutputFileName));
  }
  const std::string listing = readFile(file(kHecOutputFileName));
  EXPECT_EQ(errorLines(listing), std::vector<std::string>()) << listing;
  expectReviewedDeck(file(kDeckFileName), "sample-100YR-24HR.dat");

  // Every station's flow for both storms, and the pond's stage and storage.
  for (const char* fPart : {"100YR-06HR", "100YR-24HR"}) {
    for (const char* id : kElementIds) {
      EXPECT_TRUE(recordExists(std::string("/OAKDALE/") + id + "/FLOW//1MIN/" + fPart + "/")) << id << " " << fPart;
    }
    EXPECT_TRUE(recordExists(std::string("/OAKDALE/DE001/STAGE//1MIN/") + fPart + "/"));
    EXPECT_TRUE(recordExists(std::string("/OAKDALE/DE001/STORAGE//1MIN/") + fPart + "/"));
  }
}

TEST_F(DeckAssemblyTest, ExecuteRunsTheExampleEndToEnd) {
  executor_->Execute(projects_->item(1));
  EXPECT_EQ(executor_->StatusMessage(), "HEC-1 executed successfully in folder " + projectFolder_.string());
  EXPECT_EQ(executor_->OutputFilename(), file(kHecOutputFileName).string());
  EXPECT_EQ(executor_->outcome().timeStepsPerStorm,
            (std::vector<std::int32_t>{timeStepsOfDeck(testing::fixturePath("decks/sample-100YR-06HR.dat")),
                                       timeStepsOfDeck(file(kDeckFileName))}));
  EXPECT_TRUE(fs::exists(file(kResultsFileName)));
}

TEST_F(DeckAssemblyTest, AHistoricalStormGetsTheReviewedDeckAndRunsUnderItsOwnFPart) {
  useHistoricalStorm();
  project().Method(core::Value(8));
  clsVelPre deckBuilder(context());
  runDeckBuilder(deckBuilder);

  const fs::path copy = file("OAKDALE.Velmora HIST-STORM.dat");
  expectReviewedDeck(copy, "sample-HIST-STORM.dat");
  ASSERT_EQ(deckBuilder.NumberOfTimeSteps().size(), 1u);
  EXPECT_EQ(deckBuilder.NumberOfTimeSteps()[0], timeStepsOfDeck(copy));
  EXPECT_TRUE(recordExists("/OAKDALE/RTV001/FLOW//15MIN/HIST-STORM/"));
  // The deck that remains starts afresh: header, ID card, lag comments.
  const std::vector<std::string> lines = deckLinesForComparison(copy);
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(0, 2), "ID");
  EXPECT_EQ(lines[4], "* Lag computation for station WS001");

  project().Method(core::Value(7));
  clsVelPre run(context());
  try {
    runDeckBuilder(run);
  } catch (const core::ComponentError& error) {
    FAIL() << error.description() << "\n" << readFile(file(kHecOutputFileName));
  }
  EXPECT_EQ(errorLines(readFile(file(kHecOutputFileName))), std::vector<std::string>());
  EXPECT_TRUE(recordExists("/OAKDALE/DE001/FLOW//1MIN/HIST-STORM/"));
}

TEST_F(DeckAssemblyTest, AStormFileTheEngineRefusesStopsTheRunBeforeAnyDeckIsWritten) {
  useHistoricalStorm();
  project().Method(core::Value(8));
  // A storm file whose card type is unknown stops the engine inside the
  // short deck of the rehearsal, before any deck reaches the output folder.
  std::string storm = readFile(file("oakdale-gage.txt"));
  storm.replace(storm.find("\nPI") + 1, 2, "PX");
  testing::writeFile(file("oakdale-gage.txt"), storm);

  const core::ComponentError error = errorOf([&] { executor_->Execute(projects_->item(1)); });
  EXPECT_EQ(error.code(), tqErrFailedDLLcall);
  EXPECT_EQ(error.description(), "(HISTORICAL) " + context().engine.messageText(8203) + " The storm file " +
                                     file("oakdale-gage.txt").string() +
                                     " has \"PX\" in columns 1-2 of line 4, where the precipitation values start "
                                     "with PI (incremental) or PC (cumulative)");

  EXPECT_FALSE(fs::exists(file(kDeckFileName)));
}

TEST_F(DeckAssemblyTest, AReadOnlyDeckCopyStopsTheRunBeforeAnyFileIsWritten) {
  project().Method(core::Value(8));
  testing::writeFile(file("OAKDALE.Velmora 100YR-06HR.dat"), "old copy\r\n");
  fs::permissions(file("OAKDALE.Velmora 100YR-06HR.dat"), fs::perms::owner_write, fs::perm_options::remove);

  const core::ComponentError error = errorOf([&] { executor_->Execute(projects_->item(1)); });
  EXPECT_EQ(error.code(), tqErrPostProcess);
  EXPECT_EQ(error.description(), "Had trouble removing " + file("OAKDALE.Velmora 100YR-06HR.dat").string() +
                                     ".  If the file is open , close the file and run analysis again.  \r\n"
                                     "Permission denied");
  EXPECT_EQ(readFile(file("OAKDALE.Velmora 100YR-06HR.dat")), "old copy\r\n");
  EXPECT_FALSE(fs::exists(file(kDeckFileName)));
  EXPECT_FALSE(fs::exists(file("OAKDALE.Velmora 100YR-24HR.dat")));
}

}  // namespace
}  // namespace velmora::exec
