#include "platform/core/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/internal/unique_fd.h"

extern char** environ;

namespace velmora::core {

namespace {

using internal::UniqueFd;

class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t* actions() { return &actions_; }
  posix_spawnattr_t* attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

void check(int status, const char* what) {
  if (status != 0) throw std::system_error(status, std::generic_category(), what);
}

ProcessOutcome outcomeOf(int status) {
  ProcessOutcome outcome;
  if (WIFSIGNALED(status)) {
    outcome.kind = ProcessOutcome::Kind::Signaled;
    outcome.signal = WTERMSIG(status);
  } else {
    outcome.kind = ProcessOutcome::Kind::Exited;
    outcome.exitCode = WEXITSTATUS(status);
  }
  return outcome;
}

int waitBlocking(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// True when the child has ended within the limit (it is not reaped here).
bool endsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  UniqueFd pidFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  if (pidFd.valid()) {
    for (;;) {
      // Rounded up: a timeout cut to whole milliseconds would end the wait before the deadline.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd entry{pidFd.get(), POLLIN, 0};
      const int ready = ::poll(&entry, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
      if (ready > 0) return true;
      if (ready == 0) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        continue;
      }
      if (errno != EINTR) break;  // fall back to polling below
    }
  }
  // Without process descriptors: look every few milliseconds.
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The name of a "NAME=value" entry.
std::string_view variableName(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The caller's environment with `added` in place of its variables of the
// same names.
std::vector<std::string> environmentWith(const std::vector<std::string>& added) {
  std::vector<std::string> result;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view name = variableName(*entry);
    bool replaced = false;
    for (const std::string& variable : added) replaced = replaced || variableName(variable) == name;
    if (!replaced) result.emplace_back(*entry);
  }
  result.insert(result.end(), added.begin(), added.end());
  return result;
}

}  // namespace

ChildProcess ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& workingFolder,
                                 const std::vector<std::string>& environment, int errorOutput) {
  // Resolved before the working folder changes in the child.
  const std::string programPath = std::filesystem::absolute(program).string();

  SpawnSetup setup;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fd == STDERR_FILENO && errorOutput >= 0) {
      // The duplicate loses the close-on-exec flag of the caller's descriptor.
      check(posix_spawn_file_actions_adddup2(setup.actions(), errorOutput, fd),
            "Cannot prepare the child's standard streams");
      continue;
    }
    check(
        posix_spawn_file_actions_addopen(setup.actions(), fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0),
        "Cannot prepare the child's standard streams");
  }
  check(posix_spawn_file_actions_addclosefrom_np(setup.actions(), STDERR_FILENO + 1),
        "Cannot prepare the child's files");
  if (!workingFolder.empty()) {
    check(posix_spawn_file_actions_addchdir_np(setup.actions(), workingFolder.c_str()),
          "Cannot prepare the child's working folder");
  }

  // Own process group; default signal handling and no blocked signals, even
  // when the caller ignores or blocks some (SIGPIPE, say).
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  check(posix_spawnattr_setflags(setup.attributes(),
                                 POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF),
        "Cannot prepare the child process");
  check(posix_spawnattr_setpgroup(setup.attributes(), 0), "Cannot prepare the child process");
  check(posix_spawnattr_setsigmask(setup.attributes(), &none), "Cannot prepare the child process");
  check(posix_spawnattr_setsigdefault(setup.attributes(), &all), "Cannot prepare the child process");

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(programPath.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const std::vector<std::string> childEnvironment = environmentWith(environment);
  std::vector<char*> envp;
  envp.reserve(childEnvironment.size() + 1);
  for (const std::string& variable : childEnvironment) envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int status =
      ::posix_spawn(&pid, programPath.c_str(), setup.actions(), setup.attributes(), argv.data(), envp.data());
  if (status != 0) {
    throw std::system_error(status, std::generic_category(), "Cannot start " + programPath);
  }
  return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), reaped_(other.reaped_), outcome_(other.outcome_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    endGroupAndReap();
    pid_ = std::exchange(other.pid_, -1);
    reaped_ = other.reaped_;
    outcome_ = other.outcome_;
  }
  return *this;
}

ChildProcess::~ChildProcess() { endGroupAndReap(); }

void ChildProcess::endGroupAndReap() noexcept {
  if (pid_ <= 0 || reaped_) return;
  // The group id is the child's pid, which stays reserved until the child
  // is reaped, so the signal cannot reach an unrelated group.
  ::kill(-pid_, SIGKILL);
  waitBlocking(pid_);
  reaped_ = true;
}

ProcessOutcome ChildProcess::wait(std::chrono::milliseconds limit, std::chrono::milliseconds stopGrace) {
  if (reaped_ || pid_ <= 0) return outcome_;
  if (!endsWithin(pid_, limit)) {
    stop(stopGrace);
    outcome_ = ProcessOutcome{ProcessOutcome::Kind::TimedOut, 0, SIGKILL};
    return outcome_;
  }
  return wait();
}

ProcessOutcome ChildProcess::stop(std::chrono::milliseconds grace) {
  if (reaped_ || pid_ <= 0) return outcome_;
  // The group id is the child's pid, reserved until the child is reaped.
  if (grace > std::chrono::milliseconds::zero()) {
    ::kill(-pid_, SIGTERM);
    endsWithin(pid_, grace);
  }
  ::kill(-pid_, SIGKILL);
  return wait();
}

ProcessOutcome ChildProcess::wait() {
  if (reaped_ || pid_ <= 0) return outcome_;
  const int status = waitBlocking(pid_);
  reaped_ = true;
  outcome_ = status < 0 ? ProcessOutcome{ProcessOutcome::Kind::Signaled, 0, 0} : outcomeOf(status);
  return outcome_;
}

}  // namespace velmora::core
