// The program as a process: velmora /r on a project, run from a copy of the
// application folder whose components.conf names a stub viewer server
// (stub_viewer_server, which logs its calls), with the real executor, on
// the offscreen platform and with private TMP, TMPDIR, XDG_RUNTIME_DIR and
// XDG_CONFIG_HOME, so that the run can neither reach a viewer already
// running on the desktop nor leave one behind. A run that waits on a
// message box is ended by the time limit and fails. The guide's minimal
// projects (exec/testing/guide_projects.h) run so too, and their results
// are those velmora-batch gives.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "exec/testing/guide_projects.h"
#include "exec/testing/results_text.h"
#include "platform/core/testing/process_state.h"
#include "platform/core/testing/program_run.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/socket_path_room.h"
#include "platform/core/testing/test_files.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using core::testing::readFile;
using core::testing::ScopedEnvironment;
using core::testing::writeFile;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A copy of the application folder (hard links where the file system
// allows) with the stub as the viewer's server program.
void copyApplicationFolder(const fs::path& target) {
  const fs::path staged = VELMORA_BIN_DIR;
  fs::create_directories(target);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(staged)) {
    const fs::path to = target / fs::relative(entry.path(), staged);
    if (entry.is_directory()) {
      fs::create_directories(to);
      continue;
    }
    std::error_code linked;
    fs::create_hard_link(entry.path(), to, linked);
    if (linked) fs::copy_file(entry.path(), to);
  }
  fs::copy_file(STUB_VIEWER_SERVER, target / "stub_viewer_server");
  fs::remove(target / "components.conf");
  writeFile(target / "components.conf",
            "VelmoraExec.Executor = libvelmoraexec.so\n"
            "VelmoraViewer.Viewer = server stub_viewer_server\n");
}

class BatchProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"tmp", "runtime", "config", "home", "run"}) fs::create_directories(folder_ / folder);
    ::chmod((folder_ / "runtime").c_str(), 0700);
    ASSERT_TRUE(core::testing::socketPathFits("VelmoraViewer.Viewer", origin_));
    copyApplicationFolder(app_);
    fs::copy(app_ / "examples", folder_ / "run", fs::copy_options::recursive);
  }

  fs::path project(const std::string& name, const std::string& from, const std::string& to,
                   const std::string& example) {
    const fs::path file = folder_ / "run" / name;
    writeFile(file, replaced(readFile(folder_ / "run" / example), from, to));
    return file;
  }

  // Runs velmora /r on the project; its exit status.
  int runBatch(const fs::path& file) { return run("velmora", {"/r", file.string()}); }
  // Runs velmora-batch on the project; its exit status.
  int runBatchProgram(const fs::path& file) { return run("velmora-batch", {file.string()}); }

  int run(const std::string& name, const std::vector<std::string>& arguments) {
    core::testing::ProgramRun program(app_ / name, arguments, folder_.path(), name);
    EXPECT_TRUE(program.started());
    const int status = program.wait(std::chrono::seconds(120));
    EXPECT_EQ(program.err().find("QMessageBox"), std::string::npos) << program.err();
    output_ = program.out() + program.err();
    return status;
  }

  // The stub ends when the program has let it go; its socket goes with it.
  bool stubEnded() const {
    const fs::path socket = folder_ / "runtime" / "velmora" / "velmoraviewer.viewer.socket";
    return core::testing::waitFor([&] { return !fs::exists(socket); }, std::chrono::seconds(20));
  }

  std::string viewerLog() const { return readFile(folder_ / "viewer.log"); }

  // Where folder_ is made, before TMP and TMPDIR point into it.
  const core::testing::TemporaryFolderOrigin origin_ = core::testing::temporaryFolderOrigin();
  core::testing::ScratchFolder folder_{"velmora-batch"};
  fs::path app_ = folder_ / "app";
  ScopedEnvironment platform_{"QT_QPA_PLATFORM", "offscreen"};
  ScopedEnvironment tmp_{"TMP", (folder_ / "tmp").string()};
  ScopedEnvironment tmpdir_{"TMPDIR", (folder_ / "tmp").string()};
  ScopedEnvironment runtime_{"XDG_RUNTIME_DIR", (folder_ / "runtime").string()};
  ScopedEnvironment config_{"XDG_CONFIG_HOME", (folder_ / "config").string()};
  ScopedEnvironment home_{"HOME", (folder_ / "home").string()};
  ScopedEnvironment log_{"VELMORA_STUB_VIEWER_LOG", (folder_ / "viewer.log").string()};
  std::string output_;
};

TEST_F(BatchProcess, ANolteProjectRunsAndTheViewerShowsItsResults) {
  const fs::path file = project("nolte.velmo", "<Method>1</Method>", "<Method>2</Method>", "sample-nolte.velmo");
  EXPECT_EQ(runBatch(file), 0) << output_;
  const fs::path results = folder_ / "run" / "VelmoraPeaks.xml";
  ASSERT_TRUE(fs::exists(results));
  EXPECT_NE(readFile(results).find("<NolteResults>"), std::string::npos);
  EXPECT_EQ(viewerLog(), "viewfile [\"" + results.string() + "\"]\n");
  EXPECT_TRUE(stubEnded());
  EXPECT_FALSE(fs::exists(folder_ / "config" / "velmora" / "Velmora.ini")) << "a batch run keeps no recent project";
}

TEST_F(BatchProcess, TheCountyExampleWithOneDesignStormRunsThroughHec1) {
  const fs::path file = project("county.velmo",
                                "\t\t\t<StormSelection>\n\t\t\t\t<Duration>24</Duration>\n\t\t\t\t<RecInterval>100</"
                                "RecInterval>\n\t\t\t</StormSelection>\n",
                                "", "sample.velmo");
  ASSERT_EQ(readFile(file).find("<Duration>24</Duration>"), std::string::npos) << "the fixture keeps one storm";
  EXPECT_EQ(runBatch(file), 0) << output_;
  const fs::path results = folder_ / "run" / "VelmoraPeaks.xml";
  ASSERT_TRUE(fs::exists(results));
  EXPECT_NE(readFile(results).find("<VelResults>"), std::string::npos);
  EXPECT_NE(readFile(folder_ / "run" / "vm.hecout").find("RUNOFF SUMMARY"), std::string::npos);
  EXPECT_EQ(viewerLog(), "viewfile [\"" + results.string() + "\"]\n");
  EXPECT_TRUE(stubEnded());
}

// The guide never asks for Info: a project without it runs.
TEST_F(BatchProcess, AProjectWithoutInfoRuns) {
  const fs::path file =
      project("no-info.velmo", "<Info>\n\t\t<Version>3</Version>\n\t</Info>", "", "sample-nolte.velmo");
  ASSERT_EQ(readFile(file).find("<Info>"), std::string::npos);
  const std::string before = readFile(file);
  EXPECT_EQ(runBatch(file), 0) << output_;
  EXPECT_TRUE(fs::exists(folder_ / "run" / "VelmoraPeaks.xml"));
  EXPECT_EQ(readFile(file), before);
}

class GuideProjectRun : public BatchProcess, public ::testing::WithParamInterface<exec::testing::Road> {};

// Each of the guide's minimal projects runs under velmora /r, changes
// nothing in its file, and its results are those of velmora-batch on the
// same project.
TEST_P(GuideProjectRun, RunsAsVelmoraBatchRunsIt) {
  const fs::path desktop = exec::testing::writeMinimalProject(folder_ / "desktop", GetParam());
  const fs::path batch = exec::testing::writeMinimalProject(folder_ / "batch", GetParam());
  const std::string project = readFile(desktop);
  ASSERT_EQ(project, readFile(batch));

  ASSERT_EQ(runBatch(desktop), 0) << output_;
  EXPECT_EQ(readFile(desktop), project) << "the run changes nothing in the project";
  EXPECT_TRUE(stubEnded());
  ASSERT_EQ(runBatchProgram(batch), 0) << output_;

  const fs::path results = desktop.parent_path() / "VelmoraPeaks.xml";
  EXPECT_EQ(viewerLog(), "viewfile [\"" + results.string() + "\"]\n");
  ASSERT_TRUE(fs::exists(results));
  // The results name the listing beside them, in each project's folder.
  const auto peaks = [](const fs::path& folder) {
    return replaced(exec::testing::withoutGeneratorDate(readFile(folder / "VelmoraPeaks.xml")), folder.string(),
                    "<folder>");
  };
  EXPECT_EQ(peaks(desktop.parent_path()), peaks(batch.parent_path()));
}

INSTANTIATE_TEST_SUITE_P(Guide, GuideProjectRun, ::testing::ValuesIn(exec::testing::kRoads),
                         [](const ::testing::TestParamInfo<exec::testing::Road>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::shell
