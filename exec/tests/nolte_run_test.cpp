// The Nolte road: land-use areas of a subbasin, the results text and file.

#include <gtest/gtest.h>

#include <filesystem>

#include "exec/executor_errors.h"
#include "exec/nolte_run.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

class NolteRunTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    ExecTest::SetUp();
    projects_ = newProject();
    project_ = projectOf(projects_);
  }

  std::shared_ptr<model::Element> subbasinWithAreas(const std::string& id, const std::vector<std::string>& areas) {
    std::shared_ptr<model::Element> subbasin = addElement(*project_, id, model::etSubshed);
    int row = 1;
    for (const std::string& area : areas) {
      const std::string key = (row < 10 ? "R0" : "R") + std::to_string(row);
      subbasin->Subshed()->NolteImpers()->Add(key)->Area(core::Value(area));
      ++row;
    }
    return subbasin;
  }

  std::shared_ptr<model::Projects> projects_;
  std::shared_ptr<model::BasinProject> project_;
};

TEST_F(NolteRunTest, LandUseAreasFollowTheRowsInStoredOrderByTheirLeadingNumbers) {
  const auto subbasin = subbasinWithAreas("WS1", {"0.5", "12 ac", "", "x"});
  const NolteImperAreas areas = GetNolteImperAreas(*subbasin);
  EXPECT_FLOAT_EQ(areas[0], 0.5f);
  EXPECT_FLOAT_EQ(areas[1], 12.0f);
  for (std::size_t k = 2; k < areas.size(); ++k) EXPECT_EQ(areas[k], 0.0f) << k;
}

TEST_F(NolteRunTest, AThirteenthLandUseRowIsOutOfRange) {
  const auto subbasin = subbasinWithAreas("WS1", std::vector<std::string>(13, "1"));
  EXPECT_EQ(errorOf([&] { GetNolteImperAreas(*subbasin); }).number(), 9);
}

TEST_F(NolteRunTest, TheResultsTextListsTheEntriesInOrderWithTwoDecimals) {
  NolteResults results;
  results.add(NoltePeak{12.345f, 50.0f, 0.5f}, "WS1");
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
  WriteNolteResultsXml(file, *project_, results, testing::applicationFolder());

  const std::string text = testing::readFile(file);
  EXPECT_NE(text.find("<ProjectName>Dry Creek &amp; Sons</ProjectName>"), std::string::npos) << text;
  EXPECT_NE(text.find("<?xml-stylesheet type=\"text/xsl\" href=\"VelPeakResults.xsl\"?>"), std::string::npos);
  EXPECT_NE(text.find("<DesignQ>10.00</DesignQ>"), std::string::npos);
  // The style sheet was put beside it.
  EXPECT_TRUE(fs::exists(folder_ / "VelPeakResults.xsl"));
}

TEST_F(NolteRunTest, ATextThatDoesNotParseWritesNoFile) {
  const fs::path file = folder_ / "VelmoraPeaks.xml";
  const core::ComponentError error =
      errorOf([&] { saveResultsDocument(file, "<NolteResults><Zone>1</NolteResults>"); });
  EXPECT_NE(error.number(), 0);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(NolteRunTest, AReadOnlyResultsFileIsNotReplaced) {
  project_->Nolte_Zone(core::Value(1));
  const fs::path file = folder_ / "VelmoraPeaks.xml";
  testing::writeFile(file, "old");
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
  errorOf([&] { WriteNolteResultsXml(file, *project_, NolteResults(), testing::applicationFolder()); });
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(testing::readFile(file), "old");
}

}  // namespace
}  // namespace velmora::exec
