// What a run of the example project refuses before it writes anything, and
// what its messages name: elements, fields, values and paths; relative file
// names found beside the project; elements without results; texts that XML
// cannot hold kept out of every XML file the run writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "exec/executor.h"
#include "exec/executor_errors.h"
#include "exec/hec1_run.h"
#include "exec/run_environment.h"
#include "exec/tests/sample_project.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/workbook/testing/xlsx_reader.h"
#include "platform/xml/testing/well_formed.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using core::Value;

class RunRefusalsTest : public testing::SampleProjectTest {
 protected:
  model::Elements& elements() { return *project().Elements(); }
  model::Element& element(const std::string& id) { return *elements().item(std::string_view(id)); }

  // Runs the project and expects a refusal that leaves the project's folder
  // as it was: no deck, listing, work database, results or temporary file.
  core::ComponentError refusedRun() {
    const std::set<std::string> before = testing::namesIn(projectFolder_);
    const core::ComponentError error = testing::errorOf([&] { executor_->Execute(projects_->item(1)); });
    EXPECT_EQ(testing::namesIn(projectFolder_), before) << error.description();
    return error;
  }
};

struct Refusal {
  const char* name;
  void (*change)(model::BasinProject&);
  std::int32_t code;
  std::string description;
};

model::Element& item(model::BasinProject& project, const char* id) {
  return *project.Elements()->item(std::string_view(id));
}

class RunRefusalCases : public RunRefusalsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RunRefusalCases, StopBeforeAnyFileIsWrittenNamingWhatToFix) {
  GetParam().change(project());
  // "<folder>" in a description stands for the project's folder.
  std::string description = GetParam().description;
  if (const std::size_t at = description.find("<folder>"); at != std::string::npos) {
    description.replace(at, 8, projectFolder_.string());
  }
  for (const int method : {7, 8}) {
    project().Method(Value(method));
    const core::ComponentError error = refusedRun();
    EXPECT_EQ(error.code(), GetParam().code) << "method " << method;
    EXPECT_EQ(error.description(), description) << "method " << method;
  }
}

// Every subbasin's lag given, so that nothing but the storm reads the
// recurrence interval.
void giveEveryLag(model::BasinProject& project) {
  for (const std::shared_ptr<model::Element>& element : *project.Elements()) {
    if (element->ElementType() != model::etSubshed) continue;
    element->Subshed()->Lag_switch(Value(3));
    element->Subshed()->Lag(Value(20));
  }
}

const std::string kRecurrenceIntervalTwenty =
    "Design storm 1: the recurrence interval (RecInterval) \"20\" is none of its values; it is 2, 5, 10, 25, 50, "
    "100, 200 or 500 years";

INSTANTIATE_TEST_SUITE_P(
    Example, RunRefusalCases,
    ::testing::Values(
        Refusal{"DownstreamIdNamingNoElement",
                [](model::BasinProject& p) { item(p, "WS003").Downstream_ID(Value("NOWHRE")); }, tqErrBadLayout,
                "Element WS003 flows to \"NOWHRE\", which names no element of this project (Downstream_ID; an "
                "empty one makes the element an outlet)"},
        Refusal{"DownstreamIdInAnotherLetterCase",
                [](model::BasinProject& p) { item(p, "WS003").Downstream_ID(Value("jnc002")); }, tqErrBadLayout,
                "Element WS003 flows to \"jnc002\", which names no element of this project (Downstream_ID; an "
                "empty one makes the element an outlet); the letter case must match the element JNC002"},
        Refusal{"IdLongerThanAStationName", [](model::BasinProject& p) { item(p, "WS003").Elem_ID(Value("CHANNEL")); },
                tqErrBadLayout,
                "The element ID \"CHANNEL\" cannot be an HEC-1 station name: an ID holds 1 to 6 characters, and "
                "this one holds 7"},
        Refusal{"IdWithABlank", [](model::BasinProject& p) { item(p, "WS003").Elem_ID(Value("WS 03")); },
                tqErrBadLayout, "The element ID \"WS 03\" cannot be an HEC-1 station name: an ID holds no blank"},
        Refusal{"IdWithAControlCharacter",
                [](model::BasinProject& p) { item(p, "WS003").Elem_ID(Value(std::string("WS\x01", 3))); },
                tqErrBadLayout,
                "The element ID \"WS\\x01\" cannot be an HEC-1 station name: an ID holds only printable ASCII "
                "characters"},
        Refusal{"IdWithASlash", [](model::BasinProject& p) { item(p, "WS003").Elem_ID(Value("WS/03")); },
                tqErrBadLayout,
                "The element ID \"WS/03\" cannot be an HEC-1 station name: an ID holds none of the characters / * ="},
        Refusal{"LoopInTheNetwork", [](model::BasinProject& p) { item(p, "DE001").Downstream_ID(Value("JNC001")); },
                tqErrFailedDLLcall,
                "(MODELORDER) Ininite loop in network suspected. Network contains a cycle at JNC001: JNC001 flows to "
                "DV001, DV001 to CHA002, CHA002 to JNC002, JNC002 to DE001 and DE001 back to JNC001"},
        Refusal{"NoOutletForEveryElementFlowsOn",
                [](model::BasinProject& p) {
                  item(p, "DE001").Downstream_ID(Value("JNC001"));
                  item(p, "JNC003").Downstream_ID(Value("JNC002"));
                },
                tqErrBadLayout,
                "No outfall element found. Network contains a cycle at JNC001: JNC001 flows to DV001, DV001 to "
                "CHA002, CHA002 to JNC002, JNC002 to DE001 and DE001 back to JNC001"},
        Refusal{"StormDurationTheCountyHasNoStormFor",
                [](model::BasinProject& p) {
                  p.PrecipDesign()->StormSpecs({model::DesignStormSpec{7, 100}});
                },
                tqErrIncompleteSpec,
                "Design storm 1: the duration (Duration) \"7\" is none of its values; it is 6, 12, 24 or 36 hours "
                "or 5 or 10 days"},
        // Too long for the time steps of HEC-1 too, but the unit
        // hydrograph's limit is the lower one.
        Refusal{"LagTooLongForTheTimeStepsOfHec1",
                [](model::BasinProject& p) { item(p, "WS003").Subshed()->Lag(Value(3000)); }, tqErrIncompleteSpec,
                "Subbasin WS003: the lag (Lag) \"3000\" is too long for HEC-1's unit hydrograph: the county's unit "
                "graph runs to 500 % of the lag plus half a minute, 15002 one-minute ordinates, and HEC-1 takes at "
                "most 3000: a lag of at most 599.6 minutes, or divide the subbasin into smaller ones"},
        Refusal{"ZeroArea", [](model::BasinProject& p) { item(p, "WS003").Subshed()->Area(Value("0")); },
                tqErrIncompleteSpec,
                "Subbasin WS003: the area (Areasqmi) \"0\" is 0; a subbasin's area is in square miles, or minus the "
                "acres, and not 0"},
        Refusal{"MinusZeroArea", [](model::BasinProject& p) { item(p, "WS003").Subshed()->Area(Value("-0")); },
                tqErrIncompleteSpec,
                "Subbasin WS003: the area (Areasqmi) \"-0\" is 0; a subbasin's area is in square miles, or minus "
                "the acres, and not 0"},
        // The run reads the square miles as a 32-bit real.
        Refusal{"AreaThatTheRunReadsAsZero",
                [](model::BasinProject& p) { item(p, "WS003").Subshed()->Area(Value("1e-50")); }, tqErrIncompleteSpec,
                "Subbasin WS003: the area (Areasqmi) \"1e-50\" is too small: the run reads it as 0 square miles; a "
                "subbasin's area is in square miles, or minus the acres, and not 0"},
        Refusal{"AcresThatTheRunReadAsZeroSquareMiles",
                [](model::BasinProject& p) { item(p, "WS003").Subshed()->Area(Value("-1e-44")); },
                tqErrIncompleteSpec,
                "Subbasin WS003: the area (Areasqmi) \"-1e-44\" is too small: the run reads it as 0 square miles; "
                "a subbasin's area is in square miles, or minus the acres, and not 0"},
        Refusal{"AreaBeyondTheRunsReals",
                [](model::BasinProject& p) { item(p, "WS003").Subshed()->Area(Value("1e39")); }, tqErrIncompleteSpec,
                "Subbasin WS003: the area (Areasqmi) \"1e39\" is out of range; a subbasin's area is a number with a "
                "point as the decimal separator: square miles, or minus the acres"},
        Refusal{"AreaWithADecimalComma", [](model::BasinProject& p) { item(p, "WS001").Subshed()->Area(Value("0,8")); },
                tqErrIncompleteSpec,
                "Subbasin WS001: the area (Areasqmi) \"0,8\" is not a number; a subbasin's area is a number with a "
                "point as the decimal separator: square miles, or minus the acres"},
        // A land-use row's key is "R" and its class in two digits; r07 is
        // class 7, R7 and R19 none.
        Refusal{"LandUseKeyOfNoCountyClass",
                [](model::BasinProject& p) {
                  const std::shared_ptr<model::Subshed> shed = item(p, "WS001").Subshed();
                  shed->LossRates()->Add("r07");
                  shed->LossRates()->Add("R7");
                  shed->LossRates()->Add("R19");
                },
                tqErrIncompleteSpec,
                "Subbasin WS001, row R7 of Loss_Rate: the land use (RowID) \"R7\" is none of the county's land "
                "uses; it is R01 to R18\r\nSubbasin WS001, row R19 of Loss_Rate: the land use (RowID) \"R19\" is none "
                "of the county's land uses; it is R01 to R18"},
        Refusal{"InputRecordNotInItsFile",
                [](model::BasinProject& p) {
                  model::Retrieval& input = *item(p, "RTV001").Retrieval();
                  serith::Pathname pathname = input.DSSPathname();
                  pathname.setBpart("GAGE 13");
                  input.DSSPathname(pathname);
                },
                tqErrIncompleteSpec,
                "Hydrograph input record is missing for RTV001: <folder>/sample-inflow.dss holds no record /NORTH "
                "FORK/GAGE 13/FLOW//15MIN/DESIGN 100YR/ (the input hydrograph's Pathname)"},
        // The record holds values from 1/1/2000 to 1/3/2000.
        Refusal{"StartDateWhoseWindowHoldsNoInputValue",
                [](model::BasinProject& p) { p.StartDate(Value("3/5/2004 7:05:00 PM")); }, tqErrIncompleteSpec,
                "Hydrograph input record holds no value in the run's window for RTV001: /NORTH FORK/GAGE "
                "12/FLOW//15MIN/DESIGN 100YR/ in <folder>/sample-inflow.dss holds values from 1/1/2000 to "
                "1/3/2000, and the window of the 100YR-06HR run, from the StartDate 3/5/2004 7:05:00 PM to "
                "3/6/2004 6:45:00 AM, holds none of them"},
        Refusal{"RecurrenceIntervalOfTheTravelTimes",
                [](model::BasinProject& p) {
                  p.PrecipDesign()->StormSpecs({model::DesignStormSpec{6, 20}});
                },
                tqErrIncompleteSpec, kRecurrenceIntervalTwenty},
        Refusal{"RecurrenceIntervalOfTheDesignStorm",
                [](model::BasinProject& p) {
                  giveEveryLag(p);
                  p.PrecipDesign()->StormSpecs({model::DesignStormSpec{6, 20}});
                },
                tqErrIncompleteSpec, kRecurrenceIntervalTwenty},
        Refusal{"PrecipitationZone", [](model::BasinProject& p) { item(p, "WS001").Subshed()->Precip_Zone(Value(4)); },
                tqErrIncompleteSpec,
                "Subbasin WS001: the precipitation zone (Precip_Zone) \"4\" is out of range; it is 1, 2 or 3"},
        Refusal{"LandUseAmountsThatDoNotFitTheArea",
                [](model::BasinProject& p) {
                  item(p, "WS001").Subshed()->LossRates()->item(std::string_view("R04"))->TypeB(Value(100000));
                },
                tqErrIncompleteSpec,
                "Subbasin WS001: the land-use table of the loss rate (Loss_Rate) holds land-use amounts that total "
                "100148.8, more than the subbasin's area of 268.8 acres (Areasqmi \"0.42\"); the amounts are read as "
                "acres, their total being neither about 100 (percentages), about 1 (fractions) nor about the area in "
                "square miles, and they cover at most the subbasin: make them add up to its area, or give them as "
                "percentages or fractions"},
        Refusal{"StorageTooWideForItsCardField",
                [](model::BasinProject& p) {
                  model::Detention& pond = *item(p, "DE001").Detention();
                  std::vector<model::Det_Arr> rows = pond.PondProps();
                  rows.back().Q_Area_Vol = 500000000.0f;
                  pond.PondProps(rows);
                },
                tqErrFailedDLLcall,
                "(DETENTION) General VelmoraEngine error. Detention DE001: the SV card's field in columns 57-64 "
                "cannot hold the value 500000000"},
        // RTV002 takes up DE001's pumped hydrograph, which HEC-1 makes only
        // of a pump with a discharge.
        Refusal{"RetrievalOfThePumpedHydrographOfADetentionWithoutAPump",
                [](model::BasinProject& p) { item(p, "DE001").Detention()->SetPumpDischarge(Value(""), 0); },
                tqErrUndefHydrograph,
                "Hydrograph retrieval: pump1 is undefined. Detention DE001 names it its pumped hydrograph "
                "(Pumped_hydrograph_name) but has no pump: no discharge (PumpDis) above 0. Retrieval RTV002"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(RunRefusalsTest, AMethodOutsideOneToEightIsRefusedNamingItsValueAndTheMethods) {
  const std::string methods =
      "the run methods 1 to 8: 1 and 2 the Nolte method (1 also writes a peaks workbook), 3 to 8 the county HEC-1 "
      "method (3 peaks workbooks, 4 PondPack files, 5 XP-SWMM files, 6 a hydrograph workbook, 7 no export files, 8 "
      "only the HEC-1 input files)";
  const std::pair<const char*, std::string> cases[] = {
      {"9", "The run method (Method) 9 is none of " + methods},
      {"0", "The run method (Method) 0 is none of " + methods},
      {"-1", "The run method (Method) -1 is none of " + methods},
      {"seven", "The run method (Method) is not a number; it is one of " + methods},
      {"7.5", "The run method (Method) \"7.5\" is not a whole number; it is one of " + methods},
  };
  for (const auto& [method, description] : cases) {
    SCOPED_TRACE(method);
    project().Method(Value(method));
    const core::ComponentError error = refusedRun();
    EXPECT_EQ(error.code(), tqErrInvalidOption);
    EXPECT_EQ(error.description(), description);
  }
}

// Only the exports of methods 3 to 6 read Send_to_hydrograph; methods 7 and
// 8 run whatever it holds.
TEST_F(RunRefusalsTest, TheChoiceOfAnExportedHydrographIsCheckedByTheMethodsThatExportOne) {
  const char* const texts[] = {"-true", "nan", "yes", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    element("JNC002").SaveHydrograph(Value(text));
    for (const int method : {3, 4, 5, 6}) {
      project().Method(Value(method));
      const core::ComponentError error = refusedRun();
      EXPECT_EQ(error.code(), tqErrIncompleteSpec) << "method " << method;
      const std::string shown = *text == '\0' ? "is empty" : "\"" + std::string(text) + "\" is neither true nor false";
      EXPECT_EQ(error.description(),
                "Junction JNC002: the choice of sending its hydrograph to the output file (Send_to_hydrograph) " +
                    shown + "; it is true or false")
          << "method " << method;
    }
  }
  for (const int method : {7, 8}) {
    project().Method(Value(method));
    EXPECT_NO_THROW(executor_->Execute(projects_->item(1))) << "method " << method;
  }
}

// Run method 4 names a file by the ID of each element whose hydrograph it
// sends; an ID no file name can carry runs when its hydrograph is not sent.
TEST_F(RunRefusalsTest, AnIdNoPondPackFileCanCarryIsRefusedOnlyWhereItsHydrographIsSent) {
  element("JNC003").Elem_ID(Value("X;Y"));
  element("RTV002").Downstream_ID(Value("X;Y"));
  element("RTV003").Downstream_ID(Value("X;Y"));
  project().Method(Value(4));
  const core::ComponentError error = refusedRun();
  EXPECT_EQ(error.code(), tqErrInvalidOption);
  EXPECT_EQ(error.description().rfind("Junction X;Y: the element ID (Elem_ID) \"X;Y\" cannot name a PondPack file", 0),
            0u)
      << error.description();

  element("X;Y").SaveHydrograph(Value("false"));
  executor_->Execute(projects_->item(1));
  executor_->WriteExportFiles(projects_->item(1));
  for (const std::string& name : testing::namesIn(projectFolder_)) {
    EXPECT_EQ(name.find("X;Y"), std::string::npos) << name;
  }
  EXPECT_TRUE(fs::exists(projectFolder_ / "OAKDALE.Velmora PondPack JNC002 100YR-06HR.txt"));
}

// The engine's county tables come from the executor's folder: here one
// whose files are links to the application folder's, without the table of
// loss rates.
TEST_F(RunRefusalsTest, ACountyTableThatCannotBeReadIsNamedWithTheSystemsReason) {
  const fs::path folder = folder_ / "executor";
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(testing::applicationFolder())) {
    if (entry.path().filename() != "5_2.txt") fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  const std::set<std::string> before = testing::namesIn(projectFolder_);
  Executor executor(folder);
  const core::ComponentError error = testing::errorOf([&] { executor.Execute(projects_->item(1)); });
  EXPECT_EQ(error.code(), tqErrFailedDLLcall);
  EXPECT_EQ(error.description(), "(SUBBASIN) Specified table file not found. Subbasin WS001: the file " +
                                     (folder / "5_2.txt").string() + " cannot be read: No such file or directory");
  EXPECT_EQ(testing::namesIn(projectFolder_), before);
}

// Records beside the example's whose values no run from 3/5/2004 7:05 PM
// reads: a daily one at noon, between the grid's midnights, and a
// one-minute one beyond the 2^24 minutes searched either side.
TEST_F(RunRefusalsTest, AnInputRecordWithNoValueFoundAroundTheWindowNamesTheSpanSearched) {
  struct Case {
    const char* pathname;
    const char* start;
    std::string ending;
  };
  const Case cases[] = {
      {"/NORTH FORK/GAGE 12/FLOW//1DAY/NOON/", "1/1/2000 12:00:00 PM", " holds no values"},
      {"/NORTH FORK/GAGE 12/FLOW//1MIN/1960/", "1/1/1960",
       " holds no values from 4/11/1972 10:49:00 PM to 1/29/2036 3:01:00 AM"},
  };
  project().StartDate(Value("3/5/2004 7:05:00 PM"));
  const fs::path file = projectFolder_ / "sample-inflow.dss";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pathname);
    serith::DSSDatabase database;
    database.setName(file.string());
    database.Connect(false);
    serith::RegularTimeSeries series;
    series.Pathname().setName(c.pathname);
    series.setStarting(*core::parseDateTime(c.start));
    series.setValueCount(10);
    series.Store(database);
    database.Disconnect();
    model::Retrieval& input = *element("RTV001").Retrieval();
    serith::Pathname pathname;
    pathname.setName(c.pathname);
    input.DSSPathname(pathname);

    const core::ComponentError error = refusedRun();
    EXPECT_EQ(error.code(), tqErrIncompleteSpec);
    EXPECT_EQ(error.description(), "Hydrograph input record holds no value in the run's window for RTV001: " +
                                       std::string(c.pathname) + " in " + file.string() + c.ending);
  }
}

TEST_F(RunRefusalsTest, ADuplicateElementIdIsNamedWhenTheProjectLoads) {
  std::string text = testing::readFile(projectFolder_ / "sample.velmo");
  const std::string second = "Elem_ID=\"CHA002\"";
  text.replace(text.find(second), second.size(), "Elem_ID=\"cha001\"");
  testing::writeFile(projectFolder_ / "twice.velmo", text);
  const core::ComponentError error = testing::errorOf([&] {
    projects_->LoadFrom((projectFolder_ / "twice.velmo").string());
    projects_->item(1)->Elements();
  });
  EXPECT_EQ(error.code(), 457);
  EXPECT_EQ(error.description(),
            "This key is already associated with an element of this collection: the element ID cha001 is used by two "
            "elements (letter case ignored)");
}

TEST_F(RunRefusalsTest, ADeckThatCannotBeCreatedNamesTheFileAndTheReason) {
  // A folder in the deck's place, which the run cannot remove.
  fs::create_directories(projectFolder_ / kDeckFileName / "inside");
  const core::ComponentError error = testing::errorOf([&] { executor_->Execute(projects_->item(1)); });
  EXPECT_EQ(error.code(), tqErrFailedDLLcall);
  EXPECT_EQ(error.description(),
            "(ID) HEC-1 input file creation failed. " + (projectFolder_ / kDeckFileName).string() + ": Is a directory");
  EXPECT_FALSE(fs::exists(projectFolder_ / kWorkDatabaseFileName));
}

TEST_F(RunRefusalsTest, RelativeFileNamesAreFoundBesideTheProjectFromAnyFolder) {
  fs::current_path(folder_);
  executor_->Execute(projects_->item(1));
  EXPECT_TRUE(fs::exists(projectFolder_ / kResultsFileName));
  EXPECT_TRUE(executor_->ElementsWithoutResults().empty());

  // A missing file is named by the full path that was tried; the previous
  // run's files stay and no new one is written.
  fs::remove(projectFolder_ / "sample-inflow.dss");
  const core::ComponentError missing = refusedRun();
  for (const char* name : {kDeckFileName, kHecOutputFileName, kWorkDatabaseFileName, kResultsFileName}) {
    EXPECT_TRUE(fs::exists(projectFolder_ / name)) << name;
  }
  EXPECT_EQ(missing.code(), tqErrIncompleteSpec);
  EXPECT_EQ(missing.description(),
            "Hydrograph input file is missing for RTV001: " + (projectFolder_ / "sample-inflow.dss").string());

  project().UseDesignStorm(false);
  project().PrecipHistorical()->Storm_File_Location(Value("storms/gage.txt"));
  EXPECT_EQ(refusedRun().description(),
            "Design storm file is missing: " + (projectFolder_ / "storms" / "gage.txt").string());
}

TEST_F(RunRefusalsTest, AStormFileThatIsNotLaidOutAsHec1CardsIsNamedWithWhatItLacks) {
  project().UseDesignStorm(false);
  project().PrecipHistorical()->Storm_File_Location(Value("gage.txt"));
  const std::string path = (projectFolder_ / "gage.txt").string();
  struct Case {
    std::string text;
    std::string whatIsWrong;
  };
  const Case cases[] = {
      // The IN card before the PB card.
      {"IN    15 01JAN00    0000\nPB  300\nPI  .020    .030\n",
       "has no IN card on line 3: the interval in minutes in columns 3-8, the start date in 10-16 and the time hhmm "
       "in 21-24 (\"PI  .020    .030\")"},
      {"KKGAGE\nPB  300\nIN    15 01JAN00    0000\n    .020    .030\n",
       "has \"  \" in columns 1-2 of line 4, where the precipitation values start with PI (incremental) or PC "
       "(cumulative)"},
      {"KKGAGE\nPB  300\nIN    15 01JAN00    0000\nPI  .020    .030\n        .0x0\n",
       "holds a value that is no number on line 5 (ten values a line: columns 3-8, then eight columns each) (\"  "
       "      .0x0\")"},
      {"KKGAGE\nPB 3.00\n", "ends after line 2; line 3 is the IN card"},
      // HEC-1: "IN: JXMIN = 1500 MUST BE 1 TO 1440".
      {"KKGAGE\nPB  300\nIN  1500 01JAN00    0000\nPI  .020    .030\n",
       "gives an interval of 1500 minutes on line 3, the IN card; the interval is 1 to 1440 minutes (a day at most)"},
      // HEC-1: "PC VALUES MUST BE NON-DECREASING".
      {"KKGAGE\nPB  300\nIN    15 01JAN00    0000\nPC  .020    .030    .040    .050    .060    .070    .080    "
       ".090    .100    .110\n    .120    .115\n",
       "holds cumulative precipitation (PC) that falls: value 2 on line 5 is below the one before it; each PC value "
       "is a depth to date, at least the one before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testing::writeFile(projectFolder_ / "gage.txt", c.text);
    const core::ComponentError error = refusedRun();
    EXPECT_EQ(error.code(), tqErrFailedDLLcall);
    EXPECT_EQ(error.description(),
              "(HISTORICAL) Undefined error message (code 200b)! The storm file " + path + " " + c.whatIsWrong);
  }
}

// A historical storm's run takes the unit hydrographs of its lags as a
// design storm's does: a given lag too long for HEC-1's is refused by the
// checks, a computed one by the engine, naming the storm.
TEST_F(RunRefusalsTest, ALagTooLongForTheUnitHydrographIsRefusedWithAHistoricalStormToo) {
  project().UseDesignStorm(false);
  project().PrecipHistorical()->Storm_File_Location(Value("gage.txt"));
  testing::writeFile(projectFolder_ / "gage.txt", "KKGAGE\nPB  300\nIN    15 01JAN00    0000\nPI  .020    .030\n");
  const std::string limit =
      " one-minute ordinates, and HEC-1 takes at most 3000: a lag of at most 599.6 minutes, or divide the subbasin "
      "into smaller ones";

  element("WS003").Subshed()->Lag(Value("2600"));
  core::ComponentError error = refusedRun();
  EXPECT_EQ(error.code(), tqErrIncompleteSpec);
  EXPECT_EQ(error.description(),
            "Subbasin WS003: the lag (Lag) \"2600\" is too long for HEC-1's unit hydrograph: the county's unit graph "
            "runs to 500 % of the lag plus half a minute, 13002" +
                limit);

  element("WS003").Subshed()->Lag(Value("16"));
  element("WS002").Subshed()->Length(Value("20000000"));
  error = refusedRun();
  EXPECT_EQ(error.code(), tqErrFailedDLLcall);
  EXPECT_EQ(error.description(),
            "(SUBBASIN) Undefined error message (code 200b)! Subbasin WS002 (its lag from basin \"n\", Lag_switch 2) "
            "with the HIST-STORM storm: the lag of 662.5565 minutes is too long for HEC-1's unit hydrograph: the "
            "county's unit graph (6_1.txt) runs to 500 % of the lag plus half a minute, 3315" +
                limit);
}

TEST_F(RunRefusalsTest, ElementsWithoutAFlowRecordAfterHec1AreReported) {
  // A stand-in HEC-1 program that succeeds and stores nothing.
  const fs::path programFolder = folder_ / "program";
  fs::create_directories(programFolder);
  fs::copy_file(FAKE_HEC1_PROGRAM, programFolder / kHec1ProgramName);
  executor_->context().executorFolder = programFolder;
  project().PrecipDesign()->StormSpecs({model::DesignStormSpec{6, 100}});

  executor_->Execute(projects_->item(1));
  const std::vector<std::string> missing = executor_->ElementsWithoutResults();
  ASSERT_EQ(missing.size(), static_cast<std::size_t>(elements().Count()));
  EXPECT_EQ(missing.front(), "WS001 (100YR-06HR)");
  EXPECT_TRUE(fs::exists(projectFolder_ / kResultsFileName));
}

// Every XML file a run writes, and every XML part of its workbooks, parses
// with a strict parser.
void expectEveryXmlFileParses(const fs::path& folder) {
  int checked = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const fs::path path = entry.path();
    if (path.extension() == ".xml") {
      EXPECT_EQ(xml::testing::xmlFileWellFormednessError(path), "");
      ++checked;
    } else if (path.extension() == ".xlsx") {
      for (const std::string& name : workbook::testing::xlsxPartNames(path)) {
        EXPECT_EQ(xml::testing::xmlWellFormednessError(workbook::testing::xlsxPart(path, name)), "")
            << path << " " << name;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 1) << folder;
}

TEST_F(RunRefusalsTest, TextsXmlCannotHoldKeepEveryWrittenXmlFileWellFormed) {
  const std::string odd = "Oak <&> \"Mill\" ' \x01\x1F creek--";
  project().ProjTitle(Value(odd));
  project().Comments(Value(odd));
  element("WS001").Comments(Value(odd));
  for (const int method : {3, 6}) {
    project().Method(Value(method));
    executor_->Execute(projects_->item(1));
    executor_->WriteExportFiles(projects_->item(1));
    expectEveryXmlFileParses(projectFolder_);
  }

  // The Nolte road, with its results file and peaks workbook.
  std::shared_ptr<model::Projects> nolte = loadFixture("nolte_project.velmo");
  projectOf(nolte)->ProjTitle(Value(odd));
  projectOf(nolte)->Method(Value(1));
  executor_->Execute(projectOf(nolte));
  executor_->WriteExportFiles(projectOf(nolte));
  expectEveryXmlFileParses(folder_);
}

}  // namespace
}  // namespace velmora::exec
