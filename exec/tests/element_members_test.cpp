// velmora-batch over the examples with one member of one element removed,
// for each member of every element of both examples in turn. A member the
// run reads is refused before anything is written, naming the element and
// the member, with exit status 1. The element's comments, and the members
// the model reads as empty or as their default, give the run of the example
// with that member written empty (or with its default); every other member
// is not read, and the run writes the example's own files. Velmora.xsd
// accepts every file that runs.

#include "model/testing/element_members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exec/read_checks.h"
#include "exec/tests/exec_test_support.h"
#include "platform/core/file_changes.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"
#include "platform/xml/testing/schema_valid.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::BatchRun;

constexpr const char* kCounty = "sample.velmo";
constexpr const char* kNolte = "sample-nolte.velmo";

using model::testing::ElementMember;

// The members that the model reads as empty, or as the default an
// attribute has, and the text that stands for them: "" writes the member
// empty (no text, attributes or children).
const std::map<std::string, std::string> kReadAsEmpty = {
    {"Comments", ""},
    {"Channel_Routing/Comment_musk", ""},
    {"Channel_Routing/Comment_standard", ""},
    {"Channel_Routing/Comment_kinematic", ""},
    {"Channel_Routing/Comment_Puls", ""},
    {"Det_Table/CommentPump", ""},
    {"Diversion/Div", ""},
    {"Diversion/Div/@blnuserating", "false"},
    {"Retrieval/@isretrieval", "true"},
    {"Retrieval/HECDSSHydrographInput/@area", ""},
    {"Retrieval/HECDSSHydrographInput/Pathname", ""},
    {"Retrieval/HECDSSHydrographInput/Pathname/Apart", ""},
    {"Retrieval/HECDSSHydrographInput/Pathname/Bpart", ""},
    {"Retrieval/HECDSSHydrographInput/Pathname/Cpart", ""},
    {"Retrieval/HECDSSHydrographInput/Pathname/Epart", ""},
    {"Retrieval/HECDSSHydrographInput/Pathname/Fpart", ""},
};

using Paths = std::vector<std::string>;

// Takes the left list by value and appends the right one to that copy, so `kEveryElement +
// under(...)` builds a new list of paths and leaves `kEveryElement` as it was.
Paths operator+(Paths a, const Paths& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Prefixed paths below one part.
Paths under(const std::string& part, const Paths& paths) {
  // The part itself comes first, so removing the whole part is also a case. For example,
  // `under("Retrieval", {"hydro_name"})` gives {"Retrieval", "Retrieval/hydro_name"}.
  Paths full{part};
  for (const std::string& path : paths) full.push_back(part + "/" + path);
  return full;
}

// Every element case refuses these three members. Without `@Elem_ID` the refusal cannot give the
// element's ID, so the test looks for its place among the elements instead.
const Paths kEveryElement = {"@Elem_ID", "@Elem_Type", "Downstream_ID"};

// A county subbasin of the examples (design storms): what every lag method
// reads, then what the lag from travel times reads besides.
// clang-format off
const Paths kCountySubbasin = {
    "Areasqmi", "Precip_Zone", "Elev", "Lag_switch", "Length", "Lca", "Slope", "Inf_Rate_bol", "Inf_Rate",
    "Pct_Imp_bol", "Pct_Imp", "basin_n_bol", "basin_n",
    "Loss_Rate", "Loss_Rate/*/@RowID", "Loss_Rate/*/Type_B", "Loss_Rate/*/Type_C", "Loss_Rate/*/Type_D",
    "Basin_n", "Basin_n/*/@RowID"};
// Only WS001 of the county example uses the lag from travel times, so only its case adds these
// members to the ones every county subbasin refuses.
const Paths kTravelTimes = {
    "UseOverland", "UseGutter", "UseChannelPipe", "Travel_Time", "Travel_Time/*/@RowID", "Travel_Time/*/TType",
    "Travel_Time/*/Upstream", "Travel_Time/*/Slope", "Travel_Time/*/Length", "Travel_Time/*/Depth_Width",
    "Travel_Time/*/Design_Q", "Travel_Time/*/Mann_n"};
// clang-format on
const Paths kNolteSubbasin = {"AreaNolte", "SpecFractionNolteimper", "Nolte_Imper", "Nolte_Imper/*/@RowID",
                              "Nolte_Imper/*/Area"};

// One parameter of the element test: the example (compared by pointer when naming the case) and
// the element's ID. Each path in `refused` must match an `ElementMember::path` exactly, and the
// test checks that it does.
struct ElementCase {
  const char* example;
  const char* id;
  Paths refused;  // the members whose absence the run refuses
};

// clang-format off
const ElementCase kElements[] = {
    // County method, design storms, run method 7.
    // The lag from travel times; the only row of its Basin_n is the template's, which is not read.
    {kCounty, "WS001", kEveryElement + under("Subshed_Table", kCountySubbasin + kTravelTimes)},
    {kCounty, "CHA001", kEveryElement + under("Channel_Routing", {"Routing_Model", "RType_standard", "Length_standard",
                                                                "Slope_standard", "Width_standard", "Side_Slope_standard",
                                                                "Mann_n_standard"})},
    {kCounty, "WS002", kEveryElement + under("Subshed_Table", kCountySubbasin + Paths{"SpecFractionBasinN",
                                                                                    "Basin_n/*/Developed",
                                                                                    "Basin_n/*/Undeveloped"})},
    {kCounty, "JNC001", kEveryElement},
    {kCounty, "DV001", kEveryElement + under("Diversion", {"Max", "Const", "Diversion_hydro_name", "Div/*/Inflow",
                                                          "Div/*/Rate_of_flow"})},
    {kCounty, "CHA002", kEveryElement + under("Channel_Routing", {"Routing_Model", "Num_steps_Puls", "Initial_dn_flow",
                                                                "Route_Arr", "Route_Arr/*/Volume",
                                                                "Route_Arr/*/Discharge"})},
    {kCounty, "RTV001", kEveryElement + under("Retrieval", {"hydro_name", "HECDSSHydrographInput",
                                                           "HECDSSHydrographInput/Filename"})},
    // The given lag.
    {kCounty, "WS003", kEveryElement + under("Subshed_Table", kCountySubbasin + Paths{"Lag"})},
    {kCounty, "JNC002", kEveryElement},
    {kCounty, "DE001", kEveryElement + under("Det_Table", {"DType", "Init_Cond", "Init_Cond_Type", "O_elev", "O_area",
                                                          "O_Qcoeff", "O_exp", "S_elev", "S_area", "S_Qcoeff",
                                                          "S_exp", "Pumped_hydrograph_name", "PumpDis",
                                                          "PumpOn", "PumpOff", "Det", "Det/*/Q_Area_Vol",
                                                          "Det/*/Vol_or_Elev"})},
    {kCounty, "RTV002", kEveryElement + under("Retrieval", {"hydro_name"})},
    {kCounty, "RTV003", kEveryElement + under("Retrieval", {"hydro_name"})},
    {kCounty, "JNC003", kEveryElement},
    // Nolte method, run method 1.
    {kNolte, "WS001", kEveryElement + under("Subshed_Table", kNolteSubbasin)},
    {kNolte, "CHA001", kEveryElement},
    {kNolte, "WS002", kEveryElement + under("Subshed_Table", kNolteSubbasin)},
    {kNolte, "JNC001", kEveryElement},
    {kNolte, "DV001", kEveryElement + under("Diversion", {"Diversion_hydro_name"})},
    {kNolte, "CHA002", kEveryElement},
    {kNolte, "WS003", kEveryElement + under("Subshed_Table", kNolteSubbasin)},
    {kNolte, "JNC002", kEveryElement},
    {kNolte, "DE001", kEveryElement + under("Det_Table", {"Pumped_hydrograph_name"})},
};
// clang-format on

// What a run left: its exit status and output, and the files it wrote with
// their run times blanked.
struct Outcome {
  // The exit status and the standard output and error of the run.
  BatchRun batch;
  // Keyed by file name; each value is the file's text after `withoutRunTimes`, so two runs of the
  // same input compare equal.
  std::map<std::string, std::string> files;
};

// Each case works on its own copy of the examples, in `folder_/Oakdale`. Every run overwrites the
// chosen example there and then deletes whatever the run wrote.
class ElementMemberCases : public testing::ExecTest, public ::testing::WithParamInterface<ElementCase> {
 protected:
  void SetUp() override {
    // The base class's `SetUp` runs before `folder_` is used.
    testing::ExecTest::SetUp();
    oakdale_ = folder_ / "Oakdale";
    fs::create_directories(oakdale_);
    fs::copy(testing::applicationFolder() / "examples", oakdale_);
    // The copy that `run` overwrites; the example under the application folder is never written.
    project_ = oakdale_ / GetParam().example;
    // Taken before any run, this set lets `run` tell the inputs from the written files. The
    // project file itself is among the inputs, so it survives every run.
    for (const fs::directory_entry& entry : fs::directory_iterator(oakdale_)) inputs_.insert(entry.path().filename());
  }

  // The example's element node in a document.
  xml::Node elementIn(const xml::Document& document) const {
    // EXPECT rather than ASSERT: a missing element records a failure and hands back the null node
    // instead of leaving the helper.
    const xml::Node node = model::testing::elementNode(document, GetParam().id);
    EXPECT_FALSE(node.isNull()) << "no element " << GetParam().id;
    return node;
  }

  xml::Document example() const {
    // Loaded afresh on each call, so every removal starts from the unchanged example and not from
    // an earlier case's document.
    return xml::Document::loadFile(testing::applicationFolder() / "examples" / GetParam().example);
  }

  // Runs velmora-batch on the document and takes the files it wrote away
  // again.
  Outcome run(const xml::Document& document) {
    // The saved project keeps its name, which is already in `inputs_`, so the loop below keeps it.
    document.saveFile(project_, core::notRecorded());
    // The `files` map starts empty and is filled from what the run left in the folder.
    Outcome outcome{testing::runBatch({project_.string()}, folder_), {}};
    for (const fs::directory_entry& entry : fs::directory_iterator(oakdale_)) {
      const std::string name = entry.path().filename();
      if (inputs_.contains(name)) continue;
      // The file is read before it is removed. Removing every new entry leaves the folder as
      // `SetUp` made it, so the next run writes into a clean folder.
      outcome.files[name] = testing::withoutRunTimes(testing::readFile(entry.path()));
      fs::remove_all(entry.path());
    }
    return outcome;
  }

  // The check runs both ways: each expected file must be written with an empty `fileDifference`,
  // and each written file must be expected. An extra file or a missing one both fail.
  static void expectSame(const Outcome& expected, const Outcome& actual) {
    // The error output is attached, so an unexpected refusal shows its text.
    EXPECT_EQ(actual.batch.exitCode, expected.batch.exitCode) << actual.batch.err;
    EXPECT_EQ(actual.batch.out, expected.batch.out);
    EXPECT_EQ(actual.batch.err, expected.batch.err);
    for (const auto& [name, bytes] : expected.files) {
      const auto written = actual.files.find(name);
      if (written == actual.files.end()) {
        ADD_FAILURE() << name << " is not written";
      } else {
        EXPECT_EQ(testing::fileDifference(bytes, written->second), "") << name;
      }
    }
    for (const auto& [name, bytes] : actual.files) EXPECT_TRUE(expected.files.contains(name)) << name;
  }

  // The example's folder, and the files it holds before any run.
  fs::path oakdale_;
  fs::path project_;
  // Holds file names only (no paths), as `run` compares them.
  std::set<std::string> inputs_;
};

// Three steps: find the element's members, run the unchanged example as the reference, then rerun
// with each member removed in turn. The case expects either a named refusal or the same outcome as
// a reference run.
TEST_P(ElementMemberCases, AreRefusedNamedOrReadAsTheRunReadsThem) {
  const ElementCase& element = GetParam();
  std::vector<ElementMember> members;
  {
    const xml::Document document = example();
    // The members are listed inside a block, so that document is dropped before the runs.
    members = model::testing::elementMembers(elementIn(document));
  }
  // Guards against an element lookup that finds nearly nothing, which would make the loop below
  // pass without checking anything.
  ASSERT_GT(members.size(), 3u);
  // A refused path that no member matches would never be tried by the loop, so its refusal would
  // go untested.
  for (const std::string& path : element.refused) {
    EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&](const ElementMember& m) { return m.path == path; }))
        << path << " is no member of " << element.id;
  }

  // Every non-refused member is compared against this run, so it must succeed.
  const Outcome original = run(example());
  ASSERT_EQ(original.batch.exitCode, 0) << original.batch.err;
  // The element's place, for a refusal that cannot name its ID.
  std::size_t place = 0;
  {
    const xml::Document document = example();
    const std::vector<xml::Node> nodes = document.documentElement().childElement("Element").childElements();
    // The place is counted from 1. For WS002 of the county example it is 3, matching the "Element
    // node 3 under Element" message of the `NoElementId` case below. If the element were not
    // found, `find` yields end and the place is one past the count.
    place = static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), elementIn(document)) - nodes.begin()) + 1;
  }

  // A fresh copy of the example for each member, so exactly one member is missing per run.
  for (const ElementMember& member : members) {
    SCOPED_TRACE(std::string(element.id) + " without " + member.path);
    xml::Document document = example();
    member.removeFrom(elementIn(document));
    const Outcome outcome = run(document);

    if (std::find(element.refused.begin(), element.refused.end(), member.path) != element.refused.end()) {
      // A refusal means status 1, no standard output and no written file. The error must carry the
      // error number, the element and the member's name.
      EXPECT_EQ(outcome.batch.exitCode, 1);
      EXPECT_EQ(outcome.batch.out, "");
      EXPECT_TRUE(outcome.files.empty()) << "a refused run writes nothing";
      // Once `@Elem_ID` is removed the element has no ID to name, so the message is expected to
      // name its place instead.
      const std::string owner = member.path == "@Elem_ID" ? "Element node " + std::to_string(place) + " under Element"
                                                          : std::string(element.id);
      EXPECT_NE(outcome.batch.err.find("error 7170 ("), std::string::npos) << outcome.batch.err;
      EXPECT_NE(outcome.batch.err.find(owner), std::string::npos) << outcome.batch.err;
      EXPECT_NE(outcome.batch.err.find("(" + member.name() + ") is missing from "), std::string::npos)
          << outcome.batch.err;
      continue;
    }
    // A member the run does without must also be one the schema lets a file leave out.
    EXPECT_EQ(xml::testing::schemaErrors(testing::applicationFolder() / "Velmora.xsd", document.saveToText()), "");
    // Members in `kReadAsEmpty` are read as empty or as a default. For them the expected outcome
    // is a new run of the example with that member written that way, not the reference run.
    if (const auto empty = kReadAsEmpty.find(member.path); empty != kReadAsEmpty.end()) {
      xml::Document written = example();
      const xml::Node same = member.nodeIn(elementIn(written));
      // An element member is emptied by dropping its attributes and child nodes; the node itself
      // stays.
      if (member.attribute.empty()) {
        for (const auto& [name, value] : same.attributes()) same.removeAttribute(name);
        for (const xml::Node& child : same.childNodes()) child.remove();
      } else {
        // An attribute member is given the text it is read as. For example,
        // "Diversion/Div/@blnuserating" is set to "false".
        same.setAttribute(member.attribute, empty->second);
      }
      // The reference run happens here, after the case's own run has already cleared its files
      // from the folder.
      expectSame(run(written), outcome);
    } else {
      expectSame(original, outcome);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ElementMemberCases, ::testing::ValuesIn(kElements),
                         [](const ::testing::TestParamInfo<ElementCase>& info) {
                           // Case names such as County_WS001 or Nolte_DV001. The test compares the
                           // pointer with `kCounty`, so every county case must use that constant
                           // rather than an equal string.
                           return std::string(info.param.example == kCounty ? "County_" : "Nolte_") + info.param.id;
                         });

// The refusals' texts, over a copy of an example with a few changes (each of
// a text's first occurrence).
struct MissingMember {
  // The case's name in the test output.
  const char* name;
  const char* project;
  // Text replacements applied to a copy of the example; each replaces the first place its text
  // occurs.
  testing::TextChanges changes;
  // A whole line of the refusal, without its two-space indent.
  std::string message;
};

class MissingMemberMessages : public testing::ExecTest, public ::testing::WithParamInterface<MissingMember> {};

TEST_P(MissingMemberMessages, NameTheElementAndTheMember) {
  const MissingMember& c = GetParam();
  const fs::path folder = folder_ / "Oakdale";
  // An empty path fails the case before any run.
  const fs::path project = testing::changedExample(folder, c.project, c.changes);
  ASSERT_FALSE(project.empty());
  // The folder's names are taken before the run, so the test can show that a refused run writes
  // nothing there.
  const std::set<std::string> before = testing::namesIn(folder);

  const BatchRun batch = testing::runBatch({project.string()}, folder_);
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  EXPECT_NE(batch.err.find("velmora-batch: The analysis failed\n  error 7170 ("), std::string::npos) << batch.err;
  // Framing the message with a newline and two spaces before it and a newline after it makes it
  // match only as a complete line of the refusal.
  EXPECT_NE(batch.err.find("\n  " + c.message + "\n"), std::string::npos) << batch.err;
  EXPECT_EQ(testing::namesIn(folder), before);
}

// The text is shared by two cases, one that drops this link and one that misspells its tag. It
// includes the following comment so that it matches only WS003's link.
const std::string kWs003Link = "<Downstream_ID>JNC002</Downstream_ID>\n\t\t\t<Comments>Mill Road commercial";
// Both cases expect the same message, because a misspelt tag leaves `Downstream_ID` missing just
// as removing it does.
const std::string kNoWs003Link =
    "Subbasin WS003: the element it flows to (Downstream_ID) is missing from the element; it names the element that "
    "receives the flow, or is empty for an outlet";

INSTANTIATE_TEST_SUITE_P(
    Examples, MissingMemberMessages,
    ::testing::Values(
        MissingMember{"NoDownstreamId", kCounty, {{kWs003Link, "<Comments>Mill Road commercial"}}, kNoWs003Link},
        // A misspelt member is missing, and the element no outlet.
        MissingMember{"MisspeltDownstreamId",
                      kCounty,
                      {{kWs003Link, "<DownStream_ID>JNC002</DownStream_ID>\n\t\t\t<Comments>Mill Road commercial"}},
                      kNoWs003Link},
        MissingMember{"NoElementId",
                      kCounty,
                      {{"<Elem_Type Elem_ID=\"WS002\" Elem_Type=\"4\">", "<Elem_Type Elem_Type=\"4\">"}},
                      "Element node 3 under Element: the element ID (Elem_ID) is missing from its attributes"},
        MissingMember{"NoKind",
                      kNolte,
                      {{"<Elem_Type Elem_ID=\"WS002\" Elem_Type=\"4\">", "<Elem_Type Elem_ID=\"WS002\">"}},
                      "Element WS002: the kind of element (Elem_Type) is missing from its attributes; it is 1 "
                      "diversion, 2 detention, 3 channel routing, 4 subbasin, 5 junction or 6 retrieval"},
        MissingMember{"NoDiversionPart",
                      kNolte,
                      {{"<Diversion>", "<Diverted>"}, {"</Diversion>", "</Diverted>"}},
                      "Diversion DV001: the diversion's data (Diversion) is missing from the element"},
        MissingMember{"NoSubbasinArea",
                      kCounty,
                      {{"<Areasqmi>0.42</Areasqmi>", ""}},
                      "Subbasin WS001: the area (Areasqmi) is missing from its Subshed_Table"},
        MissingMember{"NoLandUseOfALossRateRow",
                      kCounty,
                      {{"<Row RowID=\"R10\">\n\t\t\t\t\t\t<Type_B>", "<Row>\n\t\t\t\t\t\t<Type_B>"}},
                      "Subbasin WS001, row 2 of Loss_Rate: the land use (RowID) is missing from the row's attributes"},
        MissingMember{"NoReachOfATravelTimeRow",
                      kCounty,
                      {{"<Row RowID=\"RGUT\">", "<Row>"}},
                      "Subbasin WS001, row 2 of Travel_Time: the reach (RowID) is missing from the row's attributes"},
        MissingMember{"NoLastValueOfAPondRow",
                      kCounty,
                      {{"<Vol_or_Elev>102</Vol_or_Elev>", ""}},
                      "Detention DE001, row 2 of Det: the storage or elevation (Vol_or_Elev) is missing from the row; "
                      "a row holds its two values as its first and its last child"},
        MissingMember{"NoFileOfTheInputHydrograph",
                      kCounty,
                      {{"<Filename>sample-inflow.dss</Filename>", ""}},
                      "Input hydrograph RTV001: the HEC-DSS file (Filename) is missing from its HECDSSHydrographInput"},
        // The members of a routing's own model, which the examples do not
        // choose.
        MissingMember{"NoMuskingumKOfAMuskingumRouting",
                      kCounty,
                      {{"<Routing_Model>1<", "<Routing_Model>0<"}, {"<Musk_k>1</Musk_k>", ""}},
                      "Channel routing CHA001: Muskingum K (Musk_k) is missing from its Channel_Routing"},
        MissingMember{"MisspeltPointsOfAnEightPointRouting",
                      kCounty,
                      {{"<Routing_Model>1<", "<Routing_Model>2<"}, {"<Left>", "<left>"}, {"</Left>", "</left>"}},
                      "Channel routing CHA001: the list of points 1 to 3 of the section (Left) is missing from its "
                      "Channel_Routing"},
        // The exports of methods 3 to 6 read the choice; method 7 does not.
        MissingMember{"NoExportChoiceOfAnExportMethod",
                      kCounty,
                      {{"<Method>7</Method>", "<Method>6</Method>"},
                       {"runoff</Comments>\n\t\t\t<Send_to_hydrograph>true</Send_to_hydrograph>", "runoff</Comments>"}},
                      "Junction JNC001: the choice of sending its hydrograph to the output file (Send_to_hydrograph) "
                      "is missing from the element"}),
    [](const ::testing::TestParamInfo<MissingMember>& info) { return info.param.name; });

// Every fault of a project in one refusal, a line each, element by element:
// the members a hand-written file left out and the values it wrote that
// the run cannot read or HEC-1 would refuse.
class ProjectFaultsMessage : public testing::ExecTest {
 protected:
  // The lines of the refusal, after its number and source, with exit
  // status 1, nothing on standard output and the folder as it was.
  std::vector<std::string> refusal(const fs::path& project) {
    // The project's own folder is checked for new files, not the test folder.
    const fs::path folder = project.parent_path();
    const std::set<std::string> before = testing::namesIn(folder);
    const BatchRun batch = testing::runBatch({project.string()}, folder_);
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(batch.out, "");
    EXPECT_EQ(testing::namesIn(folder), before);
    const std::string head =
        "velmora-batch: The analysis failed\n  error 7170 (number 0x80041C02), source \"Executor\"\n";
    // The lines are read from after this head. Anything before it in the error output is ignored.
    const std::size_t at = batch.err.find(head);
    EXPECT_NE(at, std::string::npos) << batch.err;
    std::vector<std::string> lines;
    // Without the head, the list is returned empty; the failure is already recorded and the
    // caller's comparison fails too.
    if (at == std::string::npos) return lines;
    std::istringstream rest(batch.err.substr(at + head.size()));
    for (std::string line; std::getline(rest, line);) {
      // Each line must start with the two-space indent, which is then cut off.
      EXPECT_EQ(line.rfind("  ", 0), 0u) << line;
      lines.push_back(line.substr(2));
    }
    return lines;
  }
};

TEST_F(ProjectFaultsMessage, NamesEveryMissingMemberAndUnreadableValueOfTheProjectInOneMessage) {
  // Each replacement hits its text's first occurrence. The first one drops five of WS001's
  // members; after it, `<Lca>1400</Lca>` is WS003's. Changing P makes pump 1's PumpOn 100, below
  // its PumpOff of 102. The expected lines follow element order: WS001, CHA001, WS002, WS003,
  // DE001.
  const fs::path project = testing::changedExample(
      folder_ / "Oakdale", kCounty,
      {// A lag from the travel times and one from the given lag read these too.
       {"<Length>6200</Length>\n\t\t\t\t<Lca>3100</Lca>\n\t\t\t\t<Slope>0.012</Slope>\n\t\t\t\t<basin_n_bol>false</"
        "basin_n_bol>\n\t\t\t\t<basin_n>0</basin_n>\n",
        ""},
       {"<Slope_standard>0.005<", "<Slope_standard>0<"},
       {"<Elev>600<", "<Elev>6OO<"},
       {"<Lca>1400</Lca>", ""},
       {"<P>104</P>", "<P>100</P>"}});
  ASSERT_FALSE(project.empty());
  // The shared ending of every missing-member line.
  const std::string missing = " is missing from its Subshed_Table";
  EXPECT_EQ(
      refusal(project),
      (std::vector<std::string>{
          "Subbasin WS001: the length of the longest watercourse (Length)" + missing,
          "Subbasin WS001: the length to the centroid (Lca)" + missing,
          "Subbasin WS001: the slope (Slope)" + missing,
          "Subbasin WS001: the choice of the given basin \"n\" (basin_n_bol)" + missing,
          "Subbasin WS001: the basin \"n\" (basin_n)" + missing,
          "Channel routing CHA001: the slope (Slope_standard) \"0\" is not above 0; it is a number above 0 with a "
          "point as the decimal separator: feet per foot",
          "Subbasin WS002: the mean elevation (Elev) \"6OO\" is not a number; it is a number with a point as the "
          "decimal separator: feet, from -1500 to 30000",
          "Subbasin WS003: the length to the centroid (Lca)" + missing,
          "Detention DE001: the turn-on elevation of pump 1 (PumpOn) \"100\" is below its turn-off elevation "
          "(PumpOff) \"102\"; a pump turns on at or above the elevation at which it turns off: raise PumpOn or "
          "lower PumpOff",
      }));
}

TEST_F(ProjectFaultsMessage, ListsTheFirstTwentyFaultsAndHowManyMore) {
  const fs::path folder = folder_ / "Oakdale";
  const fs::path project = testing::changedExample(folder, kCounty, {});
  ASSERT_FALSE(project.empty());
  xml::Document document = xml::Document::loadFile(project);
  // Every element loses `Downstream_ID`; subbasins also lose `Length`, `Lca` and `Slope`. Elements
  // without a `Subshed_Table` are skipped after the first removal.
  for (const xml::Node& element : document.documentElement().childElement("Element").childElements()) {
    element.childElement("Downstream_ID").remove();
    const xml::Node subbasin = element.childElement("Subshed_Table");
    if (subbasin.isNull()) continue;
    for (const char* member : {"Length", "Lca", "Slope"}) subbasin.childElement(member).remove();
  }
  document.saveFile(project, core::notRecorded());

  // 13 elements without Downstream_ID, 3 subbasins without 3 members each.
  const std::vector<std::string> lines = refusal(project);
  // That makes 13 + 9 = 22 faults. Listed element by element, the first 20 run WS001 (4), CHA001,
  // WS002 (4), JNC001, DV001, CHA002, RTV001, WS003 (4), JNC002, DE001 and RTV002. So
  // `kFaultsListed` lines are followed by "and 2 more", for RTV003 and JNC003.
  ASSERT_EQ(lines.size(), kFaultsListed + 1);
  EXPECT_EQ(lines.front(),
            "Subbasin WS001: the element it flows to (Downstream_ID) is missing from the element; it names the element "
            "that receives the flow, or is empty for an outlet");
  EXPECT_EQ(lines[kFaultsListed - 1],
            "Retrieval RTV002: the element it flows to (Downstream_ID) is missing from the element; it names the "
            "element that receives the flow, or is empty for an outlet");
  EXPECT_EQ(lines.back(), "and 2 more");
}

// Velmora.xsd accepts each example without any one of the project's
// settings that a run of it does without; a run refuses the others by
// name.
class ProjectSettingsLeftOut : public testing::ExecTest, public ::testing::WithParamInterface<const char*> {};

// Each top-level setting of the example is removed in turn. A run must either refuse it by name or
// succeed on a file the schema accepts, and more than five settings must run.
TEST_P(ProjectSettingsLeftOut, LeaveAFileTheSchemaAccepts) {
  const fs::path folder = folder_ / "Oakdale";
  const fs::path project = testing::changedExample(folder, GetParam(), {});
  ASSERT_FALSE(project.empty());
  const std::set<std::string> inputs = testing::namesIn(folder);
  std::vector<std::string> settings;
  // The names are read from the copy first; each trial then reloads the unchanged example.
  for (const xml::Node& setting : xml::Document::loadFile(project).documentElement().childElements()) {
    settings.push_back(setting.name());
  }
  int ran = 0;
  for (const std::string& setting : settings) {
    SCOPED_TRACE("without " + setting);
    xml::Document document = xml::Document::loadFile(testing::applicationFolder() / "examples" / GetParam());
    document.documentElement().childElement(setting).remove();
    // Each trial gets its own file name beginning "without-". The cleanup below keeps those files
    // while removing what the runs wrote.
    const fs::path without = folder / ("without-" + setting + ".velmo");
    document.saveFile(without, core::notRecorded());
    const BatchRun batch = testing::runBatch({without.string()}, folder_);
    for (const std::string& name : testing::namesIn(folder)) {
      // Files written by the run are removed so the next trial starts from the same folder. Inputs
      // and earlier trial projects are kept.
      if (!inputs.contains(name) && name.rfind("without-", 0) != 0) fs::remove_all(folder / name);
    }
    if (batch.exitCode != 0) {
      // Refused by name, never with a bare "No such node".
      EXPECT_TRUE(batch.err.find("(" + setting + ")") != std::string::npos ||
                  batch.err.find("<" + setting + ">") != std::string::npos)
          << batch.err;
      continue;
    }
    ++ran;
    EXPECT_EQ(xml::testing::schemaErrors(testing::applicationFolder() / "Velmora.xsd", document.saveToText()), "");
  }
  // At least six settings must run, so the schema check is made on more than a handful of files.
  EXPECT_GT(ran, 5);
}

INSTANTIATE_TEST_SUITE_P(Examples, ProjectSettingsLeftOut, ::testing::Values(kCounty, kNolte),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Compares the text, unlike the element cases' pointer comparison.
                           return std::string(info.param) == kCounty ? "County" : "Nolte";
                         });

}  // namespace
}  // namespace velmora::exec
