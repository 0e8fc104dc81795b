// The guide's table of what each element needs (docs/project-file.md, "What
// each element needs") held to the run's own description of what it reads
// (exec/internal/run_reads.h): a row for each kind, run method and option
// that the run reads differently, each naming exactly the members the run
// requires there and, among those it may do without, every one the run
// reads as a default. The guide's table of what a run needs of the project
// ("What a run needs of the project") is held to it alike. Then the guide's minimal projects: for each road of a
// run (design storms, a historical storm, each export method, the Nolte
// method), a project whose elements hold only what the table says their
// kind and options need, an element for each kind and option
// (exec/testing/guide_projects.h builds them). Each runs through
// velmora-batch, and Velmora.xsd accepts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exec/internal/run_reads.h"
#include "exec/testing/guide_projects.h"
#include "exec/tests/exec_test_support.h"
#include "platform/xml/testing/schema_valid.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using namespace run_reads;

// --- The guide's table ----------------------------------------------------------

using Key = testing::GuideKey;
using testing::GuideRow;
using testing::guideTable;
using testing::kindName;
using testing::kProjectTable;
using testing::kRoads;
using testing::Road;

// --- The run's description, as the guide's table words it ---------------------------

std::string whenText(When when) {
  switch (when) {
    case When::Always: return "always";
    case When::DesignStorm: return "design storms";
    case When::HistoricalStorm: return "historical storm";
    case When::ExportFiles: return "run methods 3 to 6";
    case When::PondPackFiles: return "run method 4, hydrograph sent";
    case When::LagFromTravelTimes: return "`Lag_switch` 1";
    case When::LagFromBasinN: return "`Lag_switch` 2";
    case When::GivenLag: return "`Lag_switch` 3";
    case When::Muskingum: return "`Routing_Model` 0";
    case When::MuskingumCungeStandard: return "`Routing_Model` 1";
    case When::MuskingumCungeEightPoint: return "`Routing_Model` 2";
    case When::ModifiedPuls: return "`Routing_Model` 3";
    case When::KinematicWave: return "`Routing_Model` 4";
    case When::Rating: return "`blnuserating` true";
    case When::InputHydrograph: return "`isretrieval` false";
  }
  return "?";
}

std::string nameOf(const Read& read) {
  if (read.attribute != nullptr) return read.attribute;
  const std::string member = read.member;
  return member.substr(member.rfind('/') + 1);
}

struct Reads {
  std::set<std::string> needed;
  std::set<std::string> leftOut;
};
using Description = std::map<Key, Reads>;

void add(Description& description, const Key& key, const Read& read) {
  (read.whenMissing != nullptr ? description[key].leftOut : description[key].needed).insert(nameOf(read));
  if (read.table == nullptr) return;
  const Table& table = *read.table;
  Reads& row =
      description[{"a row of `" + nameOf(read) + "`", table.rows == RowsRead::ByReachChoice ? "it counts" : "always"}];
  if (table.rowId != nullptr) row.needed.insert(nameOf(*table.rowId));
  for (const Read& each : table.row) row.needed.insert(nameOf(each));
}

Description runDescription() {
  Description description;
  description[{"every element", "always"}].needed = {nameOf(kElementIdRead), nameOf(kElementKindRead)};
  for (const Read& read : kElementReads) add(description, {"every element", whenText(read.when)}, read);
  for (const auto& [method, parts] : {std::pair<std::string, std::span<const Part>>{"county", kCountyParts},
                                      std::pair<std::string, std::span<const Part>>{"Nolte", kNolteParts}}) {
    for (int kind = model::etDiversion; kind <= model::etRetrieval; ++kind) {
      const std::string element = kindName(kind) + ", " + method + " method";
      description[{element, "always"}];
      const auto part = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.kind == kind; });
      if (part == parts.end()) continue;
      description[{element, "always"}].needed.insert(part->name);
      if (part->choice != nullptr) add(description, {element, "always"}, *part->choice);
      for (const Read& read : part->reads) add(description, {element, whenText(read.when)}, read);
    }
  }
  return description;
}

// What a run reads of the project's root, by the method and the storm.
Description projectDescription() {
  Description description;
  const Key always{"the project", "always"};
  add(description, always, kRunMethodRead);
  for (const Read& read : kProjectReads) add(description, always, read);
  description[always].needed.insert(kNetwork);
  const Key county{"the project", "county method"};
  add(description, county, kStormChoiceRead);
  for (const Read& read : kCountyProjectReads) add(description, county, read);
  description[{"the project", whenText(When::DesignStorm)}].needed.insert(kDesignStormSettings);
  description[{"the project", whenText(When::HistoricalStorm)}].needed.insert(kHistoricalStormSettings);
  const Key nolte{"the project", "Nolte method"};
  for (const Read& read : kNolteZoneReads) add(description, nolte, read);
  description[nolte].needed.insert(kNolteLandUses);
  return description;
}

void expectTheGuideHolds(const std::map<Key, GuideRow>& guide, const Description& description) {
  for (const auto& [key, reads] : description) {
    SCOPED_TRACE(key.first + " | " + key.second);
    const auto row = guide.find(key);
    if (row == guide.end()) {
      ADD_FAILURE() << "the guide's table has no row for it";
      continue;
    }
    const std::set<std::string> needed(row->second.neededNames.begin(), row->second.neededNames.end());
    EXPECT_EQ(needed, reads.needed);
    for (const std::string& name : reads.leftOut) {
      EXPECT_TRUE(row->second.leftOut.contains(name)) << name << " is read as its default: the row may leave it out";
    }
    for (const std::string& name : row->second.leftOut) {
      EXPECT_FALSE(reads.needed.contains(name)) << name << " is needed, and the row says it may be left out";
    }
  }
  for (const auto& [key, row] : guide) {
    EXPECT_TRUE(description.contains(key)) << "the run reads nothing by the row " << key.first << " | " << key.second;
  }
}

TEST(ElementNeedsGuide, TheTableNamesWhatTheRunReadsForEachKindMethodAndOption) {
  expectTheGuideHolds(guideTable(), runDescription());
}

TEST(ElementNeedsGuide, TheProjectsTableNamesWhatTheRunReadsForEachMethodAndStorm) {
  expectTheGuideHolds(guideTable(kProjectTable), projectDescription());
}

// --- The minimal projects ----------------------------------------------------------

class MinimalProjects : public testing::ExecTest, public ::testing::WithParamInterface<Road> {};

TEST_P(MinimalProjects, HoldOnlyWhatTheGuidesTableSaysAndRunAndTheSchemaAcceptsThem) {
  ASSERT_FALSE(guideTable().empty());
  const fs::path folder = folder_ / "Minimal";
  const fs::path project = testing::writeMinimalProject(folder, GetParam());
  const std::string text = testing::readFile(project);

  EXPECT_EQ(xml::testing::schemaErrors(testing::applicationFolder() / "Velmora.xsd", text), "");
  const testing::BatchRun batch = testing::runBatch({project.string()}, folder_);
  EXPECT_EQ(batch.exitCode, 0) << batch.err << "\n" << text;
  EXPECT_NE(batch.out.find("Files written:"), std::string::npos) << batch.out;
  EXPECT_TRUE(fs::exists(folder / "VelmoraPeaks.xml"));
}

INSTANTIATE_TEST_SUITE_P(Guide, MinimalProjects, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::exec
