// The HEC-1 run through a stand-in program (fake_hec1.cpp) installed as
// the executor folder's HEC-1 program: the exact argument list and working
// folder, and the failure texts of a missing program, a non-zero exit, a
// signal and a time-out, after which no child is left.

#include "exec/hec1_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "exec/executor.h"
#include "exec/executor_errors.h"
#include "exec/tests/exec_test_support.h"
#include "platform/core/child_process.h"
#include "platform/core/file_changes.h"
#include "platform/core/testing/process_state.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using core::testing::processEnded;
using testing::errorOf;
using testing::readFile;
using testing::writeFile;

class Hec1RunTest : public testing::ExecTest {
 protected:
  void SetUp() override {
    ExecTest::SetUp();
    executorFolder_ = folder_ / "executor folder";
    outputFolder_ = folder_ / "run";
    fs::create_directories(executorFolder_);
    fs::create_directories(outputFolder_);
    executor_ = std::make_unique<Executor>(testing::applicationFolder());
    executor_->context().executorFolder = executorFolder_;
    executor_->context().hec1TimeLimit = std::chrono::seconds(1);
  }

  void installFakeProgram() { fs::copy_file(FAKE_HEC1_PROGRAM, executorFolder_ / kHec1ProgramName); }
  void setMode(const std::string& mode) { writeFile(outputFolder_ / "fake-hec1.mode", mode + "\n"); }

  void run(core::FileChanges& files = core::notRecorded()) {
    ExecuteHec1(outputFolder_, "vm.dat", "vm.hecout", "tessel.dss", executor_->context(), files);
  }

  // The record lines of the program's last start.
  std::vector<std::string> recordLines() {
    std::ifstream in(outputFolder_ / "fake-hec1.record");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  pid_t recordedPid(const std::string& key) {
    for (const std::string& line : recordLines()) {
      if (line.rfind(key + "=", 0) == 0) return static_cast<pid_t>(std::stol(line.substr(key.size() + 1)));
    }
    ADD_FAILURE() << "no " << key << " recorded";
    return -1;
  }

  std::string listing() const { return (outputFolder_ / "vm.hecout").string(); }

  fs::path executorFolder_;
  fs::path outputFolder_;
  std::unique_ptr<Executor> executor_;
};

TEST_F(Hec1RunTest, TheProgramGetsTheThreeFileArgumentsInTheOutputFolder) {
  installFakeProgram();
  run();
  const std::vector<std::string> expected = {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss",
                                             "cwd=" + outputFolder_.string()};
  std::vector<std::string> lines = recordLines();
  ASSERT_GE(lines.size(), expected.size());
  lines.resize(expected.size());
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(processEnded(recordedPid("pid")));
}

TEST_F(Hec1RunTest, AMissingProgramCannotBeStarted) {
  const core::ComponentError error = errorOf([&] { run(); });
  EXPECT_EQ(error.code(), tqErrProblemRunningHec1);
  EXPECT_EQ(error.source(), "ExecuteHec1");
  EXPECT_EQ(error.description(), "The HEC-1 program could not be started:\r\n(2) No such file or directory");
}

TEST_F(Hec1RunTest, ANonZeroExitOrADeathBySignalIsAFailedRun) {
  installFakeProgram();
  const std::string tail = "\r\nFor more information, please examine the output file at " + listing();
  const std::map<std::string, std::string> cases = {
      {"exit 3", "HEC-1 program ran correctly, but errors occurred. Program exit code was 3, or 0x3." + tail},
      {"exit 255", "HEC-1 program ran correctly, but errors occurred. Program exit code was 255, or 0xFF." + tail},
      // A signal counts as 128 + its number, as a shell reports it.
      {"signal 9", "HEC-1 program ran correctly, but errors occurred. Program exit code was 137, or 0x89." + tail},
      {"signal 11", "HEC-1 program ran correctly, but errors occurred. Program exit code was 139, or 0x8B." + tail},
  };
  for (const auto& [mode, text] : cases) {
    SCOPED_TRACE(mode);
    setMode(mode);
    const core::ComponentError error = errorOf([&] { run(); });
    EXPECT_EQ(error.code(), tqErrProblemRunningHec1);
    EXPECT_EQ(error.source(), "ExecuteHec1");
    EXPECT_EQ(error.description(), text);
    EXPECT_TRUE(processEnded(recordedPid("pid")));
  }
}

TEST_F(Hec1RunTest, AFailedRunNamesTheErrorsTheProgramReported) {
  installFakeProgram();
  const std::string head = "HEC-1 program ran correctly, but errors occurred. Program exit code was ";
  const std::string where = "\r\nFor more information, please examine the output file at " + listing();
  const std::string deckErrors =
      "1                                     HEC-1 INPUT\r\n"
      "   278 BA        0\r\n"
      " *** ERROR *** LINE    278 BA: TAREA = 0 MUST BE ABOVE 0 AT A RUNOFF STATION (STATION WS003)\r\n"
      " *** WARNING *** STATION WS003: A WARNING IS NO ERROR\r\n"
      "0*** ERROR *** 1 ERRORS IN THE INPUT; NOTHING COMPUTED\r\n"
      "0*** ERROR *** RUN ENDED, EXIT CODE 2\r\n";
  std::string manyErrors;
  for (int k = 1; k <= 23; ++k) manyErrors += " *** ERROR *** STATION WS" + std::to_string(k) + ": WRONG\r\n";
  std::string manyShown;
  for (int k = 1; k <= 20; ++k) manyShown += "\r\nSTATION WS" + std::to_string(k) + ": WRONG";
  const std::string storeFailure =
      "STATION WS001: STORING /A/WS001/FLOW//1MIN/F/ IN tessel.dss FAILED: DISK I/O ERROR: NO SPACE LEFT ON DEVICE "
      "(STATUS 41)";
  struct Case {
    const char* name;
    std::string listing;  // "" for none
    std::string mode;
    std::string description;
  };
  const Case cases[] = {
      {"the listing's error lines", deckErrors, "exit 2",
       head + "2, or 0x2." + where +
           "\r\nHEC-1 reported:\r\nLINE    278 BA: TAREA = 0 MUST BE ABOVE 0 AT A RUNOFF STATION (STATION "
           "WS003)\r\n1 ERRORS IN THE INPUT; NOTHING COMPUTED"},
      {"the error output when there is no listing", "", "stderr 3 HEC1L: " + storeFailure,
       head + "3, or 0x3." + where + "\r\nHEC-1 reported:\r\n" + storeFailure},
      {"what the error output adds to the listing", " *** ERROR *** " + storeFailure + "\r\n",
       "stderr 3 HEC1L: " + storeFailure, head + "3, or 0x3." + where + "\r\nHEC-1 reported:\r\n" + storeFailure},
      {"at most twenty lines", manyErrors, "exit 4",
       head + "4, or 0x4." + where + "\r\nHEC-1 reported:" + manyShown + "\r\nand 3 more"},
      {"nothing reported", "", "exit 4", head + "4, or 0x4." + where},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(outputFolder_ / "vm.hecout");
    if (!c.listing.empty()) writeFile(outputFolder_ / "vm.hecout", c.listing);
    setMode(c.mode);
    const core::ComponentError error = errorOf([&] { run(); });
    EXPECT_EQ(error.code(), tqErrProblemRunningHec1);
    EXPECT_EQ(error.description(), c.description);
  }
}

// The program writes the listing and the work database itself: those of
// them that are there once it has ended are noted, whether it succeeded or
// failed, and none when it could not be started; so is the database's
// rollback journal, which a program killed with the database open leaves.
TEST_F(Hec1RunTest, TheListingAndWorkDatabaseThereWhenTheProgramEndedAreNotedAsWritten) {
  using Paths = std::vector<fs::path>;
  const fs::path listingFile = outputFolder_ / "vm.hecout";
  const fs::path database = outputFolder_ / "tessel.dss";
  const fs::path journal = outputFolder_ / "tessel.dss-journal";
  struct Case {
    const char* name;
    bool installed;
    bool databaseBefore;  // as the copy of the input hydrographs leaves it
    std::string mode;
    Paths noted;
  };
  const Case cases[] = {
      {"not started", false, true, "exit 0", {}},
      {"nothing written", true, false, "exit 2", {}},
      {"a listing of a failed run", true, false, "listing 2  *** ERROR *** STATION WS001: WRONG", {listingFile}},
      {"both after a successful run", true, true, "listing 0 RUN COMPLETE", {database, listingFile}},
      // Killed in the middle of its run, past the time limit or by another
      // hand.
      {"killed at the time limit with the database open", true, false, "store sleep", {database, journal}},
      {"killed with the database open", true, false, "store signal 9", {database, journal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(executorFolder_ / kHec1ProgramName);
    if (c.installed) installFakeProgram();
    fs::remove(listingFile);
    fs::remove(database);
    fs::remove(journal);
    if (c.databaseBefore) writeFile(database, "work database");
    setMode(c.mode);
    core::FileChanges files;
    try {
      run(files);
    } catch (const core::ComponentError& error) {
      EXPECT_EQ(error.code(), tqErrProblemRunningHec1);
    }
    EXPECT_EQ(files.written(), c.noted);
    EXPECT_TRUE(files.removed().empty());
    // The journal is noted when it is left, and only then.
    EXPECT_EQ(fs::exists(journal), std::count(c.noted.begin(), c.noted.end(), journal) == 1);
  }
}

TEST_F(Hec1RunTest, TheExitCodeTextDropsTheTopTwoBitsOnlyInItsDecimalPart) {
  EXPECT_EQ(hec1ExitCodeText(0xC0000005u, "/run/vm.hecout"),
            "HEC-1 program ran correctly, but errors occurred. Program exit code was 5, or 0xC0000005.\r\n"
            "For more information, please examine the output file at /run/vm.hecout");
}

TEST_F(Hec1RunTest, ARunPastTheTimeLimitIsEndedAndReaped) {
  installFakeProgram();
  setMode("sleep");
  const core::ComponentError error = errorOf([&] { run(); });
  EXPECT_EQ(error.code(), tqErrProblemRunningHec1);
  EXPECT_EQ(error.description(), "HEC-1 program took too long to run; limit is 1 secs");
  EXPECT_TRUE(processEnded(recordedPid("pid")));
}

TEST_F(Hec1RunTest, AProgramThatIgnoresTheStopRequestIsKilledWithItsWholeGroup) {
  installFakeProgram();
  setMode("stubborn");
  const core::ComponentError error = errorOf([&] { run(); });
  EXPECT_EQ(error.description(), "HEC-1 program took too long to run; limit is 1 secs");
  EXPECT_TRUE(processEnded(recordedPid("pid")));
  // The grandchild is killed with the group; it is its new parent's to
  // reap, so give the signal a moment to land.
  const pid_t grandchild = recordedPid("grandchild");
  for (int i = 0; i < 100 && !processEnded(grandchild); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(processEnded(grandchild));
}

// Killed with SIGKILL, the process that runs the program can end nothing;
// the program ends with it all the same.
TEST_F(Hec1RunTest, TheProgramEndsWhenTheProcessRunningItIsKilled) {
  installFakeProgram();
  setMode("sleep");
  executor_->context().hec1TimeLimit = std::chrono::seconds(120);
  const pid_t runner = ::fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    try {
      run();
    } catch (...) {
    }
    ::_exit(0);
  }
  auto recorded = [&] {
    for (const std::string& line : recordLines()) {
      if (line.rfind("pid=", 0) == 0) return true;
    }
    return false;
  };
  ASSERT_TRUE(core::testing::waitFor(recorded));
  const pid_t program = recordedPid("pid");
  EXPECT_FALSE(processEnded(program));

  ::kill(runner, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(runner, &status, 0), runner);
  EXPECT_TRUE(core::testing::waitFor([&] { return processEnded(program); }, std::chrono::seconds(10)));
}

// A program whose parent is not the process named in its environment (it
// ended before the program could watch it) ends at once and writes nothing.
TEST_F(Hec1RunTest, TheProgramEndsAtOnceWhenTheProcessThatStartedItHasGone) {
  for (const fs::path& program : {fs::path(FAKE_HEC1_PROGRAM), testing::applicationFolder() / kHec1ProgramName}) {
    SCOPED_TRACE(program.string());
    core::ChildProcess child = core::ChildProcess::start(program, {"I=vm.dat", "O=vm.hecout", "DSS=tessel.dss"},
                                                         outputFolder_, {"VELMORA_PARENT_PID=1"});
    const core::ProcessOutcome outcome = child.wait(std::chrono::seconds(30));
    EXPECT_EQ(outcome.kind, core::ProcessOutcome::Kind::Exited);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(fs::is_empty(outputFolder_));
  }
}

}  // namespace
}  // namespace velmora::exec
