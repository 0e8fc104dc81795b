#pragma once

// ChildProcess: runs a program as a child process. The program is started
// directly with an argument array (never through a shell, never looked up
// on the PATH), so blanks, quotes and shell characters in the arguments
// reach it unchanged. The child runs in a process group of its own, in the
// given working folder, with standard input, output and error on /dev/null
// (or standard error on a descriptor the caller gives), and inherits no
// other open file of the caller. It gets the caller's
// environment with the variables the caller adds.
//
// A ChildProcess owns its child: destroying it while the child still runs
// ends the child's whole group and reaps the child, so no child outlives its
// owner unnoticed and none is left a zombie.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::core {

struct ProcessOutcome {
  enum class Kind {
    Exited,    // ended by itself; exitCode holds its status
    Signaled,  // killed by a signal; signal holds it
    TimedOut,  // still running when the time limit passed; its group was ended
  };
  Kind kind = Kind::Exited;
  int exitCode = 0;
  int signal = 0;

  // Exited with status 0. Death by a signal and a time-out are failures.
  bool succeeded() const { return kind == Kind::Exited && exitCode == 0; }
};

class ChildProcess {
 public:
  // Starts `program` (a path; a relative one is taken from the caller's
  // current folder) with `arguments` as argv[1..]; argv[0] is the program
  // path. An empty workingFolder keeps the caller's. Each "NAME=value" of
  // `environment` is set in the child's environment, in place of a caller's
  // variable of that name. A descriptor of the caller's given as
  // errorOutput becomes the child's standard error (the caller keeps it and
  // reads what the child wrote); -1 leaves it on /dev/null. Throws
  // std::system_error with the failure's errno (ENOENT for a missing
  // program or working folder, EACCES for one that may not be run).
  static ChildProcess start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingFolder = {},
                            const std::vector<std::string>& environment = {}, int errorOutput = -1);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }

  // Waits until the child ends, at most `limit`. When the limit passes, the
  // child's whole process group is ended as stop(stopGrace) ends it (killed
  // at once for no grace) and the child reaped: the outcome is TimedOut.
  // Waiting again after the child has ended gives the same outcome.
  ProcessOutcome wait(std::chrono::milliseconds limit,
                      std::chrono::milliseconds stopGrace = std::chrono::milliseconds::zero());

  // Asks the child's whole process group to stop (SIGTERM), so that it may
  // close its files; kills the group (SIGKILL) when the child has not ended
  // `grace` later, and every member left when it has; reaps the child. The
  // outcome is how the child ended.
  ProcessOutcome stop(std::chrono::milliseconds grace);

  // Waits without a time limit.
  ProcessOutcome wait();

  // A child whose status cannot be had (a caller that ignores SIGCHLD lets
  // the system reap it) reads as Signaled with signal 0: a failure.

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  void endGroupAndReap() noexcept;

  pid_t pid_ = -1;
  bool reaped_ = false;
  ProcessOutcome outcome_;
};

}  // namespace velmora::core
