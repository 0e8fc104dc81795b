#pragma once

// The HEC-1 run of one storm: the HEC-1 program of the executor folder
// started on the deck in the output folder, waited for, and every way the
// run can fail turned into tqErrProblemRunningHec1 (source "ExecuteHec1").

#include <filesystem>
#include <string>

#include "exec/executor_context.h"

namespace velmora::exec {

// The HEC-1 program's file name in the executor folder.
inline constexpr const char* kHec1ProgramName = "HEC1L";

// folder is the output folder; the three names are the bare file names of
// the deck, the output listing and the work database in it.
void ExecuteHec1(const std::filesystem::path& folder, const std::string& inputName, const std::string& outputName,
                 const std::string& databaseName, const ExecutorContext& context);

}  // namespace velmora::exec
