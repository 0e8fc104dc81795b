#pragma once

// Copying an input hydrograph from the user's HEC-DSS file into the work
// database "tessel.dss" before HEC-1 runs, under the names the deck's ZR
// card gives (the run's A and F parts, the element as B).

#include <cstdint>
#include <string>

#include "platform/core/date_time.h"

namespace velmora::serith {
class Pathname;
}

namespace velmora::exec {

// Reads the source record from sourceFile over the run window and stores
// it under the destination pathname in destinationFile, which is created
// when it does not exist yet. The window starts at the run start; a record
// at one-minute steps is read for exactly `steps` values, any other one up
// to one of its own steps past the run's last minute. A record that does
// not exist reads as missing values. Every failure disconnects what was
// connected and raises tqErrPostProcess, source "HEC Output processor",
// with the description of the error that caused it.
void CopyHydrographToWorkDss(const serith::Pathname& source, const serith::Pathname& destination,
                             core::DateTime start, std::int32_t steps, const std::string& sourceFile,
                             const std::string& destinationFile);

}  // namespace velmora::exec
