// A run reads the project and changes nothing in it: the document saved
// after Execute and WriteExportFiles is the document saved before, byte for
// byte, and a project without unsaved changes still has none. The example
// projects hold the placeholder rows (RowID "") that a subbasin table drops
// from the document on its first get; the run must leave them where they
// are.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "exec/tests/sample_project.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "model/storm_settings.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using core::testing::firstDifference;
using testing::readFile;

class RunLeavesProjectTest : public testing::SampleProjectTest {
 protected:
  // The document as a save writes it, without touching the project file.
  std::string savedDocument(const char* name) {
    const fs::path copy = folder_ / name;
    projects_->SaveWithXSL(copy.string(), 0);
    return readFile(copy);
  }
};

TEST_F(RunLeavesProjectTest, EveryRoadLeavesTheSavedDocumentAsItWas) {
  struct Case {
    const char* name;
    const char* example;
    int method;  // 0: as stored
    bool historical;
  } cases[] = {
      {"two design storms, HEC-1 without export", "sample.velmo", 0, false},
      {"input file only", "sample.velmo", 8, false},
      {"design storms, peaks workbook", "sample.velmo", 3, false},
      {"historical storm, hydrograph workbook", "sample.velmo", 6, true},
      {"Nolte method, peaks workbook", "sample-nolte.velmo", 0, false},
      {"Nolte method, calculate only", "sample-nolte.velmo", 2, false},
  };
  fs::copy_file(testing::applicationFolder() / "examples" / "sample-nolte.velmo",
                projectFolder_ / "sample-nolte.velmo");
  fs::copy_file(testing::fixturePath("oakdale-gage.txt"), projectFolder_ / "oakdale-gage.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    projects_->LoadFrom((projectFolder_ / c.example).string());
    model::BasinProject& shown = project();
    if (c.method != 0) shown.Method(core::Value(c.method));
    if (c.historical) {
      shown.UseDesignStorm(false);
      shown.PrecipHistorical()->Storm_File_Location(core::Value("oakdale-gage.txt"));
    }
    const bool changed = projects_->Changed();
    const std::string before = savedDocument("before.velmo");
    ASSERT_NE(before.find("RowID=\"\""), std::string::npos) << "the example keeps its placeholder rows";

    try {
      executor_->Execute(projects_->item(1));
      executor_->WriteExportFiles(projects_->item(1));
    } catch (const core::ComponentError& error) {
      ADD_FAILURE() << error.description();
    }
    EXPECT_EQ(firstDifference(before, savedDocument("after.velmo")), "");
    EXPECT_EQ(projects_->Changed(), changed) << "an example run as stored still has nothing to save";
  }
}

}  // namespace
}  // namespace velmora::exec
