#include "exec/hec1_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/hec1_listing.h"
#include "exec/memory_file.h"
#include "exec/run_environment.h"
#include "platform/base/parent_watch.h"
#include "platform/core/child_process.h"
#include "platform/core/file_changes.h"
#include "platform/hecdss/include/heclib60.h"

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

// The error lines a failed run's text shows at most.
constexpr std::size_t kShownErrorLines = 20;
// What is read of the program's error output at most.
constexpr std::size_t kErrorOutputLimit = 64 * 1024;

// The lines of the program's error output, each without its "HEC1L: ".
std::vector<std::string> errorOutputLines(const std::string& text) {
  static constexpr std::string_view kProgramPrefix = "HEC1L: ";
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(kProgramPrefix, 0) == 0) line.erase(0, kProgramPrefix.size());
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::string hec1ExitCodeText(std::uint32_t exitCode, const std::filesystem::path& listing) {
  return "HEC-1 program ran correctly, but errors occurred. Program exit code was " +
         std::to_string(exitCode & 0x3FFFFFFFu) + ", or 0x" + upperHex(exitCode) + "." + kLineBreak +
         "For more information, please examine the output file at " + listing.string();
}

std::string hec1FailureText(std::uint32_t exitCode, const std::filesystem::path& listing,
                            const std::string& errorOutput) {
  std::vector<std::string> errors = hec1ListingErrors(listing);
  for (const std::string& line : errorOutputLines(errorOutput)) {
    if (std::find(errors.begin(), errors.end(), line) == errors.end()) errors.push_back(line);
  }
  std::string text = hec1ExitCodeText(exitCode, listing);
  if (errors.empty()) return text;
  text += kLineBreak + std::string("HEC-1 reported:");
  for (std::size_t k = 0; k < std::min(errors.size(), kShownErrorLines); ++k) text += kLineBreak + errors[k];
  if (errors.size() > kShownErrorLines) {
    text += kLineBreak + std::string("and ") + std::to_string(errors.size() - kShownErrorLines) + " more";
  }
  return text;
}

void ExecuteHec1(const std::filesystem::path& folder, const std::string& inputName, const std::string& outputName,
                 const std::string& databaseName, const ExecutorContext& context, core::FileChanges& files) {
  const std::filesystem::path program = context.executorFolder / kHec1ProgramName;
  const std::vector<std::string> arguments = {"I=" + inputName, "O=" + outputName, "DSS=" + databaseName};

  // The program ends when this process does (platform/base/parent_watch.h).
  const std::vector<std::string> environment = {std::string(base::kParentPidVariable) + "=" +
                                                std::to_string(::getpid())};
  // What the program writes to its standard error, kept in memory: it says
  // why a run failed when the listing could not take it (a full disk).
  std::optional<MemoryFile> errorOutput;
  std::optional<core::ChildProcess> child;
  try {
    errorOutput.emplace("HEC1L errors");
    child.emplace(core::ChildProcess::start(program, arguments, folder, environment, errorOutput->descriptor()));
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
  const int waitError = errno;
  // A program killed with the work database open leaves its rollback
  // journal beside it.
  const std::string journalName = databaseName + HECLIB60_JOURNAL_SUFFIX;
  for (const std::string& name : {outputName, databaseName, journalName}) {
    std::error_code ignored;
    if (std::filesystem::exists(folder / name, ignored)) files.noteWritten(folder / name);
  }
  const auto failureText = [&](int code) {
    return hec1FailureText(static_cast<std::uint32_t>(code), folder / outputName,
                           errorOutput->content(kErrorOutputLimit));
  };
  switch (outcome.kind) {
    case core::ProcessOutcome::Kind::Exited:
      if (outcome.exitCode == 0) return;
      raiseHec1Error(failureText(outcome.exitCode));
    case core::ProcessOutcome::Kind::Signaled:
      // A child whose status could not be had.
      if (outcome.signal == 0) raiseHec1Error("Wait error while monitoring HEC-1:" + std::to_string(waitError));
      // Death by a signal is a failed run, reported as a shell reports it.
      raiseHec1Error(failureText(128 + outcome.signal));
    case core::ProcessOutcome::Kind::TimedOut: break;
  }
  raiseHec1Error("HEC-1 program took too long to run; limit is " + std::to_string(context.hec1TimeLimit.count()) +
                 " secs");
}

}  // namespace velmora::exec
