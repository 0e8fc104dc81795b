#pragma once

// Reading a run's hydrographs from the work database "tessel.dss": the
// storm pathname that names a storm's records, a scope that keeps the
// database connected for one summary or export, and the series of one
// element's record over the run window.
//
// Result records are named /A/B/C//1MIN/F/: A the project's DSS part A, B
// the element ID, C "FLOW", "STAGE" or "STORAGE", F the storm's F part.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"
#include "serith/pathname.h"

namespace velmora::core {
class FileChanges;
}
namespace velmora::model {
class BasinProject;
}  // namespace velmora::model

namespace velmora::serith {
class DSSDatabase;
class RegularTimeSeries;
}  // namespace velmora::serith

namespace velmora::exec {

struct RunContext;
class EngineBinding;

// The run context of a finished county-method run for reading its results
// and writing its exports: the project's folder, part A and storms with the
// start, and the record of the run's files. A failure in finding the output
// folder is a post-processing error of the output processor.
RunContext outputRunContextOf(model::BasinProject& project, core::DateTime start, const EngineBinding& engine,
                              core::FileChanges& files);

// Names the database (not connected) for the run's work database; a
// failure is a post-processing error of the output processor.
void nameWorkDatabase(const RunContext& run, serith::DSSDatabase& database);

// A pathname with the A part and a one-minute interval; B, C and F empty.
serith::Pathname stormPathnameFor(const std::string& partA);

// Connects the database, without creating the file, unless it is connected,
// and disconnects it when the scope ends if it is connected. The database
// must outlive the scope.
class WorkDatabaseConnection {
 public:
  explicit WorkDatabaseConnection(serith::DSSDatabase& database);
  ~WorkDatabaseConnection();
  WorkDatabaseConnection(const WorkDatabaseConnection&) = delete;
  WorkDatabaseConnection& operator=(const WorkDatabaseConnection&) = delete;

 private:
  serith::DSSDatabase& database_;
};

// The record of the storm pathname with B and C set, read from the
// connected database into a new series of `steps` values from `start`. A
// record that does not exist reads as all missing values (-901).
std::unique_ptr<serith::RegularTimeSeries> readStormSeries(serith::DSSDatabase& database, const serith::Pathname& storm,
                                                           std::string_view b, std::string_view c, core::DateTime start,
                                                           std::int32_t steps);

}  // namespace velmora::exec
