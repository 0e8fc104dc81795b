#pragma once

// Copying an input hydrograph from the user's HEC-DSS file into the work
// database "tessel.dss" before HEC-1 runs, over the run window of a storm.

#include <cstdint>
#include <string>

#include "platform/core/date_time.h"

namespace velmora::core {
class FileChanges;
}
namespace velmora::serith {
class Pathname;
class RegularTimeSeries;
}  // namespace velmora::serith

namespace velmora::exec {

// Sets the start and the count of `series`, whose pathname gives its
// interval, to the window that a run of `steps` one-minute steps from
// `start` copies: a 1-minute record exactly the run's steps; a record at
// another interval from its value at or before the run start (its values
// fall on the multiples of its interval from midnight, as HEC-1 reads them)
// to one of its own intervals past the run's last minute, so HEC-1 can
// interpolate over the whole run.
void setCopyWindow(serith::RegularTimeSeries& series, core::DateTime start, std::int32_t steps);

// Reads the record named `source` from sourceFile over the copy window and
// stores it under `destination` in destinationFile, which is created when it
// does not exist yet. Every failure disconnects the databases and is raised
// as tqErrPostProcess (7173), source "HEC Output processor", with the
// description of the failure that caused it. destinationFile is noted in
// `files` once the copy has it open for writing, whether the copy then
// succeeds or fails.
void CopyHydrographToWorkDss(const serith::Pathname& source, const serith::Pathname& destination, core::DateTime start,
                             std::int32_t steps, const std::string& sourceFile, const std::string& destinationFile,
                             core::FileChanges& files);

}  // namespace velmora::exec
