#pragma once

// Removing the files of the previous run from the output folder before a
// new run writes any.

#include <filesystem>

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

// Removes "vm.hecout", "VelmoraPeaks.xml" and "tessel.dss" from the output
// folder, in that order. A read-only file is not removed: the first file
// that cannot be removed stops the run with tqErrPostProcess, "Had trouble
// removing <path>.  If the file is open , close the file and run analysis
// again.  " + CR LF + the reason.
void DeleteOldWorkFiles(const model::BasinProject& project);
void deleteOldWorkFilesIn(const std::filesystem::path& outputFolder);

// Removes the previous "vm.hecout" and "vm.dat" of a county-method run,
// read-only ones too, ignoring every failure.
void deletePreviousDeckAndOutput(const std::filesystem::path& outputFolder);

}  // namespace velmora::exec
