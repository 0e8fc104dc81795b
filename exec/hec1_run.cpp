#include "exec/hec1_run.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "platform/base/parent_watch.h"
#include "platform/core/child_process.h"

namespace velmora::exec {
namespace {

constexpr const char* kLineBreak = "\r\n";
// How long a program asked to stop at the time limit may take before it is
// killed.
constexpr std::chrono::milliseconds kStopGrace{2000};

[[noreturn]] void raiseHec1Error(const std::string& description) {
  raiseExecutorError(tqErrProblemRunningHec1, description, kExecuteHec1Source);
}

std::string upperHex(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", value);
  return buffer;
}

}  // namespace

std::string hec1ExitCodeText(std::uint32_t exitCode, const std::filesystem::path& listing) {
  return "HEC-1 program ran correctly, but errors occurred. Program exit code was " +
         std::to_string(exitCode & 0x3FFFFFFFu) + ", or 0x" + upperHex(exitCode) + "." + kLineBreak +
         "For more information, please examine the output file at " + listing.string();
}

void ExecuteHec1(const std::filesystem::path& folder, const std::string& inputName, const std::string& outputName,
                 const std::string& databaseName, const ExecutorContext& context) {
  const std::filesystem::path program = context.executorFolder / kHec1ProgramName;
  const std::vector<std::string> arguments = {"I=" + inputName, "O=" + outputName, "DSS=" + databaseName};

  // The program ends when this process does (platform/base/parent_watch.h).
  const std::vector<std::string> environment = {std::string(base::kParentPidVariable) + "=" +
                                                std::to_string(::getpid())};
  std::optional<core::ChildProcess> child;
  try {
    child.emplace(core::ChildProcess::start(program, arguments, folder, environment));
  } catch (const std::system_error& error) {
    raiseHec1Error(std::string("The HEC-1 program could not be started:") + kLineBreak +
                   GetSystemErrorText(error.code().value()));
  }

  // Past the limit it is asked to stop first, so that it may close its
  // files; killed with its whole group when it does not, and reaped either
  // way.
  errno = 0;
  const core::ProcessOutcome outcome =
      child->wait(std::chrono::duration_cast<std::chrono::milliseconds>(context.hec1TimeLimit), kStopGrace);
  switch (outcome.kind) {
    case core::ProcessOutcome::Kind::Exited:
      if (outcome.exitCode == 0) return;
      raiseHec1Error(hec1ExitCodeText(static_cast<std::uint32_t>(outcome.exitCode), folder / outputName));
    case core::ProcessOutcome::Kind::Signaled:
      // A child whose status could not be had.
      if (outcome.signal == 0) raiseHec1Error("Wait error while monitoring HEC-1:" + std::to_string(errno));
      // Death by a signal is a failed run, reported as a shell reports it.
      raiseHec1Error(hec1ExitCodeText(static_cast<std::uint32_t>(128 + outcome.signal), folder / outputName));
    case core::ProcessOutcome::Kind::TimedOut: break;
  }
  raiseHec1Error("HEC-1 program took too long to run; limit is " + std::to_string(context.hec1TimeLimit.count()) +
                 " secs");
}

}  // namespace velmora::exec
