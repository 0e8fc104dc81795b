#pragma once

// Test helper, header-only: a program of the application run as its own
// process, with its standard output and standard error captured in files
// and its standard input from /dev/null, so that a test can read its exit
// status and what it printed on each stream.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/testing/process_state.h"
#include "platform/base/testing/test_files.h"

extern char** environ;

namespace velmora::base::testing {

// How a program is started beyond its arguments: variables added to (or
// replacing those of) the current environment, as "NAME=value", and the
// folder it runs in (the current folder when empty).
struct ProgramStart {
  std::vector<std::string> environment;
  std::filesystem::path workingFolder;
};

class ProgramRun {
 public:
  // Starts `program` with `arguments`; its streams go to files named after
  // `name` in `folder`.
  ProgramRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& folder, const std::string& name = "program", const ProgramStart& start = {})
      : out_(std::filesystem::absolute(folder / (name + ".out"))),
        err_(std::filesystem::absolute(folder / (name + ".err"))) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!start.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, start.workingFolder.c_str());
    // Named from the folder it runs in, a relative name would miss it.
    const std::string programPath =
        start.workingFolder.empty() ? program.string() : std::filesystem::absolute(program).string();
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = start.environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string variable = *entry;
      const std::string name = variable.substr(0, variable.find('=') + 1);
      bool replaced = false;
      for (const std::string& added : start.environment) replaced = replaced || added.rfind(name, 0) == 0;
      if (!replaced) variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (::posix_spawn(&pid_, programPath.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ProgramRun() { stop(); }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // The exit status once the program has ended within `limit`; -1 when it
  // could not start, was ended by a signal, or was still running (it is
  // then ended here).
  int wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
    if (pid_ <= 0) return status_;
    int status = 0;
    if (waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    } else {
      stop();
    }
    return status_;
  }

  // Ends a program that is still running.
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::string out() const { return readFile(out_); }
  std::string err() const { return readFile(err_); }

 private:
  std::filesystem::path out_;
  std::filesystem::path err_;
  pid_t pid_ = -1;
  int status_ = -1;
};

}  // namespace velmora::base::testing
