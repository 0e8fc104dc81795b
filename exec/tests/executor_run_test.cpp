// Execute and WriteExportFiles through the executor as the GUI creates it,
// one run method at a time: status texts, the files each method leaves and
// its failures.

#include <gtest/gtest.h>

#include <filesystem>

#include "exec/executor_interface.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "platform/core/component_registry.h"
#include "platform/workbook/testing/xlsx_contents.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

class ExecutorRunTest : public testing::ExecTest {
 protected:
  static std::shared_ptr<IExecutor> createExecutor() {
    return core::ComponentRegistry::fromFile(testing::applicationFolder() / "components.conf")
        .createAs<IExecutor>(kExecutorClassName);
  }
};

TEST_F(ExecutorRunTest, MethodOneExportsTheNoltePeaksWorkbookInComputationOrder) {
  std::shared_ptr<model::Projects> projects = loadFixture("nolte_project.velmo");
  const std::shared_ptr<model::BasinProject> project = projectOf(projects);
  project->Method(core::Value(1));
  const std::shared_ptr<IExecutor> executor = createExecutor();
  executor->Execute(project);
  executor->WriteExportFiles(project);

  const fs::path workbook = folder_ / (project->GetPathPartA() + ".Velmora Nolte Peaks.xlsx");
  EXPECT_EQ(executor->StatusMessage(),
            "Nolte computations completed successfully. Results are in " + workbook.string());
  const std::vector<workbook::testing::XlsxSheet> sheets = workbook::testing::readXlsx(workbook);
  ASSERT_EQ(sheets.size(), 1u);
  const std::pair<const char*, double> rows[] = {
      {"WS1", 13.84}, {"WS2", 15.33}, {"J1", 26.13}, {"WS3", 9.2}, {"J2", 32.66}};
  int row = 2;
  for (const auto& [id, discharge] : rows) {
    const std::string r = std::to_string(row++);
    EXPECT_EQ(sheets[0].at("A" + r).value, id);
    EXPECT_FALSE(sheets[0].at("B" + r).isText) << id;
    EXPECT_DOUBLE_EQ(sheets[0].at("B" + r).number(), discharge) << id;
    EXPECT_EQ(sheets[0].at("B" + r).format, "0.00") << id;
  }
  EXPECT_EQ(sheets[0].cells.count("A7"), 0u);
}

TEST_F(ExecutorRunTest, ANewExecuteForgetsTheExportsOfTheLastRun) {
  std::shared_ptr<model::Projects> projects = loadFixture("nolte_project.velmo");
  const std::shared_ptr<model::BasinProject> project = projectOf(projects);
  const std::shared_ptr<IExecutor> executor = createExecutor();
  executor->Execute(project);
  // The project turns into a county-method one whose run fails at once.
  project->Method(core::Value(3));
  project->UseDesignStorm(true);
  project->PrecipDesign()->StormSpecs({});
  EXPECT_EQ(errorOf([&] { executor->Execute(project); }).code(), 7170);
  EXPECT_EQ(executor->OutputFilenamexml(), "");
  const core::ComponentError error = errorOf([&] { executor->WriteExportFiles(project); });
  EXPECT_EQ(error.description(), "Unable to export results until analysis run is complete");
}

}  // namespace
}  // namespace velmora::exec
