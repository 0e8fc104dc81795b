// Values of channel routings, detention basins and diversions whose fault is
// in their relation to others, the element's own or another element's:
// HEC-1 refused them on the cards the deck builder writes from them ("SV
// VALUES MUST BE INCREASING", "NAME 'DIV1' ALREADY USED"), or the engine
// or the deck builder did, after the checks passed. The batch run refuses
// each first, naming the element, the table and row, the member, the value
// as written, the rule and what to fix, and leaves the folder as it was: no
// deck, work database or listing written, the earlier run's files kept.
// Each case names in a comment the error it stands for.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exec/tests/exec_test_support.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

// A change of the example project (each text changed at its first
// occurrence, in turn: CHA001's values come before CHA002's) and the
// refusal it meets: error 7170, every fault on a line of its own.
struct RelationRefusal {
  const char* name;
  testing::TextChanges changes;
  std::vector<std::string> faults;
};

class StorageRelationCases : public testing::ExecTest, public ::testing::WithParamInterface<RelationRefusal> {};

std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] = testing::readFile(entry.path());
  }
  return files;
}

TEST_P(StorageRelationCases, AreRefusedBeforeAnythingIsWritten) {
  const RelationRefusal& refusal = GetParam();
  const fs::path folder = folder_ / "Oakdale";
  const fs::path project = testing::changedExample(folder, "sample.velmo", refusal.changes);
  ASSERT_FALSE(project.empty());
  for (const char* name : {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"}) {
    testing::writeFile(folder / name, std::string("the earlier run's ") + name);
  }
  std::string message;
  for (const std::string& fault : refusal.faults) message += (message.empty() ? "" : "\n  ") + fault;

  const std::map<std::string, std::string> before = filesIn(folder);
  const testing::BatchRun batch = testing::runBatch({project.string()}, folder_);
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_EQ(batch.err,
            "velmora-batch: note: 2 design storms are specified; with hydrograph input only one design storm is "
            "recommended\nvelmora-batch: The analysis failed\n  error 7170 (number 0x80041C02), source "
            "\"Executor\"\n  " +
                message + "\n");
  EXPECT_EQ(filesIn(folder), before);
}

// CHA002 routes by modified Puls through 7 rows, (0, 0) to (20, 1400); CHA001
// by Muskingum-Cunge through a trapezoid (RType_standard 19) 12 feet wide
// with 2:1 sides; DE001 is an elevation-storage pond (E-V) of 8 rows,
// (0, 100) to (105, 114), starting at the elevation 100, with pump 1; DV001
// diverts above 150 cfs by its rating (0, 0), (100, 0), (200, 40),
// (400, 160), (800, 450).
const std::string kCha002 = "Channel routing CHA002";
const std::string kCha001 = "Channel routing CHA001";
const std::string kDe001 = "Detention DE001";
const std::string kDv001 = "Diversion DV001";
const std::string kStorages = "; HEC-1 takes the storages (SV card) ";
const std::string kIncreasing = "each above the one in the row before it: raise it, or lower row ";
const std::string kNotDecreasing = "none below the one in the row before it: raise it, or lower row ";
const std::string kAsEV = ", as DType \"E-V\" says) ";

// Rows 15 to 21 of a storage-discharge table, rising from (25, 1500).
std::string moreStorageRows() {
  std::string rows;
  for (int row = 8; row <= 21; ++row) {
    rows += "<Rout><Volume>" + std::to_string(row * 5) + "</Volume><Discharge>" + std::to_string(row * 200) +
            "</Discharge></Rout>";
  }
  return rows + "</Route_Arr>";
}

// Rows 6 to 20 of a rating, above its last (800, 450).
std::string moreRatingRows() {
  std::string rows;
  for (int row = 6; row <= 20; ++row) {
    rows += "<Div_Arr><Inflow>" + std::to_string(row * 200) + "</Inflow><Rate_of_flow>" + std::to_string(row * 100) +
            "</Rate_of_flow></Div_Arr>";
  }
  return rows + "</Div>";
}

// Every pond row after the first made (0, 0).
testing::TextChanges pondOfOneRow() {
  testing::TextChanges changes;
  for (const char* value : {"4", "12", "24", "40", "58", "80", "105"}) {
    changes.push_back({"<Q_Area_Vol>" + std::string(value) + "<", "<Q_Area_Vol>0<"});
  }
  for (const char* value : {"102", "104", "106", "108", "110", "112", "114"}) {
    changes.push_back({"<Vol_or_Elev>" + std::string(value) + "<", "<Vol_or_Elev>0<"});
  }
  return changes;
}

// DV002, a diversion without a rating, whose diverted hydrograph is
// `name`, after the changes `before`: DV001 flows into it, and it into
// CHA002.
testing::TextChanges secondDiversion(const std::string& name, testing::TextChanges before = {}) {
  before.push_back({"<Downstream_ID>CHA002<", "<Downstream_ID>DV002<"});
  before.push_back({"<Elem_Type Elem_ID=\"CHA002\"",
                    "<Elem_Type Elem_ID=\"DV002\" Elem_Type=\"1\"><x_loc>4800</x_loc><y_loc>1200</y_loc>"
                    "<Downstream_ID>CHA002</Downstream_ID><Comments /><Send_to_hydrograph>true</Send_to_hydrograph>"
                    "<Diversion><Max>300</Max><Const>0</Const><Diversion_hydro_name>" +
                        name + "</Diversion_hydro_name></Diversion></Elem_Type><Elem_Type Elem_ID=\"CHA002\""});
  return before;
}

// DE002, an elevation-storage pond of two rows whose pump 1 pumps 10 cfs
// into the hydrograph `name`, after the changes `before`: DE001 flows
// into it.
testing::TextChanges secondDetention(const std::string& name, testing::TextChanges before = {}) {
  const std::string pumps = "<PumpDis><P>10</P><P /><P /><P /><P /></PumpDis>"
                            "<PumpOn><P>104</P><P /><P /><P /><P /></PumpOn>"
                            "<PumpOff><P>102</P><P /><P /><P /><P /></PumpOff>";
  before.push_back({"<Downstream_ID />", "<Downstream_ID>DE002</Downstream_ID>"});
  before.push_back(
      {"<Elem_Type Elem_ID=\"RTV002\"",
       "<Elem_Type Elem_ID=\"DE002\" Elem_Type=\"2\"><x_loc>8400</x_loc><y_loc>1200</y_loc><Downstream_ID />"
       "<Comments /><Send_to_hydrograph>true</Send_to_hydrograph><Det_Table><DType>E-V</DType>"
       "<Init_Cond>100</Init_Cond><Init_Cond_Type>E</Init_Cond_Type><O_elev>100</O_elev><O_area>3.14</O_area>"
       "<O_Qcoeff>0.6</O_Qcoeff><O_exp>0.5</O_exp><S_elev>108</S_elev><S_area>60</S_area><S_Qcoeff>3</S_Qcoeff>"
       "<S_exp>1.5</S_exp><Pumped_hydrograph_name>" +
           name + "</Pumped_hydrograph_name>" + pumps +
           "<Det><Det_Arr><Q_Area_Vol>0</Q_Area_Vol><Vol_or_Elev>100</Vol_or_Elev></Det_Arr><Det_Arr>"
           "<Q_Area_Vol>50</Q_Area_Vol><Vol_or_Elev>110</Vol_or_Elev></Det_Arr></Det></Det_Table></Elem_Type>"
           "<Elem_Type Elem_ID=\"RTV002\""});
  return before;
}

const std::string kNamesCompared =
    " too, as HEC-1 compares names: by their first 6 characters, letter case and blanks ignored; HEC-1 takes the "
    "name of a ";
const std::string kDivertedNameOfDv002 =
    "Diversion DV002: the name of the diverted hydrograph (Diversion_hydro_name) ";
const std::string kDivertedOnce = "diverted hydrograph from one diversion (DT card): give one of them another name";
const std::string kPumpedNameOfDe002 = "Detention DE002: the name of the pumped hydrograph (Pumped_hydrograph_name) ";
const std::string kPumpedOnce =
    "pumped hydrograph from the pumps of one detention (WP cards), and both have a pump with a discharge: give one of "
    "them another name";

INSTANTIATE_TEST_SUITE_P(
    BeforeHec1, StorageRelationCases,
    ::testing::Values(
        // "SV VALUES MUST BE INCREASING"
        RelationRefusal{"StorageNotIncreasing",
                        {{"<Volume>3<", "<Volume>1<"}},
                        {kCha002 + ", row 3 of Route_Arr: the storage (Volume) \"1\" is not above row 2's \"1.2\"" +
                         kStorages + kIncreasing + "2's"}},
        RelationRefusal{"StoragesAlikeOnTheirCard",
                        {{"<Volume>1.2<", "<Volume>2.998<"}, {"<Volume>3<", "<Volume>3.001<"}},
                        {kCha002 + ", row 3 of Route_Arr: the storage (Volume) \"3.001\" is not above row 2's "
                                   "\"2.998\" as the HEC-1 input file carries them, with 2 decimals" +
                         kStorages + kIncreasing + "2's"}},
        // "SV VALUES MUST BE NON-NEGATIVE"
        RelationRefusal{"StorageBelowZero",
                        {{"<Volume>0<", "<Volume>-1<"}},
                        {kCha002 + ", row 1 of Route_Arr: the storage (Volume) \"-1\" is below 0" + kStorages +
                         "not below 0: make it at least 0"}},
        // "SQ VALUES MUST BE NON-NEGATIVE"
        RelationRefusal{"DischargeBelowZero",
                        {{"<Discharge>0<", "<Discharge>-1<"}},
                        {kCha002 + ", row 1 of Route_Arr: the discharge (Discharge) \"-1\" is below 0; HEC-1 takes "
                                   "the discharges (SQ card) not below 0: make it at least 0"}},
        // "SV NEEDS AT LEAST 2 VALUES": rows 2 to 7 in a comment.
        RelationRefusal{"StorageTableOfOneRow",
                        {{"<Rout>\n\t\t\t\t\t\t<Volume>1.2<", "<!--<Rout>\n\t\t\t\t\t\t<Volume>1.2<"},
                         {"<Discharge>1400</Discharge>\n\t\t\t\t\t</Rout>",
                          "<Discharge>1400</Discharge>\n\t\t\t\t\t</Rout>-->"}},
                        {kCha002 + ": the storage-discharge table (Route_Arr) holds 1 row; HEC-1 takes 2 to 20: add "
                                   "rows"}},
        // "SQ VALUES MUST BE NON-DECREASING"
        RelationRefusal{"DischargeDecreasing",
                        {{"<Discharge>150<", "<Discharge>40<"}},
                        {kCha002 + ", row 3 of Route_Arr: the discharge (Discharge) \"40\" is below row 2's \"50\"; "
                                   "HEC-1 takes the discharges (SQ card) " +
                         kNotDecreasing + "2's"}},
        // Error 9 "Subscript out of range" of the deck builder.
        RelationRefusal{"StorageTableOfMoreThanTwentyRows",
                        {{"</Route_Arr>", moreStorageRows()}},
                        {kCha002 + ": the storage-discharge table (Route_Arr) holds 21 rows; the run takes at most "
                                   "20: remove rows"}},
        // "INITIAL OUTFLOW 2000 OUTSIDE THE TABLE (0 TO 1400)"
        RelationRefusal{"InitialOutflowAboveTheTable",
                        {{"<Initial_dn_flow>0<", "<Initial_dn_flow>0.0<"}, {"<Initial_dn_flow>0<", "<Initial_dn_flow>2000<"}},
                        {kCha002 + ": the initial outflow (Initial_dn_flow) \"2000\" is outside the discharges "
                                   "(Discharge) of Route_Arr, 0 to 1400; HEC-1 starts the routing within its table: "
                                   "make it 0 to 1400, or -1 for the first inflow"}},
        // "RS: RSVRIC = -5 MUST BE AT LEAST 0, OR -1 WITH FLOW"
        RelationRefusal{"InitialOutflowBelowZero",
                        {{"<Initial_dn_flow>0<", "<Initial_dn_flow>0.0<"}, {"<Initial_dn_flow>0<", "<Initial_dn_flow>-5<"}},
                        {kCha002 + ": the initial outflow (Initial_dn_flow) \"-5\" is outside the discharges "
                                   "(Discharge) of Route_Arr, 0 to 1400; HEC-1 starts the routing within its table: "
                                   "make it 0 to 1400, or -1 for the first inflow"}},
        // Read by position, the row would be (50, 1.2): "SQ VALUES MUST BE
        // NON-DECREASING" at best, a wrong routing at worst.
        RelationRefusal{"StorageRowNamedInTheOtherOrder",
                        {{"<Volume>1.2</Volume>", "<Swap/>"},
                         {"<Discharge>50</Discharge>", "<Volume>1.2</Volume>"},
                         {"<Swap/>", "<Discharge>50</Discharge>"}},
                        {kCha002 + ", row 2 of Route_Arr: the row holds the discharge (Discharge) before the storage "
                                   "(Volume); a row holds its two values as its first and its last child, so the run "
                                   "would read them swapped: put <Volume> first"}},
        // The engine's "invalid routing shape" (ROUTE).
        RelationRefusal{"SectionShapeUnknown",
                        {{"<RType_standard>19<", "<RType_standard>5<"}},
                        {kCha001 + ": the shape (RType_standard) \"5\" is no shape HEC-1 knows; it is 1 pipe, 2 "
                                   "rectangle or 3 trapezoid, 16 more with the Muskingum-Cunge choice"}},
        RelationRefusal{"TrapezoidWithoutSideSlope",
                        {{"<Side_Slope_standard>2:1<", "<Side_Slope_standard><"}},
                        {kCha001 + ": the side slope (Side_Slope_standard) is empty; a trapezoid (RType_standard "
                                   "\"19\") has a side slope: give it as horizontal:vertical (2:1)"}},
        // "RD: WD = 0 MUST BE ABOVE 0"
        RelationRefusal{"PipeOfNoDiameterOnItsCard",
                        {{"<RType_standard>19<", "<RType_standard>17<"},
                         {"<Width_standard>12<", "<Width_standard>0.04<"}},
                        {kCha001 + ": the bottom width or diameter (Width_standard) \"0.04\" is not above 0 as the "
                                   "HEC-1 input file carries it, with 1 decimal; HEC-1 takes a pipe's diameter or a "
                                   "rectangle's width above 0: raise it"}},
        // "RD: WD = -12 MUST BE AT LEAST 0 FOR TRAP"
        RelationRefusal{"TrapezoidWidthBelowZero",
                        {{"<Width_standard>12<", "<Width_standard>-12<"}},
                        {kCha001 + ": the bottom width or diameter (Width_standard) \"-12\" is below 0; HEC-1 takes "
                                   "a trapezoid's bottom width not below 0: make it at least 0"}},
        // "RD: MUSKINGUM-CUNGE WITH AN 8-POINT SECTION NEEDS RC, RX AND RY":
        // the engine writes a blank RD card for shape 0.
        RelationRefusal{"SectionShapeOfTheMuskingumCungeChoiceAlone",
                        {{"<RType_standard>19<", "<RType_standard>16<"}},
                        {kCha001 + ": the shape (RType_standard) \"16\" is no shape HEC-1 knows; it is 1 pipe, 2 "
                                   "rectangle or 3 trapezoid, 16 more with the Muskingum-Cunge choice"}},
        // "RD: A TRAP CHANNEL NEEDS WD OR Z ABOVE 0"
        RelationRefusal{"TrapezoidOfNoWidthOnItsCard",
                        {{"<Width_standard>12<", "<Width_standard>0<"},
                         {"<Side_Slope_standard>2:1<", "<Side_Slope_standard>1:10000<"}},
                        {kCha001 + ": the bottom width or diameter (Width_standard) \"0\" and the side slope "
                                   "(Side_Slope_standard) \"1:10000\" leave the trapezoid no width on the HEC-1 input "
                                   "file (the width with 1 decimal, the run per foot of rise with 3); HEC-1 takes a "
                                   "trapezoid (RType_standard \"19\") with a width or a side slope above 0: widen the "
                                   "bottom or flatten the sides"}},
        // "RK: WD = 0 MUST BE ABOVE 0"
        RelationRefusal{"KinematicPipeOfNoDiameter",
                        {{"<Routing_Model>1<", "<Routing_Model>4<"},
                         {"<Length_kinematic>0<", "<Length_kinematic>3200<"},
                         {"<Slope_kinematic>0<", "<Slope_kinematic>0.005<"}},
                        {kCha001 + ": the bottom width or diameter (Width_kinematic) \"0\" is not above 0; HEC-1 "
                                   "takes a pipe's diameter or a rectangle's width above 0: raise it"}},
        // "RM: NSTPS = 0 MUST BE 1 TO 1000" and "RM: AMSKK = -1 MUST BE AT
        // LEAST 0"
        RelationRefusal{"MuskingumInNoStepWithAKBelowZero",
                        {{"<Routing_Model>1<", "<Routing_Model>0<"},
                         {"<Musk_k>1<", "<Musk_k>-1<"},
                         {"<Num_steps_Musk>1<", "<Num_steps_Musk>0<"}},
                        {kCha001 + ": the number of steps (Num_steps_Musk) \"0\" is out of range; it is a count of "
                                   "routing steps, 1 to 1000",
                         kCha001 + ": Muskingum K (Musk_k) \"-1\" is out of range; it is a number with a point as the "
                                   "decimal separator: hours, at least 0"}},
        // "RC: ANCH = 0 MUST BE ABOVE 0" and "RC: RLNTH = 0 MUST BE AT LEAST
        // 1 FT"; "RX STATION 8 MUST BE ABOVE STATION 1"
        RelationRefusal{"EightPointSectionOfNoWidthNoNAndNoLength",
                        {{"<Routing_Model>1<", "<Routing_Model>2<"},
                         {"<Slope_Musk8>0<", "<Slope_Musk8>0.005<"},
                         {"<P>0.035</P>", "<P>0</P>"}},
                        {kCha001 + ": the reach length (Channel_length) \"0\" is out of range; it is a number with a "
                                   "point as the decimal separator: feet, at least 1",
                         kCha001 + ": Manning's n of the channel (Mannings) \"0\" is not above 0; it is a number above "
                                   "0 with a point as the decimal separator",
                         kCha001 + ": the station of point 8 (Right) \"0\" is not above that of point 1 (Left) \"0\"; "
                                   "HEC-1 takes an eight-point section's stations (RX card) with point 8's above "
                                   "point 1's: the section has a width"}},
        // "RX STATIONS MUST BE NON-DECREASING"
        RelationRefusal{"EightPointStationsDecreasing",
                        {{"<Routing_Model>1<", "<Routing_Model>2<"},
                         {"<Channel_length>0<", "<Channel_length>3200<"},
                         {"<Slope_Musk8>0<", "<Slope_Musk8>0.005<"},
                         {"<Left>\n\t\t\t\t\t<P>0</P>", "<Left>\n\t\t\t\t\t<P>10</P>"}},
                        {kCha001 + ": the station of point 2 (Left) \"0\" is below that of point 1 (Left) \"10\"; "
                                   "HEC-1 takes an eight-point section's stations (RX card) with no station below the "
                                   "one of the point before it: raise it, or lower point 1's"}},
        // The engine's "invalid detention curve" (DETENTION).
        RelationRefusal{"PondDescriptionUnknown",
                        {{"<DType>E-V<", "<DType>E-X<"}},
                        {kDe001 + ": the description of the pond (DType) \"E-X\" is none HEC-1 knows; it is V-D "
                                  "(storage and discharge), E-A (elevation and area) or E-V (elevation and storage)"}},
        // The engine's "invalid detention initial condition".
        RelationRefusal{"InitialConditionKindUnknown",
                        {{"<Init_Cond_Type>E<", "<Init_Cond_Type>S<"}},
                        {kDe001 + ": the kind of the initial condition (Init_Cond_Type) \"S\" is none HEC-1 knows; it "
                                  "is V (a storage), Q (an outflow) or E (an elevation), as the description of the "
                                  "pond (DType) allows"}},
        RelationRefusal{"InitialConditionKindEmpty",
                        {{"<Init_Cond_Type>E<", "<Init_Cond_Type><"}},
                        {kDe001 + ": the kind of the initial condition (Init_Cond_Type) is empty; it is V (a storage), "
                                  "Q (an outflow) or E (an elevation), as the description of the pond (DType) allows"}},
        // The engine's "invalid detention function".
        RelationRefusal{"InitialOutflowOfAnElevationPond",
                        {{"<Init_Cond_Type>E<", "<Init_Cond_Type>Q<"}},
                        {kDe001 + ": the kind of the initial condition (Init_Cond_Type) \"Q\" does not go with the "
                                  "description of the pond (DType) \"E-V\"; a pond of elevation and storage starts "
                                  "from V (a storage) or E (an elevation): change Init_Cond_Type or DType"}},
        // "SE VALUES MUST BE INCREASING"
        RelationRefusal{"PondElevationsNotIncreasing",
                        {{"<Vol_or_Elev>104<", "<Vol_or_Elev>101<"}},
                        {kDe001 + ", row 3 of Det: the storage or elevation (Vol_or_Elev) \"101\" is not above row "
                                  "2's \"102\"; HEC-1 takes the elevations (SE card" +
                         kAsEV + kIncreasing + "2's"}},
        RelationRefusal{"PondStoragesNotIncreasing",
                        {{"<Q_Area_Vol>12<", "<Q_Area_Vol>3<"}},
                        {kDe001 + ", row 3 of Det: the discharge, area or storage (Q_Area_Vol) \"3\" is not above row "
                                  "2's \"4\"; HEC-1 takes the storages (SV card" +
                         kAsEV + kIncreasing + "2's"}},
        // "SV VALUES MUST BE NON-NEGATIVE"
        RelationRefusal{"PondStorageBelowZero",
                        {{"<Q_Area_Vol>0<", "<Q_Area_Vol>-2<"}},
                        {kDe001 + ", row 1 of Det: the discharge, area or storage (Q_Area_Vol) \"-2\" is below 0; "
                                  "HEC-1 takes the storages (SV card" +
                         kAsEV + "not below 0: make it at least 0"}},
        // "SV NEEDS AT LEAST 2 VALUES": the deck leaves out the rows of 0
        // after the last row with a value.
        RelationRefusal{"PondOfOneRowWithAValue",
                        pondOfOneRow(),
                        {kDe001 + ": the pond table (Det) holds 1 row up to its last with a value other than 0; "
                                  "HEC-1 takes 2 to 20: add rows"}},
        // "STORAGE FROM SA AND SE MUST BE INCREASING (AREAS OF 0 GIVE NO
        // STORAGE)"
        RelationRefusal{"PondAreasOfZeroInARow",
                        {{"<DType>E-V<", "<DType>E-A<"}, {"<Q_Area_Vol>4<", "<Q_Area_Vol>0<"}},
                        {kDe001 + ", row 2 of Det: the discharge, area or storage (Q_Area_Vol) \"0\" is an area of 0 "
                                  "as row 1's is; between two areas of 0 the pond stores nothing, and HEC-1 takes the "
                                  "storages of an elevation-area pond (SA and SE cards) each above the one in the row "
                                  "before it: give one of them an area above 0"}},
        // "INITIAL ELEVATION 90 OUTSIDE THE TABLE (100 TO 114)"
        RelationRefusal{"InitialElevationBelowThePond",
                        {{"<Init_Cond>100<", "<Init_Cond>90<"}},
                        {kDe001 + ": the initial condition (Init_Cond) \"90\" is outside the elevations (Vol_or_Elev) "
                                  "of Det, 100 to 114, as Init_Cond_Type \"E\" says; HEC-1 starts the routing within "
                                  "its table: make it 100 to 114"}},
        // "INITIAL STORAGE 200 OUTSIDE THE TABLE (0 TO 105)"
        RelationRefusal{"InitialStorageAboveThePond",
                        {{"<Init_Cond>100<", "<Init_Cond>200<"}, {"<Init_Cond_Type>E<", "<Init_Cond_Type>V<"}},
                        {kDe001 + ": the initial condition (Init_Cond) \"200\" is outside the storages (Q_Area_Vol) "
                                  "of Det, 0 to 105, as Init_Cond_Type \"V\" says; HEC-1 starts the routing within "
                                  "its table: make it 0 to 105"}},
        // "SE VALUES MUST BE ABOVE -900 (THE MISSING-VALUE MARKER)"
        RelationRefusal{"PondElevationAtTheMissingValueMark",
                        {{"<Vol_or_Elev>100<", "<Vol_or_Elev>-900<"}, {"<Init_Cond>100<", "<Init_Cond>102<"}},
                        {kDe001 + ", row 1 of Det: the storage or elevation (Vol_or_Elev) \"-900\" is not above -900; "
                                  "HEC-1 takes the elevations (SE card" +
                         kAsEV + "above -900, which marks a missing value: measure it from a higher datum"}},
        // "SA VALUES MUST BE NON-NEGATIVE"
        RelationRefusal{"PondAreaBelowZero",
                        {{"<DType>E-V<", "<DType>E-A<"}, {"<Q_Area_Vol>0<", "<Q_Area_Vol>-2<"}},
                        {kDe001 + ", row 1 of Det: the discharge, area or storage (Q_Area_Vol) \"-2\" is below 0; "
                                  "HEC-1 takes the areas (SA card, as DType \"E-A\" says) not below 0: make it at "
                                  "least 0"}},
        // Error 9 "Subscript out of range" of the deck builder: the rows in
        // a comment.
        RelationRefusal{"PondTableOfNoRow",
                        {{"<Det>", "<Det><!--"}, {"</Det>", "--></Det>"}},
                        {kDe001 + ": the pond table (Det) holds no row; HEC-1 takes 2 to 20: add rows"}},
        // "WP: PUMPS NEED AN ELEVATION TABLE (SE) AND NSTPS = 1"
        RelationRefusal{"PumpOfAStorageDischargePond",
                        {{"<DType>E-V<", "<DType>V-D<"}, {"<Init_Cond_Type>E<", "<Init_Cond_Type>V<"}},
                        {kDe001 + ": pump 1 has a discharge (PumpDis \"25\"), and the description of the pond (DType) "
                                  "\"V-D\" gives it no elevations; HEC-1 pumps by the pond's elevation: describe the "
                                  "pond by E-A or E-V, or give no pump a discharge"}},
        // "WP: PUMPED HYDROGRAPH NAME (FIELD 4, COLUMNS 25-32) MUST BE GIVEN"
        RelationRefusal{"PumpedHydrographWithoutAName",
                        {{"<Pumped_hydrograph_name>PUMP1<", "<Pumped_hydrograph_name><"}},
                        {kDe001 + ": the name of the pumped hydrograph (Pumped_hydrograph_name) is empty; pump 1 has "
                                  "a discharge (PumpDis \"25\"), so HEC-1 names the pumped hydrograph by it (WP "
                                  "card): give it a name in printable ASCII"}},
        // "SL: CAREA = -3.14 MUST BE AT LEAST 0" and "SS: COQW = -3 MUST BE
        // AT LEAST 0"
        // "SL: EXPL = -0.5 MUST BE AT LEAST 0"
        RelationRefusal{"OutletAreaAndSpillwayCoefficientBelowZero",
                        {{"<O_area>3.14<", "<O_area>-3.14<"},
                         {"<O_exp>0.5<", "<O_exp>-0.5<"},
                         {"<S_Qcoeff>3<", "<S_Qcoeff>-3<"}},
                        {kDe001 + ": the outlet's area (O_area) \"-3.14\" is out of range; it is a number with a point "
                                  "as the decimal separator: square feet, at least 0",
                         kDe001 + ": the outlet's exponent (O_exp) \"-0.5\" is out of range; it is a number with a "
                                  "point as the decimal separator: at least 0",
                         kDe001 + ": the spillway's discharge coefficient (S_Qcoeff) \"-3\" is out of range; it is a "
                                  "number with a point as the decimal separator: at least 0"}},
        RelationRefusal{"PondRowNamedInTheOtherOrder",
                        {{"<Q_Area_Vol>4</Q_Area_Vol>", "<Swap/>"},
                         {"<Vol_or_Elev>102</Vol_or_Elev>", "<Q_Area_Vol>4</Q_Area_Vol>"},
                         {"<Swap/>", "<Vol_or_Elev>102</Vol_or_Elev>"}},
                        {kDe001 + ", row 2 of Det: the row holds the storage or elevation (Vol_or_Elev) before the "
                                  "discharge, area or storage (Q_Area_Vol); a row holds its two values as its first and "
                                  "its last child, so the run would read them swapped: put <Q_Area_Vol> first"}},
        // "DI VALUES MUST BE NON-DECREASING"
        RelationRefusal{"RatingInflowsDecreasing",
                        {{"<Inflow>400<", "<Inflow>150<"}},
                        {kDv001 + ", row 4 of Div: the inflow (Inflow) \"150\" is below row 3's \"200\"; HEC-1 takes "
                                  "the inflows (DI card) " +
                         kNotDecreasing + "3's"}},
        // "DI VALUES MUST BE NON-NEGATIVE": with Max 0 the rating goes to
        // the deck as it is.
        RelationRefusal{"RatingInflowBelowZero",
                        {{"<Max>150<", "<Max>0<"}, {"<Inflow>0<", "<Inflow>-5<"}},
                        {kDv001 + ", row 1 of Div: the inflow (Inflow) \"-5\" is below 0; HEC-1 takes the inflows (DI "
                                  "card) not below 0: make it at least 0"}},
        // Error 9 "Subscript out of range" of the deck builder.
        RelationRefusal{"RatingOfNoRow",
                        {{"<Div blnuserating=\"true\">", "<Div blnuserating=\"true\"><!--"}, {"</Div>", "--></Div>"}},
                        {kDv001 + ": the rating (Div) holds no row; HEC-1 takes 1 to 20: add rows"}},
        // Error 9 "Subscript out of range" of the deck builder: 20 rows, one
        // of them below Max, become (0, 0), (150, 0) and 19 more.
        RelationRefusal{"RatingOfTwentyOneRowsOnItsCards",
                        {{"<Inflow>100<", "<Inflow>160<"}, {"</Div>", moreRatingRows()}},
                        {kDv001 + ": the rating (Div) reaches the HEC-1 input file as 21 rows: (0, 0) and (Max, 0) in "
                                  "place of its rows below the flow above which it diverts (Max) \"150\", then its rows "
                                  "from the first at or above it; the run takes at most 20: remove a row"}},
        // "DQ VALUES MUST BE NON-NEGATIVE"
        RelationRefusal{"DivertedFlowBelowZero",
                        {{"<Rate_of_flow>40<", "<Rate_of_flow>-40<"}},
                        {kDv001 + ", row 3 of Div: the diverted flow (Rate_of_flow) \"-40\" is below 0; HEC-1 takes "
                                  "the diverted flows (DQ card) not below 0: make it at least 0"}},
        // "DI NEEDS AT LEAST 2 VALUES SPANNING A RANGE OF INFLOWS"
        RelationRefusal{"RatingOfNoRisingInflow",
                        {{"<Max>150<", "<Max>0<"},
                         {"<Inflow>100<", "<Inflow>0<"},
                         {"<Inflow>200<", "<Inflow>0<"},
                         {"<Inflow>400<", "<Inflow>0<"},
                         {"<Inflow>800<", "<Inflow>0<"}},
                        {kDv001 + ": the rating (Div) holds no inflow (Inflow) above its first, \"0\", before its end; "
                                  "HEC-1 takes a rating of at least 2 rows spanning a range of inflows (DI card): add "
                                  "a row of a higher inflow"}},
        // "DT: ISTAD NAME (COLUMNS 3-8) MUST BE GIVEN"
        RelationRefusal{"DivertedHydrographWithoutAName",
                        {{"<Diversion_hydro_name>Div1<", "<Diversion_hydro_name>      Div1<"}},
                        {kDv001 + ": the name of the diverted hydrograph (Diversion_hydro_name) \"      Div1\" has no "
                                  "name in its first 6 characters; HEC-1 names the diverted hydrograph by it (DT "
                                  "card): give it a name in printable ASCII"}},
        RelationRefusal{"DivertedHydrographNameEmpty",
                        {{"<Diversion_hydro_name>Div1<", "<Diversion_hydro_name><"}},
                        {kDv001 + ": the name of the diverted hydrograph (Diversion_hydro_name) is empty; HEC-1 names "
                                  "the diverted hydrograph by it (DT card): give it a name in printable ASCII"}},
        // "DT: TAB CHARACTER IN COLUMN 5 (COLUMNS CANNOT BE PLACED)"
        RelationRefusal{"DivertedHydrographNameWithATab",
                        {{"<Diversion_hydro_name>Div1<", "<Diversion_hydro_name>Di\tv1<"}},
                        {kDv001 + ": the name of the diverted hydrograph (Diversion_hydro_name) \"Di\\x09v1\" holds a "
                                  "character other than printable ASCII (letters, digits, signs) in its first 6 "
                                  "characters; HEC-1 names the diverted hydrograph by it (DT card): give it a name in printable ASCII"}},
        // "DT: NAME 'Div1' ALREADY USED AT LINE ...": a duplicate of DV001
        // keeps its name.
        RelationRefusal{"TwoDiversionsOfOneName",
                        secondDiversion("Div1"),
                        {kDivertedNameOfDv002 + "\"Div1\" is that of Diversion DV001 (\"Div1\")" + kNamesCompared +
                         kDivertedOnce}},
        RelationRefusal{"TwoDiversionsOfOneNameInAnotherLetterCase",
                        secondDiversion("DIV1"),
                        {kDivertedNameOfDv002 + "\"DIV1\" is that of Diversion DV001 (\"Div1\")" + kNamesCompared +
                         kDivertedOnce}},
        // The DT card carries "DIVERT" of both.
        RelationRefusal{"TwoDiversionsOfOneNameOnTheirCards",
                        secondDiversion("DIVERT2", {{"<Diversion_hydro_name>Div1<", "<Diversion_hydro_name>Divert<"},
                                                    {"<hydro_name>DIV1<", "<hydro_name>DIVERT<"}}),
                        {kDivertedNameOfDv002 + "\"DIVERT2\" is that of Diversion DV001 (\"Divert\")" +
                         kNamesCompared + kDivertedOnce}},
        // "WP: PUMPED HYDROGRAPH 'PUMP1' ALREADY PUMPED BY THE STATION AT
        // LINE ..."
        RelationRefusal{"TwoDetentionsOfOneName",
                        secondDetention("PUMP1"),
                        {kPumpedNameOfDe002 + "\"PUMP1\" is that of Detention DE001 (\"PUMP1\")" + kNamesCompared +
                         kPumpedOnce}},
        RelationRefusal{"TwoDetentionsOfOneNameInAnotherLetterCase",
                        secondDetention("pump1"),
                        {kPumpedNameOfDe002 + "\"pump1\" is that of Detention DE001 (\"PUMP1\")" + kNamesCompared +
                         kPumpedOnce}},
        // The WP cards carry "PUMPED" of both.
        RelationRefusal{"TwoDetentionsOfOneNameOnTheirCards",
                        secondDetention("PUMPED02", {{"<Pumped_hydrograph_name>PUMP1<", "<Pumped_hydrograph_name>Pumped<"},
                                                     {"<hydro_name>pump1<", "<hydro_name>pumped<"}}),
                        {kPumpedNameOfDe002 + "\"PUMPED02\" is that of Detention DE001 (\"Pumped\")" +
                         kNamesCompared + kPumpedOnce}},
        // "DT: DSTRMX = -1 MUST BE AT LEAST 0"
        RelationRefusal{"DivertedVolumeBelowZero",
                        {{"<Const>0<", "<Const>-1<"}},
                        {kDv001 + ": the largest volume it diverts (Const) \"-1\" is out of range; it is a number with "
                                  "a point as the decimal separator: acre-feet, at least 0"}},
        // Without a rating the deck's inflows run 0, Max, 100000: "DI VALUES
        // MUST BE NON-DECREASING" above 100000.
        RelationRefusal{"MaximumAboveTheDecksTopInflow",
                        {{"<Div blnuserating=\"true\">", "<Div blnuserating=\"false\">"}, {"<Max>150<", "<Max>200000<"}},
                        {kDv001 + ": the flow above which it diverts (Max) \"200000\" is out of range; it is a number "
                                  "with a point as the decimal separator: cfs, from 0 to 100000"}}),
    [](const ::testing::TestParamInfo<RelationRefusal>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::exec
