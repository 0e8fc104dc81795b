#pragma once

// The HEC-1 run of one storm: the HEC-1 program of the executor folder
// started on the deck in the output folder, waited for, and every way the
// run can fail turned into tqErrProblemRunningHec1 (source "ExecuteHec1"),
// a failed run's text with the errors the program reported.
//
// The program is started without a shell from an argument array (its path,
// "I=<deck>", "O=<listing>", "DSS=<work database>"), in a process group of
// its own, with the output folder as its working folder, so the three bare
// names lie there. A run past the context's time limit is ended (the whole
// group is asked to stop, then killed a little later) and reaped; so is
// every child on every path: none outlives the call. Nor does it outlive
// this process: the program is told who started it (VELMORA_PARENT_PID,
// platform/base/parent_watch.h) and is killed when that process
// ends, even by a kill that lets this process do nothing more.

#include <cstdint>
#include <filesystem>
#include <string>

#include "exec/executor_context.h"

namespace velmora::core {
class FileChanges;
}

namespace velmora::exec {

// The HEC-1 program's file name in the executor folder.
inline constexpr const char* kHec1ProgramName = "HEC1L";

// folder is the output folder; the three names are the bare file names of
// the deck, the output listing and the work database in it. The program
// writes the listing and the work database itself: once it has ended, on
// every path, those of them that are there are noted in `files` as
// written, so the caller removes an earlier run's first; so is the work
// database's rollback journal, which a program killed with the database
// open leaves beside it (platform/hecdss/include/heclib60.h).
void ExecuteHec1(const std::filesystem::path& folder, const std::string& inputName, const std::string& outputName,
                 const std::string& databaseName, const ExecutorContext& context, core::FileChanges& files);

// The text of a run that ended with a non-zero code: the code without its
// top two bits in decimal, the whole code in hexadecimal, and where the
// listing is.
std::string hec1ExitCodeText(std::uint32_t exitCode, const std::filesystem::path& listing);

// hec1ExitCodeText followed by what the program reported of its errors:
// "HEC-1 reported:" and, a line each, the error lines of the listing
// (hec1_listing.h), then the lines of its error output that the listing
// does not hold (its "HEC1L: " taken off), which tell what a listing that
// could not be written lacks; at most 20 lines, then how many more there
// are. Without any such line, hec1ExitCodeText alone.
std::string hec1FailureText(std::uint32_t exitCode, const std::filesystem::path& listing,
                            const std::string& errorOutput);

}  // namespace velmora::exec
