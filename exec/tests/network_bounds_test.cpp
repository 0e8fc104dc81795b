// The bounds of the network that the engine's walks hold: the inflows of a
// junction under the methods that total the drainage areas, and the
// elements of a flow path. velmora-batch over the example projects with
// elements added: beyond a bound, the refusal names the junction or the
// path, its count and the bound, and the files of an earlier run stay byte
// for byte; at the bound, the run succeeds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "exec/tests/exec_test_support.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

// A project of the examples with elements added:
// - subbasins, copies of WS003 (whose Downstream_ID is JNC002) each with an
//   ID of its own and a Nolte area of 5 acres, so that JNC002 takes more
//   inflows: 3 in sample.velmo, 2 in sample-nolte.velmo;
// - reaches between JNC002 and DE001, on the longest flow path, from WS001
//   to DE001: 7 elements.
struct Network {
  const char* project;
  const char* method;
  int subbasins;
  int reaches;
};

constexpr const char* kCounty = "sample.velmo";
constexpr const char* kNolte = "sample-nolte.velmo";

// The element of the project's text whose Elem_ID is `id`, whole.
std::string elementText(const std::string& text, const std::string& id) {
  const std::size_t from = text.rfind('<', text.find("Elem_ID=\"" + id + "\""));
  const std::string end = "</Elem_Type>";
  return text.substr(from, text.find(end, from) + end.size() - from);
}

// "C007": the prefix and the number in three digits.
std::string numbered(const char* prefix, int number) {
  const std::string digits = std::to_string(number);
  return prefix + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

// A Muskingum reach of one minute's travel, flowing into `downstream`.
std::string reachText(const std::string& id, const std::string& downstream) {
  return "<Elem_Type Elem_ID=\"" + id + "\" Elem_Type=\"3\"><Downstream_ID>" + downstream +
         "</Downstream_ID><Send_to_hydrograph>false</Send_to_hydrograph><Channel_Routing><Routing_Model>0"
         "</Routing_Model><Musk_k>0.0167</Musk_k><Musk_x>0.2</Musk_x><Num_steps_Musk>1</Num_steps_Musk>"
         "</Channel_Routing></Elem_Type>\n\t\t";
}

testing::TextChanges changesFor(const Network& network) {
  const std::string text = testing::readFile(testing::applicationFolder() / "examples" / network.project);
  testing::TextChanges changes;
  if (network.method != nullptr) {
    const std::string method = text.substr(text.find("<Method>"), text.find("</Method>") - text.find("<Method>"));
    changes.push_back({method, std::string("<Method>") + network.method});
  }
  if (network.subbasins > 0) {
    const std::string subbasin = elementText(text, "WS003");
    std::string copies;
    for (int k = 1; k <= network.subbasins; ++k) {
      std::string copy = subbasin;
      copy.replace(copy.find("\"WS003\""), 7, "\"" + numbered("S", k) + "\"");
      // The Nolte zone tables end at 1300 acres.
      const std::size_t area = copy.find("<AreaNolte>") + 11;
      copy.replace(area, copy.find('<', area) - area, "5");
      copies += copy + "\n\t\t";
    }
    changes.push_back({"<Elem_Type Elem_ID=\"JNC002\"", copies + "<Elem_Type Elem_ID=\"JNC002\""});
  }
  if (network.reaches > 0) {
    changes.push_back(
        {"<Downstream_ID>DE001</Downstream_ID>", "<Downstream_ID>" + numbered("C", 1) + "</Downstream_ID>"});
    std::string reaches;
    for (int k = 1; k <= network.reaches; ++k) {
      reaches += reachText(numbered("C", k), k == network.reaches ? "DE001" : numbered("C", k + 1));
    }
    changes.push_back({"<Elem_Type Elem_ID=\"DE001\"", reaches + "<Elem_Type Elem_ID=\"DE001\""});
  }
  return changes;
}

class NetworkBoundsTest : public testing::ExecTest {
 protected:
  // The changed example in a folder of its own.
  fs::path projectOf(const Network& network) {
    return testing::changedExample(folder_ / "Oakdale", network.project, changesFor(network));
  }
  testing::BatchRun run(const fs::path& project) { return testing::runBatch({project.string()}, folder_); }
};

std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] = testing::readFile(entry.path());
  }
  return files;
}

struct Refusal {
  const char* name;
  Network network;
  std::string message;
};

class NetworkBoundCases : public NetworkBoundsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NetworkBoundCases, ExitWithOneNamingTheBoundAndLeaveTheFolder) {
  const Refusal& refusal = GetParam();
  const fs::path project = projectOf(refusal.network);
  ASSERT_FALSE(project.empty());
  for (const char* name : {"vm.dat", "vm.hecout", "tessel.dss", "VelmoraPeaks.xml"}) {
    testing::writeFile(project.parent_path() / name, std::string("the earlier run's ") + name);
  }
  const std::map<std::string, std::string> before = filesIn(project.parent_path());

  const testing::BatchRun batch = run(project);
  EXPECT_EQ(batch.exitCode, 1);
  EXPECT_EQ(batch.out, "");
  // The county example gives two design storms and an input hydrograph.
  const bool county = std::string(refusal.network.project) == kCounty;
  EXPECT_EQ(batch.err, std::string(county ? "velmora-batch: note: 2 design storms are specified; with hydrograph "
                                            "input only one design storm is recommended\n"
                                          : "") +
                           "velmora-batch: The analysis failed\n  error 7168 (number 0x80041C00), source "
                           "\"Executor\"\n  " +
                           refusal.message + "\n");
  EXPECT_EQ(filesIn(project.parent_path()), before);
}

std::string tooManyInflows(int count) {
  return "Junction JNC002 takes the flow of " + std::to_string(count) +
         " elements (those whose Downstream_ID names it); the run totals the drainage area above an element over at "
         "most 39 inflows: let some of them flow into a junction of their own that flows into JNC002";
}

std::string flowPathTooLong(int length) {
  return "The flow path from WS001 to its outlet DE001 holds " + std::to_string(length) +
         " elements, each flowing into the next (Downstream_ID); the run orders flow paths of at most 199 elements: "
         "let fewer elements follow one another on it (one reach for several in a row)";
}

// The county method's MODELORDER walks from the outlets first; the Nolte
// method totals the areas first (UPSTREAMAREAS, whose walk takes one element
// more), then orders.
INSTANTIATE_TEST_SUITE_P(
    Network, NetworkBoundCases,
    ::testing::Values(Refusal{"CountyJunctionOf40Inflows", {kCounty, nullptr, 37, 0}, tooManyInflows(40)},
                      Refusal{"PeaksWorkbookJunctionOf40Inflows", {kCounty, "3", 37, 0}, tooManyInflows(40)},
                      Refusal{"NolteJunctionOf40Inflows", {kNolte, nullptr, 38, 0}, tooManyInflows(40)},
                      Refusal{"NolteCalculationJunctionOf41Inflows", {kNolte, "2", 39, 0}, tooManyInflows(41)},
                      Refusal{"CountyFlowPathOf200Elements", {kCounty, nullptr, 0, 193}, flowPathTooLong(200)},
                      Refusal{"DecksOnlyFlowPathOf200Elements", {kCounty, "8", 0, 193}, flowPathTooLong(200)},
                      Refusal{"NolteFlowPathOf200Elements", {kNolte, nullptr, 0, 193}, flowPathTooLong(200)},
                      Refusal{"NolteFlowPathOf201Elements", {kNolte, nullptr, 0, 194}, flowPathTooLong(201)}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A run at the bounds, and what shows that it took the whole network: a
// text of a file it wrote.
struct Accepted {
  const char* name;
  Network network;
  const char* file;
  const char* text;
};

class NetworkAtItsBounds : public NetworkBoundsTest, public ::testing::WithParamInterface<Accepted> {};

TEST_P(NetworkAtItsBounds, RunOverTheWholeNetwork) {
  const Accepted& accepted = GetParam();
  const fs::path project = projectOf(accepted.network);
  ASSERT_FALSE(project.empty());
  const testing::BatchRun batch = run(project);
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_NE(batch.out.find("Files written:"), std::string::npos) << batch.out;
  EXPECT_NE(testing::readFile(project.parent_path() / accepted.file).find(accepted.text), std::string::npos);
}

// The Nolte results list the subbasins and junctions: JNC002 drains 704
// acres, and 185 more from 37 subbasins added. Method 8 writes the decks
// alone and totals no area: HEC-1 combines any number of hydrographs.
INSTANTIATE_TEST_SUITE_P(
    Network, NetworkAtItsBounds,
    ::testing::Values(
        Accepted{"CountyJunctionOf39Inflows", {kCounty, nullptr, 36, 0}, "VelmoraPeaks.xml", "<ElemName>S036<"},
        Accepted{"NolteJunctionOf39Inflows", {kNolte, nullptr, 37, 0}, "VelmoraPeaks.xml", "<DrainageArea>889.00<"},
        Accepted{"DecksOnlyJunctionOf40Inflows", {kCounty, "8", 37, 0}, "vm.dat", "\r\nHC    40\r\n"},
        Accepted{"CountyFlowPathOf199Elements", {kCounty, nullptr, 0, 192}, "VelmoraPeaks.xml", "<ElemName>C192<"},
        Accepted{"NolteFlowPathOf199Elements", {kNolte, nullptr, 0, 192}, "VelmoraPeaks.xml", "<DrainageArea>704.00<"}),
    [](const ::testing::TestParamInfo<Accepted>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::exec
