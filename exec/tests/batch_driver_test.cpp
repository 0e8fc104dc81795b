// velmora-batch, the command-line batch analysis: what it prints and how it
// exits for a run that succeeds and for runs that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exec/hec1_run.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "platform/core/testing/file_size_limit.h"
#include "platform/core/testing/program_run.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

using testing::BatchRun;

class BatchDriverTest : public testing::ExecTest {
 protected:
  // Runs the staged program with the arguments, its output in files of the
  // test's folder.
  BatchRun run(const std::vector<std::string>& arguments) { return testing::runBatch(arguments, folder_); }
};

TEST_F(BatchDriverTest, ASuccessfulRunPrintsItsStatusAndResultsAndExitsWithZero) {
  loadFixture("nolte_project.velmo");
  const BatchRun batch = run({(folder_ / "nolte_project.velmo").string()});
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_EQ(batch.out, "Results: " + (folder_ / "VelmoraPeaks.xml").string() +
                           "\nNolte computations completed successfully\nFiles written:\n  " +
                           (folder_ / "VelPeakResults.xsl").string() + "\n  " +
                           (folder_ / "VelmoraPeaks.xml").string() + "\n");
  EXPECT_EQ(batch.err, "");
  EXPECT_TRUE(fs::exists(folder_ / "VelmoraPeaks.xml"));
}

// The paths printed under "Files written:", one a line after two blanks.
std::vector<std::string> filesWrittenIn(const std::string& out) {
  const std::string heading = "Files written:\n";
  const std::size_t at = out.find(heading);
  if (at == std::string::npos) return {};
  std::vector<std::string> files;
  std::size_t line = at + heading.size();
  while (line < out.size() && out.compare(line, 2, "  ") == 0) {
    const std::size_t end = out.find('\n', line);
    files.push_back(out.substr(line + 2, end - line - 2));
    line = end + 1;
  }
  return files;
}

TEST_F(BatchDriverTest, ACountyRunNamesEveryFileItWroteAndLeavesNoMessageFile) {
  const fs::path folder = folder_ / "Oakdale";
  fs::create_directories(folder);
  fs::copy(testing::applicationFolder() / "examples", folder);
  const fs::path project = folder / "sample.velmo";
  std::string text = testing::readFile(project);
  text.replace(text.find("<Method>7</Method>"), 18, "<Method>3</Method>");
  testing::writeFile(project, text);
  std::vector<std::string> expected;
  for (const char* name : {"OAKDALE.Velmora Peaks 100YR-06HR.xlsx", "OAKDALE.Velmora Peaks 100YR-24HR.xlsx",
                           "VelPeakResults.xsl", "VelmoraPeaks.xml", "tessel.dss", "vm.dat", "vm.hecout"}) {
    expected.push_back((folder / name).string());
  }

  const BatchRun first = run({project.string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(filesWrittenIn(first.out), expected) << first.out;
  // The run's files are every file the folder holds beside the example's.
  std::set<std::string> named(expected.begin(), expected.end());
  for (const char* name : {"sample.velmo", "sample-nolte.velmo", "sample-inflow.dss", "sample-inflow.txt"}) {
    named.insert((folder / name).string());
  }
  std::set<std::string> held;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) held.insert(entry.path().string());
  EXPECT_EQ(held, named);

  // Run again, it writes them anew, but the style sheet, which is already
  // the application's.
  const BatchRun second = run({project.string()});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  expected.erase(std::find(expected.begin(), expected.end(), (folder / "VelPeakResults.xsl").string()));
  EXPECT_EQ(filesWrittenIn(second.out), expected) << second.out;

  // The HEC-DSS library's message file held nothing and is gone.
  std::error_code none;
  for (const fs::directory_entry& entry : fs::directory_iterator(userTemp(), none)) {
    EXPECT_EQ(entry.path().filename().string().rfind("~HECDSS_messages_", 0), std::string::npos) << entry.path();
  }
}

// A FileLocation setting that names a folder that does not exist sends the
// files to the fallback folder, which a note on standard error names; a
// folder that exists takes them without a note.
TEST_F(BatchDriverTest, AFileLocationThatNamesAMissingFolderIsNotedWithTheFallback) {
  loadFixture("nolte_project.velmo");
  const std::string gone = (folder_ / "runs" / "gone").string();
  setFileLocation(gone);
  const BatchRun missing = run({(folder_ / "nolte_project.velmo").string()});
  EXPECT_EQ(missing.exitCode, 0) << missing.err;
  const fs::path fallback = userTemp() / "Velmora";
  EXPECT_EQ(missing.err, "velmora-batch: note: the output folder \"" + gone + "\" of the FileLocation setting in " +
                             (folder_ / "config" / "velmora" / "Velmora.ini").string() +
                             " does not exist; the files go to " + fallback.string() + "\n");
  EXPECT_EQ(filesWrittenIn(missing.out), (std::vector<std::string>{(fallback / "VelPeakResults.xsl").string(),
                                                                   (fallback / "VelmoraPeaks.xml").string()}));
  EXPECT_FALSE(fs::exists(gone));

  fs::create_directories(gone);
  const BatchRun present = run({(folder_ / "nolte_project.velmo").string()});
  EXPECT_EQ(present.exitCode, 0) << present.err;
  EXPECT_EQ(present.err, "");
  EXPECT_EQ(filesWrittenIn(present.out),
            (std::vector<std::string>{gone + "/VelPeakResults.xsl", gone + "/VelmoraPeaks.xml"}));
}

TEST_F(BatchDriverTest, AFailedRunPrintsTheErrorsNumberSourceAndDescription) {
  std::shared_ptr<model::Projects> projects = newProject("county.velmo");
  projectOf(projects)->Elements()->Add("WS1", model::etSubshed)->Subshed()->Area(core::Value("0.5"));
  projectOf(projects)->Method(core::Value(7));
  projects->SaveTo((folder_ / "county.velmo").string(), false);
  const BatchRun batch = run({(folder_ / "county.velmo").string()});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_NE(batch.err.find("error 7170 (number 0x80041C02), source \"Executor\""), std::string::npos) << batch.err;
  EXPECT_NE(batch.err.find("Need to specify a design storm."), std::string::npos) << batch.err;
}

TEST_F(BatchDriverTest, TheExampleRunsFromAnotherFolderAndPrintsHec1sWarnings) {
  const fs::path project = folder_ / "Oakdale" / "sample.velmo";
  fs::create_directories(project.parent_path());
  fs::copy(testing::applicationFolder() / "examples", project.parent_path());
  // The test program's current folder is not the project's.
  ASSERT_NE(fs::current_path(), project.parent_path());
  const BatchRun batch = run({project.string()});
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_NE(batch.err.find("velmora-batch: HEC-1 warning: 100YR-24HR: STATION CHA001: 56 NEGATIVE OUTFLOWS SET TO 0\n"),
            std::string::npos)
      << batch.err;
  EXPECT_TRUE(fs::exists(project.parent_path() / "VelmoraPeaks.xml"));

  // A refused run says what to fix and leaves the earlier run's files as
  // they were.
  std::map<std::string, std::string> earlier;
  for (const char* name : {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"}) {
    earlier[name] = testing::readFile(project.parent_path() / name);
  }
  std::string text = testing::readFile(project);
  const std::string link = "<Downstream_ID>JNC002</Downstream_ID>";
  const std::size_t ws003 = text.find("Elem_ID=\"WS003\"");
  text.replace(text.find(link, ws003), link.size(), "<Downstream_ID>NOWHRE</Downstream_ID>");
  testing::writeFile(project, text);
  const BatchRun refused = run({project.string()});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("Element WS003 flows to \"NOWHRE\", which names no element"), std::string::npos)
      << refused.err;
  for (const auto& [name, content] : earlier) {
    EXPECT_EQ(testing::readFile(project.parent_path() / name), content) << name;
  }
}

// A refusal of velmora-batch over a copy of an example project with one
// change: the exit status, the error's code, and the message that names the
// element, the field, the value and what is allowed. "<folder>" in a message
// stands for the project's folder.
struct BatchRefusal {
  const char* name;
  const char* project;
  const char* text;         // the example's text that is changed (its first occurrence)
  const char* replacement;  // what it is changed into
  int code;
  std::string message;
};

class BatchRefusalCases : public BatchDriverTest, public ::testing::WithParamInterface<BatchRefusal> {};

TEST_P(BatchRefusalCases, ExitWithOneNamingWhatToFixAndWriteNoFile) {
  const BatchRefusal& refusal = GetParam();
  const fs::path folder = folder_ / "Oakdale";
  const fs::path project = testing::changedExample(folder, refusal.project, {{refusal.text, refusal.replacement}});
  ASSERT_FALSE(project.empty());
  const std::string message = testing::withFolder(refusal.message, folder);

  const std::set<std::string> before = testing::namesIn(folder);
  const BatchRun batch = run({project.string()});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_NE(batch.err.find("velmora-batch: The analysis failed\n"), std::string::npos) << batch.err;
  EXPECT_NE(batch.err.find("error " + std::to_string(refusal.code) + " ("), std::string::npos) << batch.err;
  EXPECT_NE(batch.err.find("\n  " + message + "\n"), std::string::npos) << batch.err;
  EXPECT_EQ(testing::namesIn(folder), before);
}

const std::string kRunMethods =
    "the run methods 1 to 8: 1 and 2 the Nolte method (1 also writes a peaks workbook), 3 to 8 the county HEC-1 "
    "method (3 peaks workbooks, 4 PondPack files, 5 XP-SWMM files, 6 a hydrograph workbook, 7 no export files, 8 "
    "only the HEC-1 input files)";

// Parts of the messages that refuse a number or a code.
const std::string kDecimalPoint = " with a point as the decimal separator";
const std::string kWholeRecurrenceInterval = "2, 5, 10, 25, 50, 100, 200 or 500 years";
const std::string kRoutingModels =
    "0 Muskingum, 1 Muskingum-Cunge standard section, 2 Muskingum-Cunge eight-point section, 3 modified Puls or 4 "
    "kinematic wave";

INSTANTIATE_TEST_SUITE_P(
    Example, BatchRefusalCases,
    ::testing::Values(
        BatchRefusal{"SubbasinAreaThatIsNoNumber", "sample.velmo", "<Areasqmi>0.18<", "<Areasqmi>0,8<", 7170,
                     "Subbasin WS003: the area (Areasqmi) \"0,8\" is not a number; a subbasin's area is a number "
                     "with a point as the decimal separator: square miles, or minus the acres"},
        BatchRefusal{"InputRecordNotInItsFile", "sample.velmo", "<Bpart>GAGE 12<", "<Bpart>GAGE 13<", 7170,
                     "Hydrograph input record is missing for RTV001: <folder>/sample-inflow.dss holds no record "
                     "/NORTH FORK/GAGE 13/FLOW//15MIN/DESIGN 100YR/ (the input hydrograph's Pathname)"},
        BatchRefusal{"RecurrenceInterval", "sample.velmo", "<RecInterval>100<", "<RecInterval>20<", 7170,
                     "Design storm 1: the recurrence interval (RecInterval) \"20\" is none of its values; it is " +
                         kWholeRecurrenceInterval},
        BatchRefusal{"PrecipitationZone", "sample.velmo", "<Precip_Zone>1<", "<Precip_Zone>4<", 7170,
                     "Subbasin WS001: the precipitation zone (Precip_Zone) \"4\" is out of range; it is 1, 2 or 3"},
        BatchRefusal{"NolteZone", "sample-nolte.velmo", "<Nolte_Zone>2<", "<Nolte_Zone>4<", 7172,
                     "(While Reading Nolte zones: NOLTEINIT) Invalid Nolte hydrologic zone number. The Nolte zone "
                     "(Nolte_Zone) 4 is none of the zones with a zone table: 1, 2 and 3"},
        BatchRefusal{"RunMethod", "sample.velmo", "<Method>7<", "<Method>9<", 7175,
                     "The run method (Method) 9 is none of " + kRunMethods},
        BatchRefusal{"RunMethodThatIsNoNumber", "sample.velmo", "<Method>7<", "<Method>seven<", 7175,
                     "The run method (Method) is not a number; it is one of " + kRunMethods},
        // Numbers and codes of the project and of every kind of element.
        BatchRefusal{"RunMethodWithAFraction", "sample.velmo", "<Method>7<", "<Method>7.5<", 7175,
                     "The run method (Method) \"7.5\" is not a whole number; it is one of " + kRunMethods},
        BatchRefusal{"StormDurationWithAFraction", "sample.velmo", "<Duration>6<", "<Duration>6.5<", 7170,
                     "Design storm 1: the duration (Duration) \"6.5\" is not a whole number; it is 6, 12, 24 or 36 "
                     "hours or 5 or 10 days"},
        BatchRefusal{"RecurrenceIntervalWithAFraction", "sample.velmo", "<RecInterval>100<", "<RecInterval>100.5<",
                     7170,
                     "Design storm 1: the recurrence interval (RecInterval) \"100.5\" is not a whole number; it is " +
                         kWholeRecurrenceInterval},
        BatchRefusal{"StormAreaThatIsNoNumber", "sample.velmo", "<Storm_Area>0<", "<Storm_Area>none<", 7170,
                     "Design storms: the storm area (Storm_Area) \"none\" is not a number; it is a number" +
                         kDecimalPoint + ": square miles"},
        BatchRefusal{"PrecipitationZoneEmpty", "sample.velmo", "<Precip_Zone>1<", "<Precip_Zone><", 7170,
                     "Subbasin WS001: the precipitation zone (Precip_Zone) is empty; it is 1, 2 or 3"},
        BatchRefusal{"PrecipitationZoneOneAndAHalf", "sample.velmo", "<Precip_Zone>1<", "<Precip_Zone>1.5<", 7170,
                     "Subbasin WS001: the precipitation zone (Precip_Zone) \"1.5\" is not a whole number; it is 1, 2 "
                     "or 3"},
        BatchRefusal{"PrecipitationZoneTwoAndAHalf", "sample.velmo", "<Precip_Zone>1<", "<Precip_Zone>2.5<", 7170,
                     "Subbasin WS001: the precipitation zone (Precip_Zone) \"2.5\" is not a whole number; it is 1, 2 "
                     "or 3"},
        BatchRefusal{"ElevationEmpty", "sample.velmo", "<Elev>450<", "<Elev><", 7170,
                     "Subbasin WS001: the mean elevation (Elev) is empty; it is a number" + kDecimalPoint +
                         ": feet, from -1500 to 30000"},
        BatchRefusal{"FlagThatIsNeitherTrueNorFalse", "sample.velmo", "<Inf_Rate_bol>false<", "<Inf_Rate_bol>no<", 7170,
                     "Subbasin WS001: the choice of the given loss rate (Inf_Rate_bol) \"no\" is neither true nor "
                     "false; it is true or false"},
        BatchRefusal{"LandUseAmountWithALetterO", "sample.velmo", "<Type_B>120<", "<Type_B>12O<", 7170,
                     "Subbasin WS001, row R04 of Loss_Rate: the amount on soil group B (Type_B) \"12O\" is not a "
                     "number; it is a number" +
                         kDecimalPoint + ": acres, square miles, percentages or fractions, at least 0"},
        BatchRefusal{"ReachKindWithAFraction", "sample.velmo", "<TType>1<", "<TType>1.5<", 7170,
                     "Subbasin WS001, row ROF of Travel_Time: the kind of reach (TType) \"1.5\" is not a whole "
                     "number; it is 1 overland flow, 2 gutter flow, 3 pipe, 4 rectangular channel or 5 trapezoidal "
                     "channel"},
        BatchRefusal{"UpstreamLandUseWithAFraction", "sample.velmo", "<Upstream>2<", "<Upstream>1.5<", 7170,
                     "Subbasin WS001, row ROF of Travel_Time: the land use upstream (Upstream) \"1.5\" is not a "
                     "whole number; it is empty for none, or 1 commercial, 2 residential or 3 open space"},
        BatchRefusal{"ChannelLengthWithALetterO", "sample.velmo", "<Length_standard>3200<", "<Length_standard>32O0<",
                     7170,
                     "Channel routing CHA001: the length (Length_standard) \"32O0\" is not a number; it is a number" +
                         kDecimalPoint + ": feet, at least 1"},
        BatchRefusal{"ChannelLengthEmpty", "sample.velmo", "<Length_standard>3200<", "<Length_standard><", 7170,
                     "Channel routing CHA001: the length (Length_standard) is empty; it is a number" + kDecimalPoint +
                         ": feet, at least 1"},
        BatchRefusal{"ChannelLengthWithGrouping", "sample.velmo", "<Length_standard>3200<", "<Length_standard>3,200<",
                     7170,
                     "Channel routing CHA001: the length (Length_standard) \"3,200\" is not a number; it is a number" +
                         kDecimalPoint + ": feet, at least 1"},
        BatchRefusal{"ChannelSlopeWithItsUnit", "sample.velmo", "<Slope_standard>0.005<",
                     "<Slope_standard>0.005 ft/ft<", 7170,
                     "Channel routing CHA001: the slope (Slope_standard) \"0.005 ft/ft\" is not a number; it is a "
                     "number above 0" +
                         kDecimalPoint + ": feet per foot"},
        BatchRefusal{"SideSlopeWithADecimalComma", "sample.velmo", "<Side_Slope_standard>2:1<",
                     "<Side_Slope_standard>2,5:1<", 7170,
                     "Channel routing CHA001: the side slope (Side_Slope_standard) \"2,5:1\" is not a ratio; it is "
                     "empty for none, or horizontal:vertical (2:1) or one number, with a point as the decimal "
                     "separator and a horizontal part other than 0"},
        BatchRefusal{"RoutingModelWithAFraction", "sample.velmo", "<Routing_Model>1<", "<Routing_Model>1.5<", 7175,
                     "Invalid Routing_Model specified. Channel routing CHA001: the routing model (Routing_Model) "
                     "\"1.5\" is not a whole number; it is " +
                         kRoutingModels},
        BatchRefusal{"StorageWithADecimalComma", "sample.velmo", "<Volume>1.2<", "<Volume>1,2<", 7170,
                     "Channel routing CHA002, row 2 of Route_Arr: the storage (Volume) \"1,2\" is not a number; it is "
                     "a number" +
                         kDecimalPoint + ": acre-feet"},
        BatchRefusal{"RatingInflowWithLettersO", "sample.velmo", "<Inflow>100<", "<Inflow>1OO<", 7170,
                     "Diversion DV001, row 2 of Div: the inflow (Inflow) \"1OO\" is not a number; it is a number" +
                         kDecimalPoint + ": cfs"},
        BatchRefusal{"PondStorageWithALetterO", "sample.velmo", "<Q_Area_Vol>4<", "<Q_Area_Vol>O.4<", 7170,
                     "Detention DE001, row 2 of Det: the discharge, area or storage (Q_Area_Vol) \"O.4\" is not a "
                     "number; it is a number" +
                         kDecimalPoint + ": cfs, acres or acre-feet"},
        BatchRefusal{"PumpDischargeWithALetterO", "sample.velmo", "<P>25<", "<P>2O<", 7170,
                     "Detention DE001: the discharge of pump 1 (PumpDis) \"2O\" is not a number; it is empty for "
                     "none, or a number" +
                         kDecimalPoint + ": cfs"},
        BatchRefusal{"InputHydrographAreaWithADecimalComma", "sample.velmo", "area=\"0.75\"", "area=\"0,75\"", 7170,
                     "Input hydrograph RTV001: the drainage area (area) \"0,75\" is not a number; it is empty for "
                     "none, or a number" +
                         kDecimalPoint + ": square miles, or minus the acres"},
        BatchRefusal{"NolteZoneWithAFraction", "sample-nolte.velmo", "<Nolte_Zone>2<", "<Nolte_Zone>2.5<", 7170,
                     "The Nolte zone (Nolte_Zone) \"2.5\" is not a whole number; it is 1, 2 or 3"},
        BatchRefusal{"NolteImperviousnessWithADecimalComma", "sample-nolte.velmo", "<ImperArea>0.9<", "<ImperArea>0,9<",
                     7170,
                     "Nolte land use R01: the imperviousness (ImperArea) \"0,9\" is not a number; it is empty for "
                     "none, or a number" +
                         kDecimalPoint + ": a fraction"},
        BatchRefusal{"NolteAreaWithADecimalComma", "sample-nolte.velmo", "<AreaNolte>268.8<", "<AreaNolte>268,8<", 7170,
                     "Subbasin WS001: the Nolte area (AreaNolte) \"268,8\" is not a number; it is a number" +
                         kDecimalPoint + ": acres"},
        BatchRefusal{"NolteLandUseAreaInPercent", "sample-nolte.velmo", "<Area>0.55<", "<Area>55%<", 7170,
                     "Subbasin WS001, row R03 of Nolte_Imper: the area (Area) \"55%\" is not a number; it is empty "
                     "for none, or a number" +
                         kDecimalPoint + ": acres, or shares of the subbasin"},
        // The Nolte run pairs a row of Nolte_Imper with the land use its
        // key names.
        BatchRefusal{"NolteLandUseKeyTwice", "sample-nolte.velmo", "<NolteLandUse RowID=\"R04\">",
                     "<NolteLandUse RowID=\"R03\">", 7170,
                     "Nolte land use node 4 under NolteShedProps: the key (RowID) \"R03\" is that of land use node 3 "
                     "(\"R03\") too, letter case ignored; the list holds one land use of each key"},
        BatchRefusal{"NolteAreaOfNoLandUse", "sample-nolte.velmo", "<Row RowID=\"R10\">\n\t\t\t\t\t\t<Area",
                     "<Row RowID=\"R12\">\n\t\t\t\t\t\t<Area", 7170,
                     "Subbasin WS001, row R12 of Nolte_Imper: the land use (RowID) \"R12\" names none of the project's "
                     "Nolte land uses; it is the RowID of one of them (NolteShedProps): R01 to R10"}),
    [](const ::testing::TestParamInfo<BatchRefusal>& info) { return info.param.name; });

// A refusal of a value that the batch used to meet only inside the run or
// before its checks, over a copy of the example project with the changes
// made in turn (each to the first occurrence of its text): the whole of
// standard error, exit status 1, nothing on standard output, and the files
// of an earlier run left byte for byte. "<folder>" in a message stands for
// the project's folder.
struct NamedRefusal {
  const char* name;
  testing::TextChanges changes;
  int code;
  // Whether the note on several design storms with hydrograph input comes
  // first: it is left out when a value it reads does not read.
  bool note;
  std::string message;
};

class NamedRefusalCases : public BatchDriverTest, public ::testing::WithParamInterface<NamedRefusal> {};

// A folder in it (the stand-in HEC-1 program's) as kFolderEntry.
const std::string kFolderEntry = "(a folder)";
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] = entry.is_directory() ? kFolderEntry : testing::readFile(entry.path());
  }
  return files;
}

TEST_P(NamedRefusalCases, ExitWithOneNamingTheElementMemberAndTextAndLeaveTheFolder) {
  const NamedRefusal& refusal = GetParam();
  const fs::path folder = folder_ / "Oakdale";
  const fs::path project = testing::changedExample(folder, "sample.velmo", refusal.changes);
  ASSERT_FALSE(project.empty());
  for (const char* name : {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"}) {
    testing::writeFile(folder / name, std::string("the earlier run's ") + name);
  }
  const std::string message = testing::withFolder(refusal.message, folder);
  char number[16];
  std::snprintf(number, sizeof number, "0x%08X", 0x80040000u + static_cast<unsigned>(refusal.code));

  const std::map<std::string, std::string> before = filesIn(folder);
  const BatchRun batch = run({project.string()});
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_EQ(batch.err, std::string(refusal.note ? "velmora-batch: note: 2 design storms are specified; with "
                                                  "hydrograph input only one design storm is recommended\n"
                                                : "") +
                           "velmora-batch: The analysis failed\n  error " + std::to_string(refusal.code) + " (number " +
                           number + "), source \"Executor\"\n  " + message + "\n");
  EXPECT_EQ(filesIn(folder), before);
}

const std::string kTakesUp =
    "; HEC-1 takes up the hydrograph by it (DR or WR card): give it the name of a diversion's diverted or a "
    "detention's pumped hydrograph";
const std::string kExportChoice =
    "Subbasin WS001: the choice of sending its hydrograph to the output file (Send_to_hydrograph) ";
const std::string kTrueOrFalse = " is neither true nor false; it is true or false";
const std::string kNotZero = "a subbasin's area is in square miles, or minus the acres, and not 0";

INSTANTIATE_TEST_SUITE_P(
    Example, NamedRefusalCases,
    ::testing::Values(
        // Blanks alone are no text in the project file: the text is empty,
        // and is not quoted as another.
        NamedRefusal{"ExportChoiceOfBlanks",
                     {{"<Method>7<", "<Method>3<"}, {"<Send_to_hydrograph>true<", "<Send_to_hydrograph> <"}},
                     7170,
                     true,
                     kExportChoice + "is empty; it is true or false"},
        NamedRefusal{"ExportChoiceWithASign",
                     {{"<Method>7<", "<Method>4<"}, {"<Send_to_hydrograph>true<", "<Send_to_hydrograph>-true<"}},
                     7170,
                     true,
                     kExportChoice + "\"-true\"" + kTrueOrFalse},
        NamedRefusal{"ExportChoiceThatIsNoNumber",
                     {{"<Method>7<", "<Method>6<"}, {"<Send_to_hydrograph>true<", "<Send_to_hydrograph>nan<"}},
                     7170,
                     true,
                     kExportChoice + "\"nan\"" + kTrueOrFalse},
        NamedRefusal{"DesignStormChoiceOfTwoNumbers",
                     {{"<UseDesignStorm>true<", "<UseDesignStorm>1 2<"}},
                     7170,
                     false,
                     "The choice of design storms (UseDesignStorm) \"1 2\"" + kTrueOrFalse},
        NamedRefusal{"StormDurationBeyondASixteenBitCode",
                     {{"<Duration>6<", "<Duration>65536<"}},
                     7170,
                     false,
                     "Design storm 1: the duration (Duration) \"65536\" is out of range; it is 6, 12, 24 or 36 hours "
                     "or 5 or 10 days"},
        NamedRefusal{"RecurrenceIntervalWithALetter",
                     {{"<RecInterval>100<", "<RecInterval>100x<"}},
                     7170,
                     false,
                     "Design storm 1: the recurrence interval (RecInterval) \"100x\" is not a number; it is 2, 5, "
                     "10, 25, 50, 100, 200 or 500 years"},
        NamedRefusal{"SubbasinAreaThatTheRunReadsAsZero",
                     {{"<Areasqmi>0.18<", "<Areasqmi>1e-50<"}},
                     7170,
                     true,
                     "Subbasin WS003: the area (Areasqmi) \"1e-50\" is too small: the run reads it as 0 square "
                     "miles; " +
                         kNotZero},
        // The input hydrograph holds values from 1/1/2000 to 1/3/2000.
        NamedRefusal{"StartBetweenValuesAfterTheInputHydrograph",
                     {{"<StartDate>1/1/2000<", "<StartDate>3/5/2004 7:05:00 PM<"}},
                     7170,
                     true,
                     "Hydrograph input record holds no value in the run's window for RTV001: /NORTH FORK/GAGE "
                     "12/FLOW//15MIN/DESIGN 100YR/ in <folder>/sample-inflow.dss holds values from 1/1/2000 to "
                     "1/3/2000, and the window of the 100YR-06HR run, from the StartDate 3/5/2004 7:05:00 PM to "
                     "3/6/2004 6:45:00 AM, holds none of them"},
        NamedRefusal{"StartAtMidnightAfterTheInputHydrograph",
                     {{"<StartDate>1/1/2000<", "<StartDate>3/5/2004<"}},
                     7170,
                     true,
                     "Hydrograph input record holds no value in the run's window for RTV001: /NORTH FORK/GAGE "
                     "12/FLOW//15MIN/DESIGN 100YR/ in <folder>/sample-inflow.dss holds values from 1/1/2000 to "
                     "1/3/2000, and the window of the 100YR-06HR run, from the StartDate 3/5/2004 to 3/5/2004 "
                     "11:40:00 AM, holds none of them"},
        // DE001 and JNC003 are the outlets.
        NamedRefusal{"NoOutletForEveryElementFlowsOn",
                     {{"<Downstream_ID />", "<Downstream_ID>JNC001</Downstream_ID>"},
                      {"<Downstream_ID />", "<Downstream_ID>JNC002</Downstream_ID>"}},
                     7168,
                     true,
                     "No outfall element found. Network contains a cycle at JNC001: JNC001 flows to DV001, DV001 to "
                     "CHA002, CHA002 to JNC002, JNC002 to DE001 and DE001 back to JNC001"}),
    [](const ::testing::TestParamInfo<NamedRefusal>& info) { return info.param.name; });

// Values that passed the checks and failed inside HEC-1, after the run's
// files were written, and refusals that named nothing of the project.
const std::string kAboveZero = "; it is a number above 0 with a point as the decimal separator: feet per foot";
const std::string kKinds = "; it is 1 diversion, 2 detention, 3 channel routing, 4 subbasin, 5 junction or 6 retrieval";
const std::string kWs002Kind = "Elem_ID=\"WS002\" Elem_Type=\"4\"";
const std::string kPumpReadsIt =
    "; pump 1 has a discharge (PumpDis \"25\"), so HEC-1 reads it: a number with a point as the decimal separator: "
    "feet, ";
const std::string kPondPackId =
    " cannot name a PondPack file, which takes an ID of 1 to 6 characters: a letter, then letters, digits or \"-\"; "
    "run method 4 names the PondPack file of its hydrograph by it: change the ID, or send no hydrograph to the "
    "output file (Send_to_hydrograph false)";

NamedRefusal kindOfWs002(const char* name, const char* kind, bool loads, const std::string& fault) {
  return {name,
          {{kWs002Kind, "Elem_ID=\"WS002\" Elem_Type=\"" + std::string(kind) + "\""}},
          7170,
          loads,
          "Element WS002: the kind of element (Elem_Type) " + fault + kKinds};
}

// JNC003, which RTV002 and RTV003 flow to, renamed under run method 4.
NamedRefusal pondPackId(const char* name, const std::string& id) {
  return {name,
          {{"<Method>7<", "<Method>4<"},
           {"Elem_ID=\"JNC003\"", "Elem_ID=\"" + id + "\""},
           {"<Downstream_ID>JNC003<", "<Downstream_ID>" + id + "<"},
           {"<Downstream_ID>JNC003<", "<Downstream_ID>" + id + "<"}},
          7175,
          true,
          "Junction " + id + ": the element ID (Elem_ID) \"" + id + "\"" + kPondPackId};
}

INSTANTIATE_TEST_SUITE_P(
    BeforeHec1, NamedRefusalCases,
    ::testing::Values(
        // HEC-1 routes by Muskingum-Cunge and kinematic wave only with a
        // slope above 0 ("RD: S = 0 MUST BE ABOVE 0").
        NamedRefusal{"RoutingSlopeEmpty",
                     {{"<Slope_standard>0.005<", "<Slope_standard><"}},
                     7170,
                     true,
                     "Channel routing CHA001: the slope (Slope_standard) is empty" + kAboveZero},
        NamedRefusal{"RoutingSlopeZero",
                     {{"<Slope_standard>0.005<", "<Slope_standard>0<"}},
                     7170,
                     true,
                     "Channel routing CHA001: the slope (Slope_standard) \"0\" is not above 0" + kAboveZero},
        NamedRefusal{"RoutingSlopeNegative",
                     {{"<Slope_standard>0.005<", "<Slope_standard>-0.005<"}},
                     7170,
                     true,
                     "Channel routing CHA001: the slope (Slope_standard) \"-0.005\" is not above 0" + kAboveZero},
        NamedRefusal{"RoutingSlopeTheDeckCarriesAsZero",
                     {{"<Slope_standard>0.005<", "<Slope_standard>0.0000004<"}},
                     7170,
                     true,
                     "Channel routing CHA001: the slope (Slope_standard) \"0.0000004\" is too small: the HEC-1 input "
                     "file carries it with 6 decimals, as 0" +
                         kAboveZero},
        NamedRefusal{"KinematicWaveSlopeZero",
                     {{"<Routing_Model>1<", "<Routing_Model>4<"}, {"<Length_kinematic>0<", "<Length_kinematic>3200<"}},
                     7170,
                     true,
                     "Channel routing CHA001: the slope (Slope_kinematic) \"0\" is not above 0" + kAboveZero +
                         "\n  Channel routing CHA001: the bottom width or diameter (Width_kinematic) \"0\" is not "
                         "above 0; HEC-1 takes a pipe's diameter or a rectangle's width above 0: raise it"},
        NamedRefusal{"EightPointSectionSlopeZero",
                     {{"<Routing_Model>1<", "<Routing_Model>2<"}, {"<Channel_length>0<", "<Channel_length>3200<"}},
                     7170,
                     true,
                     "Channel routing CHA001: the reach slope (Slope_Musk8) \"0\" is not above 0" + kAboveZero +
                         "\n  Channel routing CHA001: the station of point 8 (Right) \"0\" is not above that of "
                         "point 1 (Left) \"0\"; HEC-1 takes an eight-point section's stations (RX card) with point "
                         "8's above point 1's: the section has a width"},
        // The other values of the routing cards that HEC-1 bounds.
        NamedRefusal{"ReachShorterThanAFoot",
                     {{"<Length_standard>3200<", "<Length_standard>0<"}},
                     7170,
                     true,
                     "Channel routing CHA001: the length (Length_standard) \"0\" is out of range; it is a number with "
                     "a point as the decimal separator: feet, at least 1"},
        NamedRefusal{"ManningsNZero",
                     {{"<Mann_n_standard>0.035<", "<Mann_n_standard>0<"}},
                     7170,
                     true,
                     "Channel routing CHA001: Manning's n (Mann_n_standard) \"0\" is not above 0; it is a number above "
                     "0 with a point as the decimal separator"},
        NamedRefusal{"ManningsNTheDeckCarriesAsZero",
                     {{"<Mann_n_standard>0.035<", "<Mann_n_standard>0.0004<"}},
                     7170,
                     true,
                     "Channel routing CHA001: Manning's n (Mann_n_standard) \"0.0004\" is too small: the HEC-1 input "
                     "file carries it with 3 decimals, as 0; it is a number above 0 with a point as the decimal "
                     "separator"},
        NamedRefusal{"StorageRoutingInNoStep",
                     {{"<Num_steps_Puls>3<", "<Num_steps_Puls>0<"}},
                     7170,
                     true,
                     "Channel routing CHA002: the number of steps (Num_steps_Puls) \"0\" is out of range; it is a "
                     "count of routing steps, 1 to 1000"},
        NamedRefusal{
            "MuskingumXAboveOneHalf",
            {{"<Routing_Model>1<", "<Routing_Model>0<"}, {"<Musk_x>0.2<", "<Musk_x>0.7<"}},
            7170,
            true,
            "Channel routing CHA001: Muskingum X (Musk_x) \"0.7\" is out of range; it is a number with a point "
            "as the decimal separator: from 0 to 0.5"},
        // HEC-1 reads both elevations of a pump with a discharge ("WP:
        // ELOFF 102 MUST NOT BE ABOVE ELON 0").
        NamedRefusal{
            "PumpWithoutItsTurnOnElevation",
            {{"<PumpOn>\n\t\t\t\t\t<P>104</P>\n\t\t\t\t\t<P />\n\t\t\t\t\t<P />\n\t\t\t\t\t<P />\n\t\t\t\t\t<P />\n"
              "\t\t\t\t</PumpOn>",
              "<PumpOn />"}},
            7170,
            true,
            "Detention DE001: the turn-on elevation of pump 1 (PumpOn) is empty" + kPumpReadsIt +
                "not below the turn-off elevation (PumpOff)"},
        NamedRefusal{"PumpWithAnEmptyTurnOnElevation",
                     {{"<P>104</P>", "<P />"}},
                     7170,
                     true,
                     "Detention DE001: the turn-on elevation of pump 1 (PumpOn) is empty" + kPumpReadsIt +
                         "not below the turn-off elevation (PumpOff)"},
        NamedRefusal{"PumpTurningOnBelowItsTurnOffElevation",
                     {{"<P>104</P>", "<P>0</P>"}},
                     7170,
                     true,
                     "Detention DE001: the turn-on elevation of pump 1 (PumpOn) \"0\" is below its turn-off elevation "
                     "(PumpOff) \"102\"; a pump turns on at or above the elevation at which it turns off: raise PumpOn "
                     "or lower PumpOff"},
        NamedRefusal{"PumpWithAnEmptyTurnOffElevation",
                     {{"<P>102</P>", "<P />"}},
                     7170,
                     true,
                     "Detention DE001: the turn-off elevation of pump 1 (PumpOff) is empty" + kPumpReadsIt +
                         "not above the turn-on elevation (PumpOn)"},
        NamedRefusal{"PumpDischargeTheDeckCarriesAsZero",
                     {{"<P>25</P>", "<P>0.001</P>"}},
                     7170,
                     true,
                     "Detention DE001: the discharge of pump 1 (PumpDis) \"0.001\" is too small: the HEC-1 input file "
                     "carries it with 2 decimals, as 0; it is empty for no pump, or at least 0.01: cfs"},
        // IDs that HEC-1 takes and no PondPack file name can carry.
        pondPackId("PondPackIdOfTwoDots", ".."), pondPackId("PondPackIdWithASemicolon", "X;Y"),
        pondPackId("PondPackIdOfATilde", "~"),
        // An element's kind is a whole number 1 to 6, never rounded.
        kindOfWs002("KindEmpty", "", false, "is empty"),
        kindOfWs002("KindThatIsNoNumber", "x", false, "\"x\" is not a number"),
        kindOfWs002("KindWithATrailingLetter", "4x", false, "\"4x\" is not a number"),
        kindOfWs002("KindNine", "9", true, "\"9\" is out of range"),
        kindOfWs002("KindZero", "0", true, "\"0\" is out of range"),
        kindOfWs002("KindMinusOne", "-1", true, "\"-1\" is out of range"),
        kindOfWs002("KindWithAFraction", "4.5", true, "\"4.5\" is not a whole number"),
        NamedRefusal{"EmptyElementId",
                     {{kWs002Kind, "Elem_ID=\"\" Elem_Type=\"4\""}},
                     7170,
                     true,
                     "Element node 3 under Element: the element ID (Elem_ID) is empty; it is the element's HEC-1 "
                     "station name of 1 to 6 characters"},
        // A table holds each land use once, letter case ignored.
        NamedRefusal{"LandUseKeyTwice",
                     {{"<Row RowID=\"R10\">", "<Row RowID=\"R11\">"}},
                     7170,
                     true,
                     "Subbasin WS001, row 3 of Loss_Rate: the land use (RowID) \"R11\" is that of row 2 (\"R11\") too, "
                     "letter case ignored; a table holds one row of each key"},
        NamedRefusal{"LandUseKeyTwiceInAnotherLetterCase",
                     {{"<Row RowID=\"R10\">", "<Row RowID=\"r11\">"}},
                     7170,
                     true,
                     "Subbasin WS001, row 3 of Loss_Rate: the land use (RowID) \"R11\" is that of row 2 (\"r11\") too, "
                     "letter case ignored; a table holds one row of each key"},
        NamedRefusal{"DownstreamIdTwice",
                     {{"<Downstream_ID>JNC002</Downstream_ID>\n\t\t\t<Comments>Mill Road commercial",
                       "<Downstream_ID>JNC002</Downstream_ID>\n\t\t\t<Downstream_ID>JNC001</Downstream_ID>\n\t\t\t"
                       "<Comments>Mill Road commercial"}},
                     7170,
                     true,
                     "Subbasin WS003: the element it flows to (Downstream_ID) is given 2 times in the element; keep "
                     "one"},
        NamedRefusal{"ElementThatFlowsToItself",
                     {{"<Downstream_ID />", "<Downstream_ID>DE001</Downstream_ID>"}},
                     7168,
                     true,
                     "Element DE001 flows to itself (Downstream_ID); it names the element that receives the flow, or "
                     "is empty for an outlet"}),
    [](const ::testing::TestParamInfo<NamedRefusal>& info) { return info.param.name; });

// The project's own settings: the run method missing, a member of the root
// given twice (which the run took silently, the first one used), a row
// whose key is empty but which holds values (which it skipped), an ID of a
// blank (named by its place).
const std::string kTwice = " is given 2 times in the project; keep one";

INSTANTIATE_TEST_SUITE_P(
    ProjectSettings, NamedRefusalCases,
    ::testing::Values(
        NamedRefusal{"RunMethodMissing",
                     {{"\t<Method>7</Method>\n", ""}},
                     7170,
                     false,
                     "The run method (Method) is missing from the project"},
        NamedRefusal{"RunMethodTwice",
                     {{"<Method>7</Method>", "<Method>7</Method>\n\t<Method>3</Method>"}},
                     7170,
                     true,
                     "The run method (Method)" + kTwice},
        // The second list's elements were left out of the run.
        NamedRefusal{"ElementListTwice",
                     {{"\t</Element>\n",
                       "\t</Element>\n\t<Element>\n\t\t<Elem_Type Elem_ID=\"JNC009\" "
                       "Elem_Type=\"5\" />\n\t</Element>\n"}},
                     7170,
                     true,
                     "The list of the network's elements (Element) is given 2 times in the project; its elements "
                     "belong in one list: move them into the first <Element> and remove the others"},
        NamedRefusal{
            "SettingsTwice",
            {{"<Proj_Title>Oakdale</Proj_Title>", "<Proj_Title>Oakdale</Proj_Title><Proj_Title>Oak</Proj_Title>"},
             {"<HEC1_job />", "<HEC1_job /><HEC1_job>old</HEC1_job>"},
             {"<StartDate>1/1/2000</StartDate>", "<StartDate>1/1/2000</StartDate><StartDate>3/5/2004</StartDate>"},
             {"\t<Precip_Design>", "\t<Precip_Design />\n\t<Precip_Design>"}},
            7170,
            false,
            "The title (Proj_Title)" + kTwice + "\n  The HEC-1 job (HEC1_job)" + kTwice +
                "\n  The start of the storm (StartDate)" + kTwice +
                "\n  The part of the design storms "
                "(Precip_Design)" +
                kTwice},
        // The run left the row out: WS001 peaked at 399 cfs, 383 with it.
        NamedRefusal{"LossRateRowWithoutItsLandUse",
                     {{"<Row RowID=\"R10\">", "<Row RowID=\"\">"}},
                     7170,
                     true,
                     "Subbasin WS001, row 2 of Loss_Rate: the land use (RowID) is empty, and the row holds values, "
                     "which a run reads by it alone; give the row its RowID, or remove the row"},
        NamedRefusal{"ElementIdOfABlank",
                     {{kWs002Kind, "Elem_ID=\" \" Elem_Type=\"4\""}},
                     7168,
                     true,
                     "Element node 3 under Element: the element ID (Elem_ID) \" \" cannot be an HEC-1 station name: "
                     "an ID holds no blank"}),
    [](const ::testing::TestParamInfo<NamedRefusal>& info) { return info.param.name; });

// The staged application folder again in `folder`, with the stand-in HEC-1
// program (fake_hec1.cpp) in place of ours: every file linked under its
// name, hard-linked where the system allows (else copied), so that the
// programs and libraries find this folder as their own; its folders as
// links.
fs::path applicationWithStandInHec1(const fs::path& folder) {
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(testing::applicationFolder())) {
    const fs::path staged = folder / entry.path().filename();
    if (entry.is_directory()) {
      fs::create_directory_symlink(entry.path(), staged);
    } else if (entry.path().filename() == kHec1ProgramName) {
      fs::copy_file(FAKE_HEC1_PROGRAM, staged);
    } else {
      std::error_code notLinked;
      fs::create_hard_link(entry.path(), staged, notLinked);
      if (notLinked) fs::copy_file(entry.path(), staged);
    }
  }
  return folder;
}

// A run of velmora-batch over a copy of an example with changes, in a folder
// that holds what an earlier run left there, with its standard output and
// error sent to files in the output folder (as "velmora-batch sample.velmo
// > out.txt" does): its exit status, all it prints on standard output (the
// lists of the files it wrote and removed) and the end of its standard
// error. "<folder>" stands for the output folder.
struct FilesOfRun {
  const char* name;
  const char* project;
  testing::TextChanges changes;
  // Files of an earlier run in the folder, each holding "the earlier run's "
  // and its name.
  std::vector<const char*> earlier;
  // The mode of the stand-in HEC-1 program the run uses instead of ours;
  // null for ours.
  const char* standInHec1;
  int exitCode;
  std::string out;
  std::string errEnd;
};

class FilesOfRunCases : public BatchDriverTest, public ::testing::WithParamInterface<FilesOfRun> {};

TEST_P(FilesOfRunCases, ListExactlyTheFilesTheRunWroteAndRemoved) {
  const FilesOfRun& c = GetParam();
  const fs::path folder = folder_ / "Oakdale";
  const fs::path project = testing::changedExample(folder, c.project, c.changes);
  ASSERT_FALSE(project.empty());
  for (const char* name : c.earlier) testing::writeFile(folder / name, std::string("the earlier run's ") + name);
  fs::path program = testing::applicationFolder() / "velmora-batch";
  if (c.standInHec1 != nullptr) {
    program = applicationWithStandInHec1(folder_ / "application") / "velmora-batch";
    testing::writeFile(folder / "fake-hec1.mode", std::string(c.standInHec1) + "\n");
  }

  const std::map<std::string, std::string> before = filesIn(folder);
  core::testing::ProgramRun batch(program, {project.string()}, folder, "out");
  EXPECT_EQ(batch.wait(std::chrono::seconds(50)), c.exitCode);
  const std::string out = batch.out();
  const std::string err = batch.err();
  EXPECT_EQ(out, testing::withFolder(c.out, folder)) << err;
  const std::string errEnd = testing::withFolder(c.errEnd, folder);
  EXPECT_TRUE(err.size() >= errEnd.size() && err.compare(err.size() - errEnd.size(), errEnd.size(), errEnd) == 0)
      << err;

  // What the lists name is what the folder shows: every file listed as
  // written is new or another, every file listed as removed is gone, and no
  // other file changed but the two the output went to (and the stand-in's
  // own notes).
  std::set<std::string> written;
  for (const std::string& path : filesWrittenIn(out)) written.insert(fs::path(path).filename());
  const std::map<std::string, std::string> after = filesIn(folder);
  for (const auto& [name, content] : after) {
    if (name == "out.out" || name == "out.err" || name == "fake-hec1.record" || content == kFolderEntry) continue;
    const auto earlier = before.find(name);
    const bool changed = earlier == before.end() || earlier->second != content;
    EXPECT_EQ(changed, written.count(name) == 1) << name;
  }
  for (const auto& [name, content] : before) {
    if (after.count(name) != 0 && after.at(name) == kFolderEntry) continue;
    const bool removed =
        out.find("\n  " + (folder / name).string() + "\n") != std::string::npos && !written.count(name);
    EXPECT_EQ(after.count(name) == 0, removed) << name;
  }
}

const std::vector<const char*> kEarlierCountyRun = {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"};
// What a county run of method 3 on the example prints, to its list of the
// files written.
const std::string kCountyRunOut =
    "HEC-1 executed successfully in folder <folder>\n"
    "Results: <folder>/VelmoraPeaks.xml\n"
    "HEC-1 output: <folder>/vm.hecout\n"
    "HEC-1 executed, and output was successfully exported to folder <folder>\n"
    "Files written:\n"
    "  <folder>/OAKDALE.Velmora Peaks 100YR-06HR.xlsx\n"
    "  <folder>/OAKDALE.Velmora Peaks 100YR-24HR.xlsx\n"
    "  <folder>/VelPeakResults.xsl\n"
    "  <folder>/VelmoraPeaks.xml\n"
    "  <folder>/tessel.dss\n"
    "  <folder>/vm.dat\n"
    "  <folder>/vm.hecout\n";

INSTANTIATE_TEST_SUITE_P(
    Example, FilesOfRunCases,
    ::testing::Values(
        // The files of an earlier run that it writes anew are written, not
        // removed.
        FilesOfRun{"CountyRun",
                   "sample.velmo",
                   {{"<Method>7<", "<Method>3<"}},
                   kEarlierCountyRun,
                   nullptr,
                   0,
                   kCountyRunOut,
                   "STATION CHA001: 56 NEGATIVE OUTFLOWS SET TO 0\n"},
        // A Nolte run removes the county run's listing and work database,
        // and leaves its deck.
        FilesOfRun{"NolteRun",
                   "sample-nolte.velmo",
                   {},
                   kEarlierCountyRun,
                   nullptr,
                   0,
                   "Results: <folder>/VelmoraPeaks.xml\n"
                   "Nolte computations completed successfully. Results are in <folder>/OAKDALE.Velmora Nolte "
                   "Peaks.xlsx\n"
                   "Files written:\n"
                   "  <folder>/OAKDALE.Velmora Nolte Peaks.xlsx\n"
                   "  <folder>/VelPeakResults.xsl\n"
                   "  <folder>/VelmoraPeaks.xml\n"
                   "Files removed:\n"
                   "  <folder>/tessel.dss\n"
                   "  <folder>/vm.hecout\n",
                   ""},
        FilesOfRun{"DecksOnly",
                   "sample.velmo",
                   {{"<Method>7<", "<Method>8<"}},
                   kEarlierCountyRun,
                   nullptr,
                   0,
                   "HEC-1 input files were created successfully in folder <folder>\n"
                   "HEC-1 input file: <folder>/vm.dat\n"
                   "HEC-1 input file created successfully\n"
                   "Files written:\n"
                   "  <folder>/OAKDALE.Velmora 100YR-06HR.dat\n"
                   "  <folder>/OAKDALE.Velmora 100YR-24HR.dat\n"
                   "  <folder>/tessel.dss\n"
                   "  <folder>/vm.dat\n"
                   "Files removed:\n"
                   "  <folder>/VelmoraPeaks.xml\n"
                   "  <folder>/vm.hecout\n",
                   ""},
        // A title whose characters the A part drops names the files by the
        // project file, as an empty one does, not ".Velmora ..." (hidden).
        FilesOfRun{"DecksOfATitleOfDroppedCharacters",
                   "sample.velmo",
                   {{"<Method>7<", "<Method>8<"}, {"<Proj_Title>Oakdale<", "<Proj_Title>..<"}},
                   {},
                   nullptr,
                   0,
                   "HEC-1 input files were created successfully in folder <folder>\n"
                   "HEC-1 input file: <folder>/vm.dat\n"
                   "HEC-1 input file created successfully\n"
                   "Files written:\n"
                   "  <folder>/SAMPLE.Velmora 100YR-06HR.dat\n"
                   "  <folder>/SAMPLE.Velmora 100YR-24HR.dat\n"
                   "  <folder>/tessel.dss\n"
                   "  <folder>/vm.dat\n",
                   ""},
        FilesOfRun{"RefusedBeforeAnythingIsWritten",
                   "sample.velmo",
                   {{"<Areasqmi>0.18<", "<Areasqmi>0,8<"}},
                   kEarlierCountyRun,
                   nullptr,
                   1,
                   "",
                   "velmora-batch: The analysis failed\n  error 7170 (number 0x80041C02), source \"Executor\"\n  "
                   "Subbasin WS003: the area (Areasqmi) \"0,8\" is not a number; a subbasin's area is a number with "
                   "a point as the decimal separator: square miles, or minus the acres\n"},
        // HEC-1 wrote its listing and failed: the deck and the work database
        // with the input hydrograph are the run's too, and the earlier
        // results are gone.
        FilesOfRun{"FailedInsideHec1",
                   "sample.velmo",
                   {},
                   kEarlierCountyRun,
                   "listing 2  *** ERROR *** STATION CHA001: THE STAND-IN FAILS",
                   1,
                   "Files written:\n"
                   "  <folder>/tessel.dss\n"
                   "  <folder>/vm.dat\n"
                   "  <folder>/vm.hecout\n"
                   "Files removed:\n"
                   "  <folder>/VelmoraPeaks.xml\n",
                   "velmora-batch: The analysis failed\n  error 7171 (number 0x80041C03), source \"Executor\"\n"
                   "  HEC-1 program ran correctly, but errors occurred. Program exit code was 2, or 0x2.\n"
                   "  For more information, please examine the output file at <folder>/vm.hecout\n"
                   "  HEC-1 reported:\n  STATION CHA001: THE STAND-IN FAILS\n"},
        // HEC-1 was killed with the work database open: the database's
        // rollback journal is left beside it, and is the run's too.
        FilesOfRun{"KilledInsideHec1",
                   "sample.velmo",
                   {},
                   kEarlierCountyRun,
                   "store signal 9",
                   1,
                   "Files written:\n"
                   "  <folder>/tessel.dss\n"
                   "  <folder>/tessel.dss-journal\n"
                   "  <folder>/vm.dat\n"
                   "Files removed:\n"
                   "  <folder>/VelmoraPeaks.xml\n"
                   "  <folder>/vm.hecout\n",
                   "  HEC-1 program ran correctly, but errors occurred. Program exit code was 137, or 0x89.\n"
                   "  For more information, please examine the output file at <folder>/vm.hecout\n"},
        // The journal a killed run left goes with its work database.
        FilesOfRun{"CountyRunAfterAKilledOne",
                   "sample.velmo",
                   {{"<Method>7<", "<Method>3<"}},
                   {"vm.dat", "vm.hecout", "tessel.dss", "tessel.dss-journal", "VelmoraPeaks.xml"},
                   nullptr,
                   0,
                   kCountyRunOut + "Files removed:\n"
                                   "  <folder>/tessel.dss-journal\n",
                   "STATION CHA001: 56 NEGATIVE OUTFLOWS SET TO 0\n"},
        // A folder in the hydrograph workbook's place, which the stand-in
        // HEC-1 program makes (writing no listing): the workbook fails,
        // after the run wrote its files and removed the earlier workbook.
        FilesOfRun{"FailedInTheExport",
                   "sample.velmo",
                   {{"<Method>7<", "<Method>6<"}},
                   {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml", "OAKDALE.Velmora Hydrographs.xlsx"},
                   "occupy 0 OAKDALE.Velmora Hydrographs.xlsx",
                   1,
                   "HEC-1 executed successfully in folder <folder>\n"
                   "Results: <folder>/VelmoraPeaks.xml\n"
                   "HEC-1 output: <folder>/vm.hecout\n"
                   "Files written:\n"
                   "  <folder>/VelPeakResults.xsl\n"
                   "  <folder>/VelmoraPeaks.xml\n"
                   "  <folder>/tessel.dss\n"
                   "  <folder>/vm.dat\n"
                   "Files removed:\n"
                   "  <folder>/OAKDALE.Velmora Hydrographs.xlsx\n"
                   "  <folder>/vm.hecout\n",
                   "velmora-batch: The export failed\n  error 8192 (number 0x80042000), source \"Executor\"\n"
                   "  Unable to export results: Cannot replace a folder: Is a directory [<folder>/OAKDALE.Velmora "
                   "Hydrographs.xlsx]\n"}),
    [](const ::testing::TestParamInfo<FilesOfRun>& info) { return info.param.name; });

// HEC-1's result stores fail as on a full disk (no file may grow beyond a
// size the run's other files fit in): the batch names the file and the
// system's reason, and no result or export of the earlier run is left.
TEST_F(BatchDriverTest, ResultStoresThatFailOnAFullDiskAreNamedWithTheFileAndTheReason) {
  const fs::path project = folder_ / "Oakdale" / "sample.velmo";
  fs::create_directories(project.parent_path());
  fs::copy(testing::applicationFolder() / "examples", project.parent_path());
  std::string text = testing::readFile(project);
  text.replace(text.find("<Method>7</Method>"), 18, "<Method>3</Method>");
  testing::writeFile(project, text);
  const BatchRun earlier = run({project.string()});
  ASSERT_EQ(earlier.exitCode, 0) << earlier.err;

  // Every file of the run but the work database fits under the limit.
  std::uintmax_t largest = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(project.parent_path())) {
    if (entry.path().filename() != "tessel.dss") largest = std::max(largest, entry.file_size());
  }
  const std::uintmax_t limit = largest + 16 * 1024;
  if (fs::file_size(project.parent_path() / "tessel.dss") <= limit) {
    GTEST_SKIP() << "the example's work database is too small to outgrow its other files";
  }
  std::optional<core::testing::ProgramRun> program;
  {
    const core::testing::FileSizeLimit fileSizeLimit(limit);
    if (!fileSizeLimit.active()) GTEST_SKIP() << "the system refuses a file-size limit (RLIMIT_FSIZE)";
    program.emplace(testing::applicationFolder() / "velmora-batch", std::vector<std::string>{project.string()}, folder_,
                    "limited");
  }
  EXPECT_EQ(program->wait(std::chrono::seconds(300)), 1);
  const std::string err = program->err();
  EXPECT_NE(err.find("  HEC-1 program ran correctly, but errors occurred. Program exit code was 3, or 0x3.\n  For "
                     "more information, please examine the output file at " +
                     (project.parent_path() / "vm.hecout").string() + "\n  HEC-1 reported:\n  STATION "),
            std::string::npos)
      << err;
  EXPECT_NE(err.find(" IN tessel.dss FAILED: DISK I/O ERROR: FILE TOO LARGE (STATUS 41)\n"), std::string::npos) << err;
  for (const char* name :
       {"VelmoraPeaks.xml", "OAKDALE.Velmora Peaks 100YR-06HR.xlsx", "OAKDALE.Velmora Peaks 100YR-24HR.xlsx"}) {
    EXPECT_FALSE(fs::exists(project.parent_path() / name)) << name;
  }
}

// Values of subbasins, travel times and storms that reached an engine
// error or an HEC-1 deck error naming no member (before_hec1_census_test.cpp
// holds the census of those errors).
const std::string kOpenSpace = "Subbasin WS001, row ROF of Travel_Time: the slope (Slope) \"";
const std::string kOpenSpaceRule =
    "\" is not above 0; the overland time of open space (Upstream 3) is computed from the slope, which is above 0 "
    "ft/ft";
const std::string kReachSlopeRule =
    "\" is not above 0; the time of a gutter, pipe or channel reach is computed from the square root of the slope, "
    "which is above 0 ft/ft";
const std::string kFromBasinN = "; the lag from basin \"n\" (Lag_switch 2) is computed from ";
const std::string kAboveZeroNumber = "a number above 0 with a point as the decimal separator";

// WS001's overland row from open space, with a slope.
NamedRefusal openSpaceSlope(const char* name, const char* slope) {
  return {name,
          {{"<Upstream>2<", "<Upstream>3<"}, {"<Slope>0.02<", "<Slope>" + std::string(slope) + "<"}},
          7170,
          true,
          kOpenSpace + slope + kOpenSpaceRule};
}

const std::string kUnitGraphTooLong =
    " is too long for HEC-1's unit hydrograph: the county's unit graph runs to 500 % of the lag plus half a minute, ";
const std::string kComputedUnitGraphTooLong =
    " is too long for HEC-1's unit hydrograph: the county's unit graph (6_1.txt) runs to 500 % of the lag plus half "
    "a minute, ";
const std::string kUnitGraphLimit =
    " one-minute ordinates, and HEC-1 takes at most 3000: a lag of at most 599.6 minutes, or divide the subbasin "
    "into smaller ones";

INSTANTIATE_TEST_SUITE_P(
    Subbasins, NamedRefusalCases,
    ::testing::Values(
        // The engine: "(TRAVELTIME) General VelmoraEngine error. Subbasin
        // WS001".
        openSpaceSlope("OpenSpaceOverlandSlopeZero", "0"), openSpaceSlope("OpenSpaceOverlandSlopeMinusZero", "-0"),
        openSpaceSlope("OpenSpaceOverlandSlopeNegative", "-0.02"),
        NamedRefusal{"GutterSlopeMinusZero",
                     {{"<Slope>0.015<", "<Slope>-0<"}},
                     7170,
                     true,
                     "Subbasin WS001, row RGUT of Travel_Time: the slope (Slope) \"-0" + kReachSlopeRule},
        NamedRefusal{"PipeSlopeMinusOne",
                     {{"<Slope>0.008<", "<Slope>-1<"}},
                     7170,
                     true,
                     "Subbasin WS001, row R1 of Travel_Time: the slope (Slope) \"-1" + kReachSlopeRule},
        NamedRefusal{"PipeManningsNZero",
                     {{"<Mann_n>0.013<", "<Mann_n>0<"}},
                     7170,
                     true,
                     "Subbasin WS001, row R1 of Travel_Time: Manning's n (Mann_n) \"0\" is not above 0; the time of a "
                     "pipe (TType 3) or trapezoidal channel (TType 5) is computed from Manning's n, which is above 0"},
        NamedRefusal{"ChannelDesignFlowNegative",
                     {{"<Design_Q>180<", "<Design_Q>-180<"}},
                     7170,
                     true,
                     "Subbasin WS001, row R2 of Travel_Time: the design flow (Design_Q) \"-180\" is out of range; it "
                     "is a number with a point as the decimal separator: cfs, at least 0 (0 for the regional design "
                     "flow)"},
        NamedRefusal{"ReachLengthNegative",
                     {{"<Length>1800<", "<Length>-1800<"}},
                     7170,
                     true,
                     "Subbasin WS001, row R2 of Travel_Time: the length (Length) \"-1800\" is out of range; it is a "
                     "number with a point as the decimal separator: feet, at least 0"},
        // "WS002: Incomplete data for Basin N computation".
        NamedRefusal{"BasinNLagSlopeZero",
                     {{"<Slope>0.018<", "<Slope>0<"}},
                     7170,
                     true,
                     "Subbasin WS002: the slope (Slope) \"0\" is not above 0" + kFromBasinN +
                         "its square root: " + kAboveZeroNumber + ": feet per foot"},
        NamedRefusal{"BasinNLagCentroidLengthZero",
                     {{"<Lca>3500<", "<Lca>0<"}},
                     7170,
                     true,
                     "Subbasin WS002: the length to the centroid (Lca) \"0\" is not above 0" + kFromBasinN +
                         "it: " + kAboveZeroNumber + ": feet"},
        NamedRefusal{
            "GivenBasinNZero",
            {{"<Slope>0.018</Slope>\n\t\t\t\t<basin_n_bol>false<", "<Slope>0.018</Slope>\n\t\t\t\t<basin_n_bol>true<"}},
            7170,
            true,
            "Subbasin WS002: the basin \"n\" (basin_n) \"0\" is not above 0" + kFromBasinN +
                "the basin \"n\" given (basin_n_bol true): " + kAboveZeroNumber},
        // "(DESIGN) Undefined error message (code 200b)! Subbasin WS001":
        // the areal adjustment at the total area.
        NamedRefusal{"DrainageAreaBeyondTheArealReductionTables",
                     {{"<Areasqmi>-320<", "<Areasqmi>99999<"}},
                     7170,
                     true,
                     "Subbasin WS002: the area (Areasqmi) \"99999\" makes the drainage area of the design storms "
                     "100000.4 square miles, above 500; without the storm area (Adjustment false) the areal "
                     "adjustment reads the county's tables 4-4 and 4-5 at the total area of the subbasins and input "
                     "hydrographs, and they end at 500 square miles: make the areas smaller, or adjust at the storm "
                     "area (Storm_Area, Adjustment true)"},
        NamedRefusal{"StormAreaBeyondTheArealReductionTables",
                     {{"<Storm_Area>0<", "<Storm_Area>99999<"}, {"<Adjustment>false<", "<Adjustment>true<"}},
                     7170,
                     true,
                     "Design storms: the storm area (Storm_Area) \"99999\" is above 500; the areal adjustment at the "
                     "storm area (Adjustment true) reads the county's tables 4-4 and 4-5, which end at 500 square "
                     "miles: a number of at most 500 with a point as the decimal separator: square miles"},
        NamedRefusal{"ElevationBelowTheLands",
                     {{"<Elev>1450<", "<Elev>-20000<"}},
                     7170,
                     true,
                     "Subbasin WS003: the mean elevation (Elev) \"-20000\" is out of range; it is a number with a "
                     "point as the decimal separator: feet, from -1500 to 30000"},
        // HEC-1: "LU: CNSTL = -0.12 MUST BE AT LEAST 0".
        NamedRefusal{"GivenLossRateNegative",
                     {{"<Inf_Rate>0.12<", "<Inf_Rate>-0.12<"}},
                     7170,
                     true,
                     "Subbasin WS003: the loss rate (Inf_Rate) \"-0.12\" is below 0; HEC-1 takes the loss rate given "
                     "(Inf_Rate_bol true) as its constant loss rate: a number of at least 0 with a point as the "
                     "decimal separator: inches per hour"},
        NamedRefusal{"GivenPercentImperviousAboveAHundred",
                     {{"<Pct_Imp>45<", "<Pct_Imp>145<"}},
                     7170,
                     true,
                     "Subbasin WS003: the percent impervious (Pct_Imp) \"145\" is above 100; HEC-1 takes the percent "
                     "impervious given (Pct_Imp_bol true) as the impervious share of the area: a number from 0 to 100 "
                     "with a point as the decimal separator: percent"},
        // HEC-1: "LU: STRTL = -1 MUST BE AT LEAST 0".
        // The example names no storm file: both are refused in one message.
        NamedRefusal{"HistoricalInitialLossNegative",
                     {{"<UseDesignStorm>true<", "<UseDesignStorm>false<"}, {"<Initial_Loss>0<", "<Initial_Loss>-1<"}},
                     7170,
                     false,
                     "Design storm file is missing. Historical storm: the storm file (Storm_File_Location) is empty; "
                     "it is the path of the storm's text file in HEC-1 card layout, absolute or from the project "
                     "file's folder\n  Historical storm: the initial loss (Initial_Loss) \"-1\" is out of range; it "
                     "is a number with a point as the decimal separator: inches, at least 0"},
        // HEC-1: "LU: CNSTL MUST BE AT LEAST 0" of the weighted loss rate.
        NamedRefusal{"LandUseAmountNegative",
                     {{"<Type_B>120<", "<Type_B>-120<"}},
                     7170,
                     true,
                     "Subbasin WS001, row R04 of Loss_Rate: the amount on soil group B (Type_B) \"-120\" is out of "
                     "range; it is a number with a point as the decimal separator: acres, square miles, percentages "
                     "or fractions, at least 0"},
        // HEC-1: "IT: CENTURY = 2300 MUST BE BLANK, 18 TO 21 OR 1800 TO
        // 2100 IN STEPS OF 100".
        NamedRefusal{"StartDateAfterHec1sCenturies",
                     {{"<StartDate>1/1/2000<", "<StartDate>1/1/2300<"}},
                     7170,
                     true,
                     "The StartDate \"1/1/2300\" lies outside the years HEC-1 computes in, 1800 to 2199 (the century "
                     "of its IT card); write a StartDate within them"},
        // Values that reached engine errors naming no member: refused
        // before them, naming the member, the value and the values allowed.
        // A unit hydrograph longer than HEC-1 takes, which the engine cut
        // at 3000 ordinates, less than an inch of runoff (0.488 inches at
        // 2600 minutes), noting it in the deck alone.
        NamedRefusal{"GivenLagTooLongForTheUnitHydrographOfHec1",
                     {{"<Lag>16<", "<Lag>2600<"}},
                     7170,
                     true,
                     "Subbasin WS003: the lag (Lag) \"2600\"" + kUnitGraphTooLong + "13002" + kUnitGraphLimit},
        NamedRefusal{"GivenLagOneTenthTooLongForTheUnitHydrographOfHec1",
                     {{"<Lag>16<", "<Lag>599.7<"}},
                     7170,
                     true,
                     "Subbasin WS003: the lag (Lag) \"599.7\"" + kUnitGraphTooLong + "3001" + kUnitGraphLimit},
        // The recession after the longest design storm (24 hours) needs
        // more time steps than HEC-1 computes too ("(NUM_INT) Undefined
        // error message (code 200b)!"), but the unit hydrograph's limit is
        // the lower one: it alone is named.
        NamedRefusal{"LagTooLongForTheTimeStepsOfHec1",
                     {{"<Lag>16<", "<Lag>3000<"}},
                     7170,
                     true,
                     "Subbasin WS003: the lag (Lag) \"3000\"" + kUnitGraphTooLong + "15002" + kUnitGraphLimit},
        // A lag the engine computes is refused by the engine, which
        // computes it and its unit hydrograph, naming the lag method and the
        // storm.
        NamedRefusal{"LagFromTravelTimesTooLongForTheUnitHydrographOfHec1",
                     {{"<Length>2500<", "<Length>1000000<"}},
                     7172,
                     true,
                     "(SUBBASIN) Undefined error message (code 200b)! Subbasin WS001 (its lag from the travel times, "
                     "Lag_switch 1) with the 100YR-06HR storm: the lag of 1229.62 minutes" +
                         kComputedUnitGraphTooLong + "6150" + kUnitGraphLimit},
        NamedRefusal{"LagFromBasinNTooLongForTheUnitHydrographOfHec1",
                     {{"<Length>7400<", "<Length>20000000<"}},
                     7172,
                     true,
                     "(SUBBASIN) Undefined error message (code 200b)! Subbasin WS002 (its lag from basin \"n\", "
                     "Lag_switch 2) with the 100YR-06HR storm: the lag of 662.5565 minutes" +
                         kComputedUnitGraphTooLong + "3315" + kUnitGraphLimit},
        // A computed lag whose recession needs more time steps than HEC-1
        // computes is refused first by NUM_INT, which counts them.
        NamedRefusal{"LagFromTravelTimesTooLongForTheTimeStepsOfHec1",
                     {{"<Length>2500<", "<Length>5000000<"}},
                     7172,
                     true,
                     "(NUM_INT) Undefined error message (code 200b)! Subbasin WS001 (its lag from the travel times, "
                     "Lag_switch 1) with the 100YR-06HR storm: the storm's 360 minutes and the recession after it, "
                     "seven times the longest lag of 6067.268 minutes, need 42830 one-minute time steps; HEC-1 "
                     "computes at most 20000"},
        // "(TRAVELTIME) Invalid recurrence interval in lag computation".
        NamedRefusal{"RecurrenceIntervalOfTheTravelTimes",
                     {{"<RecInterval>100<", "<RecInterval>20<"}},
                     7170,
                     true,
                     "Design storm 1: the recurrence interval (RecInterval) \"20\" is none of its values; it is " +
                         kWholeRecurrenceInterval},
        // "(COMPLAG) Invalid recurrence interval in lag computation".
        NamedRefusal{"RecurrenceIntervalOfTheBasinNLag",
                     {{"<Lag_switch>1<", "<Lag_switch>3<"}, {"<RecInterval>100<", "<RecInterval>20<"}},
                     7170,
                     true,
                     "Design storm 1: the recurrence interval (RecInterval) \"20\" is none of its values; it is " +
                         kWholeRecurrenceInterval},
        // "(FORMFPART) Invalid recurrence interval in lag computation".
        NamedRefusal{"RecurrenceIntervalOfFourDigits",
                     {{"<RecInterval>100<", "<RecInterval>1000<"}},
                     7170,
                     true,
                     "Design storm 1: the recurrence interval (RecInterval) \"1000\" is none of its values; it is " +
                         kWholeRecurrenceInterval},
        // "(SUBBASIN) Specified percent-impervious value not valid".
        NamedRefusal{"LandUseAmountsThatDoNotFitTheArea",
                     {{"<Type_B>120<", "<Type_B>100000<"}},
                     7170,
                     true,
                     "Subbasin WS001: the land-use table of the loss rate (Loss_Rate) holds land-use amounts that "
                     "total 100148.8, more than the subbasin's area of 268.8 acres (Areasqmi \"0.42\"); the amounts "
                     "are read as acres, their total being neither about 100 (percentages), about 1 (fractions) nor "
                     "about the area in square miles, and they cover at most the subbasin: make them add up to its "
                     "area, or give them as percentages or fractions"},
        NamedRefusal{"LoopInTheNetwork",
                     {{"<Downstream_ID />", "<Downstream_ID>JNC001</Downstream_ID>"}},
                     7172,
                     true,
                     "(MODELORDER) Ininite loop in network suspected. Network contains a cycle at JNC001: JNC001 "
                     "flows to DV001, DV001 to CHA002, CHA002 to JNC002, JNC002 to DE001 and DE001 back to JNC001"},
        NamedRefusal{"IdWithASlash",
                     {{"Elem_ID=\"WS003\"", "Elem_ID=\"WS/03\""}},
                     7168,
                     true,
                     "The element ID \"WS/03\" cannot be an HEC-1 station name: an ID holds none of the characters / * "
                     "="},
        // Retrievals: HEC-1's "DR: NAME (COLUMNS 3-8) MUST BE GIVEN" and "NO
        // PUMPED HYDROGRAPH NAMED ..." and the engine's invalid source.
        NamedRefusal{"RetrievalOfAHydrographNoElementSaves",
                     {{"<hydro_name>pump1<", "<hydro_name>pump9<"}},
                     7174,
                     true,
                     "Hydrograph retrieval: pump9 is undefined. Retrieval RTV002"},
        // HEC-1: "DR: NAME (COLUMNS 3-8) MUST BE GIVEN".
        NamedRefusal{"RetrievalWithoutAHydrographName",
                     {{"<hydro_name>pump1</hydro_name>", "<hydro_name />"}},
                     7170,
                     true,
                     "Retrieval RTV002: the name of the hydrograph it takes up (hydro_name) is empty" + kTakesUp},
        // HEC-1: "WR: TAB CHARACTER IN COLUMN 5 (COLUMNS CANNOT BE PLACED)".
        NamedRefusal{"RetrievalOfANameWithATab",
                     {{"<hydro_name>pump1<", "<hydro_name>pu\tmp1<"}},
                     7170,
                     true,
                     "Retrieval RTV002: the name of the hydrograph it takes up (hydro_name) \"pu\\x09mp1\" holds a "
                     "character other than printable ASCII (letters, digits, signs) in its first 6 characters" +
                         kTakesUp},
        // HEC-1: "ZR: TAB CHARACTER IN COLUMN 20 (COLUMNS CANNOT BE PLACED)".
        NamedRefusal{
            "InputHydrographPartCWithATab",
            {{"<Cpart>FLOW<", "<Cpart>FL\tOW<"}},
            7170,
            true,
            "Input hydrograph RTV001: part C of the pathname (Cpart) \"FL\\x09OW\" holds a character other than "
            "printable ASCII (letters, digits, signs); HEC-1 reads the input hydrograph by it (ZR card): give "
            "the pathname of a record whose parts are printable ASCII"},
        // HEC-1: "HC: NCMP = 1 MUST BE AT LEAST 2".
        NamedRefusal{"JunctionWithOneInflow",
                     {{"<Downstream_ID>JNC003<", "<Downstream_ID />"}},
                     7168,
                     true,
                     "Must connect 2 or more elements to JNC003"}),
    [](const ::testing::TestParamInfo<NamedRefusal>& info) { return info.param.name; });

// The longest given lag HEC-1 takes whole, as the refusal gives it (599.6)
// and as the engine's 32-bit arithmetic finds it (599.69995): its unit
// hydrograph of 3000 ordinates carries the inch of runoff. The next lag,
// in tenths or in 32-bit reals, is refused, and nothing is written.
TEST_F(BatchDriverTest, TheLongestGivenLagRunsWithAUnitHydrographOfOneInchAndTheNextIsRefused) {
  struct Case {
    std::string lag;
    bool runs;
  };
  for (const Case& c : {Case{"599.6", true}, Case{"599.69995", true}, Case{"599.69999", false}, Case{"599.7", false}}) {
    SCOPED_TRACE(c.lag);
    const fs::path folder = folder_ / c.lag;
    const fs::path project = testing::changedExample(folder, "sample.velmo", {{"<Lag>16<", "<Lag>" + c.lag + "<"}});
    ASSERT_FALSE(project.empty());
    const BatchRun batch = run({project.string()});
    if (c.runs) {
      ASSERT_EQ(batch.exitCode, 0) << batch.err;
      EXPECT_NE(testing::readFile(folder / "vm.hecout")
                    .find("UNIT HYDROGRAPH UI  3000 ORDINATES  PEAK 8.69 CFS  VOLUME 1.000 IN"),
                std::string::npos);
    } else {
      EXPECT_EQ(batch.exitCode, 1);
      EXPECT_NE(batch.err.find("Subbasin WS003: the lag (Lag) \"" + c.lag + "\"" + kUnitGraphTooLong + "3001" +
                               kUnitGraphLimit + "\n"),
                std::string::npos)
          << batch.err;
      for (const char* name : {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"}) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
      }
    }
  }
}

// Codes, keys and lists that ran with other peaks or failed inside HEC-1
// after writing: refused before writing, naming the member, the value and
// the values allowed.
const std::string kReachKinds =
    "; it is 1 overland flow, 2 gutter flow, 3 pipe, 4 rectangular channel or 5 trapezoidal channel";
const std::string kLagMethods = "; it is 1 (the lag from the travel times), 2 (from basin \"n\") or 3 (the given Lag)";
const std::string kUpstreamLandUses =
    " is none of the land uses; the overland time is taken for the land use upstream, which is 1 commercial, 2 "
    "residential or 3 open space";
const std::string kReachKeys =
    " is none of the reaches; it is ROF (the overland flow), RGUT (the gutter flow) or R1 to R8 (the pipes and "
    "channels), in capitals";
const std::string kCountyLandUse = " is none of the county's land uses; it is R01 to R18";
const std::string kHeadExponent =
    "\"99999\" is out of range; it is a number with a point as the decimal separator: from 0 to 3 (0.5 an orifice, "
    "1.5 a weir, 0 the default)";
const std::string kStormFileMissing =
    "Design storm file is missing. Historical storm: the storm file (Storm_File_Location) is empty; it is the path "
    "of the storm's text file in HEC-1 card layout, absolute or from the project file's folder";
const std::string kDurationSeven =
    "Design storm 1: the duration (Duration) \"7\" is none of its values; it is 6, 12, 24 or 36 hours or 5 or 10 days";

testing::TextChanges landUseKey(const std::string& key) {
  return {{"<Row RowID=\"R04\">\n\t\t\t\t\t\t<Type_B>120<", "<Row RowID=\"" + key + "\">\n\t\t\t\t\t\t<Type_B>120<"}};
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NamedRefusalCases,
    ::testing::Values(
        // WS001 383 cfs became 414.
        NamedRefusal{
            "TravelTypeZero",
            {{"<TType>1</TType>\n\t\t\t\t\t\t<Upstream>2<", "<TType>0</TType>\n\t\t\t\t\t\t<Upstream>2<"}},
            7170,
            true,
            "Subbasin WS001, row ROF of Travel_Time: the kind of reach (TType) \"0\" is out of range" + kReachKinds},
        NamedRefusal{
            "TravelTypeMinusOne",
            {{"<TType>3<", "<TType>-1<"}},
            7170,
            true,
            "Subbasin WS001, row R1 of Travel_Time: the kind of reach (TType) \"-1\" is out of range" + kReachKinds},
        NamedRefusal{
            "TravelTypeBeyondItsCodes",
            {{"<TType>5<", "<TType>99999<"}},
            7170,
            true,
            "Subbasin WS001, row R2 of Travel_Time: the kind of reach (TType) \"99999\" is out of range" + kReachKinds},
        NamedRefusal{"PipeRowWithTheOverlandType",
                     {{"<TType>3<", "<TType>1<"}},
                     7170,
                     true,
                     "Subbasin WS001, row R1 of Travel_Time: the kind of reach (TType) \"1\" is not a pipe or "
                     "channel; the rows R1 to R8 are the pipes and channels, whose time is computed by their kind: 3 "
                     "pipe, 4 rectangular channel or 5 trapezoidal channel"},
        // 383 cfs became 767.
        NamedRefusal{"LagMethodZero",
                     {{"<Lag_switch>1<", "<Lag_switch>0<"}},
                     7170,
                     true,
                     "Subbasin WS001: the lag method (Lag_switch) \"0\" is out of range" + kLagMethods},
        NamedRefusal{"LagMethodFour",
                     {{"<Lag_switch>1<", "<Lag_switch>4<"}},
                     7170,
                     true,
                     "Subbasin WS001: the lag method (Lag_switch) \"4\" is out of range" + kLagMethods},
        // 383 cfs became 499.
        NamedRefusal{
            "OverlandUpstreamZero",
            {{"<Upstream>2<", "<Upstream>0<"}},
            7170,
            true,
            "Subbasin WS001, row ROF of Travel_Time: the land use upstream (Upstream) \"0\"" + kUpstreamLandUses},
        NamedRefusal{
            "OverlandUpstreamFour",
            {{"<Upstream>2<", "<Upstream>4<"}},
            7170,
            true,
            "Subbasin WS001, row ROF of Travel_Time: the land use upstream (Upstream) \"4\"" + kUpstreamLandUses},
        NamedRefusal{
            "OverlandUpstreamNine",
            {{"<Upstream>2<", "<Upstream>9<"}},
            7170,
            true,
            "Subbasin WS001, row ROF of Travel_Time: the land use upstream (Upstream) \"9\"" + kUpstreamLandUses},
        NamedRefusal{"GivenLagNegative",
                     {{"<Lag>16<", "<Lag>-1<"}},
                     7170,
                     true,
                     "Subbasin WS003: the lag (Lag) \"-1\" is out of range; it is a number with a point as the "
                     "decimal separator: minutes, at least 0"},
        // The overland row under another key was taken as a channel.
        NamedRefusal{"TravelTimeKeyOfNoReach",
                     {{"<Row RowID=\"ROF\">", "<Row RowID=\"x\">"}},
                     7170,
                     true,
                     "Subbasin WS001, row x of Travel_Time: the reach (RowID) \"x\"" + kReachKeys},
        NamedRefusal{"TravelTimeKeyInSmallLetters",
                     {{"<Row RowID=\"ROF\">", "<Row RowID=\"rof\">"}},
                     7170,
                     true,
                     "Subbasin WS001, row rof of Travel_Time: the reach (RowID) \"rof\"" + kReachKeys},
        // Read as land use 1, 4 and 4.
        NamedRefusal{"LossRateKeyMinusOne", landUseKey("-1"), 7170, true,
                     "Subbasin WS001, row -1 of Loss_Rate: the land use (RowID) \"-1\"" + kCountyLandUse},
        NamedRefusal{"LossRateKeyX04", landUseKey("X04"), 7170, true,
                     "Subbasin WS001, row X04 of Loss_Rate: the land use (RowID) \"X04\"" + kCountyLandUse},
        NamedRefusal{"LossRateKey404", landUseKey("404"), 7170, true,
                     "Subbasin WS001, row 404 of Loss_Rate: the land use (RowID) \"404\"" + kCountyLandUse},
        NamedRefusal{"LossRateKeyOfOneDigit", landUseKey("R4"), 7170, true,
                     "Subbasin WS001, row R4 of Loss_Rate: the land use (RowID) \"R4\"" + kCountyLandUse},
        NamedRefusal{
            "BasinNKeyOfAnotherLetter",
            {{"<Row RowID=\"R03\">\n\t\t\t\t\t\t<Developed>40<", "<Row RowID=\"X03\">\n\t\t\t\t\t\t<Developed>40<"}},
            7170,
            true,
            "Subbasin WS002, row X03 of Basin_n: the land use (RowID) \"X03\"" + kCountyLandUse},
        // HEC-1: "BA: TAREA = 0 MUST BE ABOVE 0".
        NamedRefusal{"AreaTheAreaCardCarriesAsZero",
                     {{"<Areasqmi>0.18<", "<Areasqmi>0.00001<"}},
                     7170,
                     true,
                     "Subbasin WS003: the area (Areasqmi) \"0.00001\" is too small: the HEC-1 input file carries its "
                     "square miles with 4 decimals, as 0; " +
                         kNotZero},
        // HEC-1: "THE TABLE HOLDS A VALUE THAT IS NOT A NUMBER".
        NamedRefusal{"OutletExponentBeyondTheTable",
                     {{"<O_exp>0.5<", "<O_exp>99999<"}},
                     7170,
                     true,
                     "Detention DE001: the outlet's exponent (O_exp) " + kHeadExponent},
        NamedRefusal{"SpillwayExponentBeyondTheTable",
                     {{"<S_exp>1.5<", "<S_exp>99999<"}},
                     7170,
                     true,
                     "Detention DE001: the spillway's exponent (S_exp) " + kHeadExponent},
        // HEC-1: "INPUT RECORD ... NOT FOUND": the copy of the input records
        // skipped it.
        NamedRefusal{
            "ElementNodeInSmallLetters",
            {{"<Elem_Type Elem_ID=\"WS001\"", "<elem_type Elem_ID=\"WS001\""}, {"</Elem_Type>", "</elem_type>"}},
            7170,
            true,
            "Subbasin WS001: its node is named <elem_type>; each element of the network is an <Elem_Type> "
            "node under Element, letter case included: rename it"},
        // Ran twice, then failed the hydrograph workbook after removing the
        // earlier one.
        NamedRefusal{"DesignStormChosenTwice",
                     {{"<Duration>24<", "<Duration>6<"}},
                     7170,
                     true,
                     "Design storm 2: the duration (Duration) \"6\" and the recurrence interval (RecInterval) \"100\" "
                     "are those of design storm 1 too; the run names a storm's records, files and sheets by them and "
                     "runs each storm once: remove one of them"},
        // The first or the last of the two was taken.
        NamedRefusal{"StorageRowWithAMemberTwice",
                     {{"<Volume>1.2</Volume>", "<Volume>1.2</Volume><Volume>1.3</Volume>"}},
                     7170,
                     true,
                     "Channel routing CHA002, row 2 of Route_Arr: the row holds 3 values; a row holds its two values "
                     "as its first and its last child, so the run would leave out the others: keep <Volume> and "
                     "<Discharge> alone"},
        NamedRefusal{"PondRowWithAMemberTwice",
                     {{"<Q_Area_Vol>4</Q_Area_Vol>", "<Q_Area_Vol>4</Q_Area_Vol><Q_Area_Vol>5</Q_Area_Vol>"}},
                     7170,
                     true,
                     "Detention DE001, row 2 of Det: the row holds 3 values; a row holds its two values as its first "
                     "and its last child, so the run would leave out the others: keep <Q_Area_Vol> and "
                     "<Vol_or_Elev> alone"},
        // Refused before, but naming a subbasin or no member.
        NamedRefusal{"StormDurationSeven", {{"<Duration>6<", "<Duration>7<"}}, 7170, true, kDurationSeven},
        NamedRefusal{"PrecipitationZoneFour",
                     {{"<Precip_Zone>1<", "<Precip_Zone>4<"}},
                     7170,
                     true,
                     "Subbasin WS001: the precipitation zone (Precip_Zone) \"4\" is out of range; it is 1, 2 or 3"},
        NamedRefusal{
            "HistoricalLagFrequencyYearThree",
            {{"<UseDesignStorm>true<", "<UseDesignStorm>false<"}, {"<LagFreqFactorYear>100<", "<LagFreqFactorYear>3<"}},
            7170,
            false,
            kStormFileMissing +
                "\n  Historical storm: the recurrence interval of the frequency factor (LagFreqFactorYear) "
                "\"3\" is none of its values; it is " +
                kWholeRecurrenceInterval},
        NamedRefusal{"HistoricalStormWithoutAFile",
                     {{"<UseDesignStorm>true<", "<UseDesignStorm>false<"}},
                     7170,
                     false,
                     kStormFileMissing},
        // Error 91 "No such node" and nothing else.
        NamedRefusal{"DesignStormsLeftOutWithAnotherFault",
                     {{"<Precip_Design>", "<!--"}, {"</Precip_Design>", "-->"}, {"<TType>3<", "<TType>0<"}},
                     7170,
                     false,
                     "The part of the design storms (Precip_Design) is missing from the project\n  Subbasin WS001, "
                     "row R1 of Travel_Time: the kind of reach (TType) \"0\" is out of range" +
                         kReachKinds},
        NamedRefusal{"ElementsLeftOutWithAnotherFault",
                     {{"<Element>", "<!--"}, {"</Element>", "-->"}, {"<Duration>6<", "<Duration>7<"}},
                     7170,
                     false,
                     kDurationSeven + "\n  The list of the network's elements (Element) is missing from the project"},
        NamedRefusal{"NoDesignStormChosen",
                     {{"<DesignStormSelection>", "<DesignStormSelection><!--"},
                      {"</DesignStormSelection>", "--></DesignStormSelection>"}},
                     7170,
                     false,
                     "Need to specify a design storm. Design storms: the list of the design storms "
                     "(DesignStormSelection) holds no storm; it holds a StormSelection with the Duration and "
                     "RecInterval of each design storm to run"},
        NamedRefusal{"DesignStormListTwice",
                     {{"</DesignStormSelection>", "</DesignStormSelection>\n\t\t<DesignStormSelection />"}},
                     7170,
                     true,
                     "Design storms: the list of the design storms (DesignStormSelection) is given 2 times in "
                     "Precip_Design; its storms belong in one list: move them into the first <DesignStormSelection> "
                     "and remove the others"},
        NamedRefusal{"NolteLandUseListTwice",
                     {{"</NolteShedProps>", "</NolteShedProps>\n\t<NolteShedProps />"}},
                     7170,
                     true,
                     "The list of the Nolte land uses (NolteShedProps) is given 2 times in the project; its land uses "
                     "belong in one list: move them into the first <NolteShedProps> and remove the others"}),
    [](const ::testing::TestParamInfo<NamedRefusal>& info) { return info.param.name; });

TEST_F(BatchDriverTest, AProjectThatCannotBeOpenedOrAWrongCommandLineFails) {
  const BatchRun missing = run({(folder_ / "missing.velmo").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("Opening the project failed"), std::string::npos) << missing.err;
  EXPECT_EQ(run({}).exitCode, 2);
}

}  // namespace
}  // namespace velmora::exec
