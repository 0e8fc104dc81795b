#pragma once

// Test support: the guide's table of what each element needs
// (docs/project-file.md, "What each element needs") as the guide of the
// source tree holds it, and the guide's minimal projects built from it: for
// each road of a run (design storms, a historical storm, each export
// method, the Nolte method), a project whose elements hold only what the
// table says their kind and options need, an element for each kind and
// option. The tests of the run and those of the desktop program open the
// same projects. A table the builder cannot read fails the calling test.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora::exec::testing {

// A row of the table by its first two cells: element, when.
using GuideKey = std::pair<std::string, std::string>;

struct GuideRow {
  std::string element;
  std::string when;
  std::string needed;  // the text of "Must be present"
  std::vector<std::string> neededNames;
  std::set<std::string> leftOut;
};

// The header lines of the guide's table of what each element needs and of
// its table of what a run needs of the project.
inline constexpr const char* kElementsTable = "| Element | When | Must be present | May be left out |\n";
inline constexpr const char* kProjectTable = "| Node | When | Must be present | May be left out |\n";

// The rows of the guide's table with that header line.
std::map<GuideKey, GuideRow> guideTable(const std::string& header = kElementsTable);

// The kind as the table words it: "subbasin", "channel routing".
std::string kindName(int kind);

// A road of a run: the project's run method and storms, and whether its
// IDs are written in lower case.
struct Road {
  const char* name;
  int method;
  bool designStorms;
  bool lowerCaseIds;
};

inline constexpr Road kRoads[] = {
    {"DesignStorms", 7, true, false},       {"HistoricalStormWithLowerCaseIds", 7, false, true},
    {"PeaksWorkbooks", 3, true, false},     {"PondPackFiles", 4, true, false},
    {"XpswmmFile", 5, true, false},         {"HydrographWorkbook", 6, true, false},
    {"NoltePeaksWorkbook", 1, true, false}, {"NoltePeaks", 2, true, false},
};

// The text of the road's minimal project: the staged new-project template
// with the road's settings, one design storm (6 hours, 100 years), the
// historical storm file gage.txt, and the network of every kind and option
// whose elements hold what `guide` says they need, and nothing more. The
// input hydrograph reads sample-inflow.dss.
std::string minimalProject(const std::map<GuideKey, GuideRow>& guide, const Road& road);

// The guide's storm file example, in HEC-1 card layout.
std::string guideStormFile();

// The road's minimal project written as `folder`/`name`, with the storm
// file and the input hydrograph's file beside it (the folder is made when
// missing); the project's path.
std::filesystem::path writeMinimalProject(const std::filesystem::path& folder, const Road& road,
                                          const std::string& name = "minimal.velmo");

}  // namespace velmora::exec::testing
