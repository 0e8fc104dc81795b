#include "platform/core/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/core/testing/process_state.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

namespace velmora::core {
namespace {

using namespace std::chrono_literals;
using testing::processEnded;
using testing::readFile;
using testing::ScratchFolder;

const std::filesystem::path kShell = "/bin/sh";

// Runs a shell script as the program's own work (the runner itself never
// uses a shell); the extra arguments become $1, $2, ...
ProcessOutcome runScript(const std::string& script, std::vector<std::string> extra = {},
                         const std::filesystem::path& folder = {}) {
  std::vector<std::string> arguments{"-c", script, "sh"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return ChildProcess::start(kShell, arguments, folder).wait(30s);
}

TEST(ChildProcess, ReportsTheExitCode) {
  for (int code : {0, 1, 3, 255}) {
    const ProcessOutcome outcome = runScript("exit " + std::to_string(code));
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Exited);
    EXPECT_EQ(outcome.exitCode, code);
    EXPECT_EQ(outcome.succeeded(), code == 0);
  }
}

TEST(ChildProcess, DeathByASignalIsAFailure) {
  const ProcessOutcome outcome = runScript("kill -TERM $$");
  EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Signaled);
  EXPECT_EQ(outcome.signal, SIGTERM);
  EXPECT_FALSE(outcome.succeeded());
}

TEST(ChildProcess, ArgumentsReachTheChildUnchanged) {
  ScratchFolder folder;
  const std::vector<std::string> arguments = {
      "C:\\Program Files\\vm.dat", "two  blanks", "\"quoted\"", "it's", "", "$HOME;rm -rf x", "*", "Überlauf",
  };
  std::vector<std::string> withFile{(folder / "args.txt").string()};
  withFile.insert(withFile.end(), arguments.begin(), arguments.end());
  ASSERT_TRUE(
      runScript("out=$1; shift; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"", withFile).succeeded());
  std::string expected;
  for (const std::string& argument : arguments) expected += "[" + argument + "]\n";
  EXPECT_EQ(readFile(folder / "args.txt"), expected);
}

TEST(ChildProcess, RunsInTheWorkingFolderWithStandardStreamsOnDevNull) {
  ScratchFolder folder;
  ASSERT_TRUE(runScript("pwd -P > where.txt; readlink /proc/self/fd/0 /proc/self/fd/1 /proc/self/fd/2 > streams.txt",
                        {}, folder.path())
                  .succeeded());
  EXPECT_EQ(readFile(folder / "where.txt"), std::filesystem::canonical(folder.path()).string() + "\n");
  // readlink's own output goes to the file; its input and error are the child's.
  const std::string streams = readFile(folder / "streams.txt");
  EXPECT_EQ(streams.substr(0, 10), "/dev/null\n");
  EXPECT_NE(streams.find("/dev/null\n", 10), std::string::npos);
}

TEST(ChildProcess, StandardErrorGoesToADescriptorTheCallerGives) {
  ScratchFolder folder;
  const std::filesystem::path errors = folder / "errors.txt";
  const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  const ProcessOutcome outcome =
      ChildProcess::start(kShell, {"-c", "echo to-error >&2; echo to-output"}, {}, {}, fd).wait(30s);
  ::close(fd);
  EXPECT_TRUE(outcome.succeeded());
  EXPECT_EQ(readFile(errors), "to-error\n");
}

TEST(ChildProcess, RunsInAProcessGroupOfItsOwn) {
  ScratchFolder folder;
  ASSERT_TRUE(runScript("cut -d' ' -f5 /proc/$$/stat > group.txt; echo $$ > pid.txt", {}, folder.path()).succeeded());
  EXPECT_EQ(std::stoi(readFile(folder / "group.txt")), std::stoi(readFile(folder / "pid.txt")));
}

TEST(ChildProcess, ATimeLimitEndsTheWholeGroupAndReapsTheChild) {
  ScratchFolder folder;
  const auto pidFile = folder / "grandchild.txt";
  ChildProcess child = ChildProcess::start(kShell, {"-c", "sleep 60 & echo $! > \"$1\"; wait", "sh", pidFile.string()});
  // Give the script time to start its grandchild.
  for (int i = 0; i < 500 && readFile(pidFile).empty(); ++i) std::this_thread::sleep_for(10ms);
  const std::string grandchildText = readFile(pidFile);
  ASSERT_FALSE(grandchildText.empty());
  const pid_t grandchild = std::stoi(grandchildText);

  const ProcessOutcome outcome = child.wait(200ms);
  EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::TimedOut);
  EXPECT_FALSE(outcome.succeeded());
  int status = 0;
  EXPECT_EQ(::waitpid(child.pid(), &status, WNOHANG), -1);  // already reaped
  EXPECT_EQ(errno, ECHILD);
  bool grandchildEnded = false;
  for (int i = 0; i < 500 && !grandchildEnded; ++i) {
    grandchildEnded = processEnded(grandchild);
    if (!grandchildEnded) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(grandchildEnded);
  EXPECT_EQ(child.wait(1s).kind, ProcessOutcome::Kind::TimedOut);  // the outcome stays
}

TEST(ChildProcess, AStopRequestLetsTheChildCloseItsFilesAndEndsItsGroup) {
  ScratchFolder folder;
  ChildProcess child = ChildProcess::start(
      kShell, {"-c", "trap 'echo closed > closed.txt; exit 3' TERM; sleep 60 & echo $! > grandchild.txt; wait"},
      folder.path());
  ASSERT_TRUE(testing::waitFor([&] { return !readFile(folder / "grandchild.txt").empty(); }));
  const pid_t grandchild = std::stoi(readFile(folder / "grandchild.txt"));

  const ProcessOutcome outcome = child.stop(30s);
  EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Exited);
  EXPECT_EQ(outcome.exitCode, 3);
  EXPECT_EQ(readFile(folder / "closed.txt"), "closed\n");
  EXPECT_TRUE(testing::waitFor([&] { return processEnded(grandchild); }));
}

TEST(ChildProcess, AChildThatIgnoresTheStopRequestIsKilledAfterTheGrace) {
  ScratchFolder folder;
  ChildProcess child =
      ChildProcess::start(kShell, {"-c", "trap '' TERM; echo ready > ready.txt; sleep 60"}, folder.path());
  ASSERT_TRUE(testing::waitFor([&] { return !readFile(folder / "ready.txt").empty(); }));
  const auto asked = std::chrono::steady_clock::now();
  const ProcessOutcome outcome = child.stop(300ms);
  EXPECT_GE(std::chrono::steady_clock::now() - asked, 300ms);
  EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Signaled);
  EXPECT_EQ(outcome.signal, SIGKILL);
  EXPECT_TRUE(processEnded(child.pid()));
}

// Past the time limit the child is first asked to stop.
TEST(ChildProcess, ATimeLimitWithAGraceAsksTheChildToStopFirst) {
  ScratchFolder folder;
  ChildProcess child = ChildProcess::start(
      kShell, {"-c", "trap 'echo asked > asked.txt; exit 0' TERM; while :; do sleep 0.05; done"}, folder.path());
  const ProcessOutcome outcome = child.wait(200ms, 30s);
  EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::TimedOut);
  EXPECT_EQ(readFile(folder / "asked.txt"), "asked\n");
}

TEST(ChildProcess, TheChildGetsTheCallersEnvironmentWithTheVariablesAdded) {
  ScratchFolder folder;
  testing::ScopedEnvironment kept("VELMORA_KEPT", "kept");
  testing::ScopedEnvironment replaced("VELMORA_REPLACED", "old");
  ASSERT_TRUE(ChildProcess::start(
                  kShell,
                  {"-c", "printf '%s|%s|%s' \"$VELMORA_KEPT\" \"$VELMORA_REPLACED\" \"$VELMORA_ADDED\" > env.txt"},
                  folder.path(), {"VELMORA_REPLACED=new", "VELMORA_ADDED=a=b"})
                  .wait(30s)
                  .succeeded());
  EXPECT_EQ(readFile(folder / "env.txt"), "kept|new|a=b");
}

TEST(ChildProcess, AChildThatEndsInTimeIsNotKilled) {
  ChildProcess child = ChildProcess::start(kShell, {"-c", "sleep 0.1; exit 4"});
  const ProcessOutcome outcome = child.wait(30s);
  EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Exited);
  EXPECT_EQ(outcome.exitCode, 4);
}

TEST(ChildProcess, DestroyingTheOwnerEndsARunningChild) {
  pid_t pid = 0;
  {
    ChildProcess child = ChildProcess::start(kShell, {"-c", "sleep 60"});
    pid = child.pid();
  }
  EXPECT_TRUE(processEnded(pid));
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
}

TEST(ChildProcess, AProgramThatCannotStartIsAnError) {
  ScratchFolder folder;
  struct Case {
    std::filesystem::path program;
    std::filesystem::path folder;
    int error;
  } cases[] = {
      {folder / "HEC1L", {}, ENOENT},
      {kShell, folder / "missing", ENOENT},
  };
  for (const Case& c : cases) {
    try {
      ChildProcess::start(c.program, {"-c", "exit 0"}, c.folder).wait();
      ADD_FAILURE() << c.program;
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code().value(), c.error) << c.program;
    }
  }
  testing::writeFile(folder / "not-runnable", "#!/bin/sh\n");
  ::chmod((folder / "not-runnable").c_str(), 0644);
  EXPECT_THROW(ChildProcess::start(folder / "not-runnable", {}).wait(), std::system_error);
}

}  // namespace
}  // namespace velmora::core
