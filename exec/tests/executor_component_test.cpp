// The executor as the GUI reaches it: created by its class name through the
// component registry of the application folder, used through IExecutor.

#include <gtest/gtest.h>

#include <filesystem>

#include "exec/executor_interface.h"
#include "exec/tests/exec_test_support.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "platform/core/component_registry.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

class ExecutorComponentTest : public testing::ExecTest {
 protected:
  static std::shared_ptr<IExecutor> createExecutor() {
    return core::ComponentRegistry::fromFile(testing::applicationFolder() / "components.conf")
        .createAs<IExecutor>(kExecutorClassName);
  }
};

TEST_F(ExecutorComponentTest, ANewExecutorIsCreatedByItsClassNameWithAnEmptyOutcome) {
  const std::shared_ptr<IExecutor> executor = createExecutor();
  ASSERT_NE(executor, nullptr);
  EXPECT_EQ(executor->StatusMessage(), "");
  EXPECT_EQ(executor->OutputFilename(), "");
  EXPECT_EQ(executor->OutputFilenamexml(), "");

  // The class name compares without regard to letter case.
  EXPECT_NE(core::ComponentRegistry::fromFile(testing::applicationFolder() / "components.conf")
                .createAs<IExecutor>("velmoraexec.executor"),
            nullptr);
}

TEST_F(ExecutorComponentTest, ExecuteRefusesAMissingProject) {
  const core::ComponentError error = errorOf([] { createExecutor()->Execute(nullptr); });
  EXPECT_EQ(error.number(), core::interfaceError(7168));
  EXPECT_EQ(error.source(), "Executor.Execute");
  EXPECT_EQ(error.description(), "Blank project database");
}

TEST_F(ExecutorComponentTest, ExportsBeforeAnyRunAreRefusedWhereTheMethodExportsFiles) {
  std::shared_ptr<model::Projects> projects = newProject();
  std::shared_ptr<model::BasinProject> project = projectOf(projects);
  for (int method : {1, 3, 4, 5, 6}) {
    SCOPED_TRACE(method);
    project->Method(core::Value(method));
    const core::ComponentError error = errorOf([&] { createExecutor()->WriteExportFiles(project); });
    EXPECT_EQ(error.number(), core::interfaceError(8192));
    EXPECT_EQ(error.source(), "Executor");
    EXPECT_EQ(error.description(), "Unable to export results until analysis run is complete");
  }

  const std::shared_ptr<IExecutor> executor = createExecutor();
  const std::pair<int, const char*> onlyMessages[] = {
      {2, "Nolte computations completed successfully"},
      {7, "HEC-1 computations completed successfully"},
      {8, "HEC-1 input file created successfully"},
  };
  for (const auto& [method, message] : onlyMessages) {
    project->Method(core::Value(method));
    executor->WriteExportFiles(project);
    EXPECT_EQ(executor->StatusMessage(), message);
  }
  // Nothing but the project is in its folder.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);
}

TEST_F(ExecutorComponentTest, ARegistryPointingAtAMissingLibraryMakesTheExecutorUnavailable) {
  testing::writeFile(folder_ / "components.conf", "VelmoraExec.Executor = libvelmoraexec.so\n");
  const core::ComponentError error = errorOf(
      [&] { core::ComponentRegistry::fromFile(folder_ / "components.conf").createAs<IExecutor>(kExecutorClassName); });
  EXPECT_EQ(error.number(), core::kCannotCreateComponent);
  EXPECT_EQ(error.source(), kExecutorClassName);
  EXPECT_NE(error.description().find("Cannot create the component"), std::string::npos) << error.description();
}

TEST_F(ExecutorComponentTest, AnExecutorLibraryWithoutTheEngineBesideItIsUnavailable) {
  fs::copy_file(testing::applicationFolder() / "libvelmoraexec.so", folder_ / "libvelmoraexec.so");
  testing::writeFile(folder_ / "components.conf", "VelmoraExec.Executor = libvelmoraexec.so\n");
  const core::ComponentError error = errorOf(
      [&] { core::ComponentRegistry::fromFile(folder_ / "components.conf").createAs<IExecutor>(kExecutorClassName); });
  EXPECT_EQ(error.number(), core::kCannotCreateComponent);
  EXPECT_EQ(error.source(), kExecutorClassName);
  EXPECT_NE(error.description().find((folder_ / "libvelmoraengine.so").string() + " could not be loaded"),
            std::string::npos)
      << error.description();
}

TEST_F(ExecutorComponentTest, ANolteProjectRunsEndToEndToItsNolteResults) {
  std::shared_ptr<model::Projects> projects = loadFixture("nolte_project.velmo");
  const std::shared_ptr<IExecutor> executor = createExecutor();
  executor->Execute(projectOf(projects));

  EXPECT_EQ(executor->OutputFilenamexml(), (folder_ / "VelmoraPeaks.xml").string());
  EXPECT_EQ(executor->OutputFilename(), "");
  EXPECT_EQ(executor->StatusMessage(), "");
  EXPECT_EQ(testing::withoutGeneratorDate(testing::readFile(folder_ / "VelmoraPeaks.xml")),
            testing::withoutGeneratorDate(testing::readFile(testing::fixturePath("nolte_expected.xml"))));
  // The style sheet it names is beside it, and no deck was written.
  EXPECT_TRUE(fs::exists(folder_ / "VelPeakResults.xsl"));
  EXPECT_FALSE(fs::exists(folder_ / "vm.dat"));

  executor->WriteExportFiles(projectOf(projects));
  EXPECT_EQ(executor->StatusMessage(), "Nolte computations completed successfully");
}

}  // namespace
}  // namespace velmora::exec
