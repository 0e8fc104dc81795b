/*
 * Prepares the reading of a finished run's results from its work database. outputRunContextOf
 * builds the run's context, and nameWorkDatabase points a DSSDatabase at that context's work
 * database file. WorkDatabaseConnection then keeps the database connected for one scope, and
 * readStormSeries reads one element's record into a new series. Failures in building the context
 * or naming the database are raised again as post-processing errors of the output processor.
 */
#include "exec/work_database.h"

#include "exec/executor_errors.h"
#include "exec/run_context.h"
#include "exec/run_environment.h"
#include "exec/run_storms.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {

RunContext outputRunContextOf(model::BasinProject& project, core::DateTime start, const EngineBinding& engine,
                              core::FileChanges& files) {
  // The lambda limits the try to building the context, and the catch turns any failure into a
  // post-processing error. Start and storms are therefore only set on a context that was built.
  const auto runContext = [&] {
    try {
      return runContextOf(project, files);
    } catch (...) {
      raiseExecutorError(tqErrPostProcess, currentErrorAsComponentError().description(), kOutputProcessorSource);
    }
  };
  RunContext run = runContext();
  run.start = start;
  run.storms = stormsOfRun(project, engine);
  return run;
}

void nameWorkDatabase(const RunContext& run, serith::DSSDatabase& database) {
  try {
    database.setName(run.workDatabase().string());
  } catch (...) {
    raiseExecutorError(tqErrPostProcess, currentErrorAsComponentError().description(), kOutputProcessorSource);
  }
}

serith::Pathname stormPathnameFor(const std::string& partA) {
  serith::Pathname storm;
  storm.setApart(partA);
  // B, C and F stay empty for readStormSeries and the caller to fill.
  storm.setInterval(1);
  return storm;
}

WorkDatabaseConnection::WorkDatabaseConnection(serith::DSSDatabase& database) : database_(database) {
  // Connecting only when not connected leaves a connection opened outside the scope in place.
  if (!database_.IsConnected()) database_.Connect(false);
}

WorkDatabaseConnection::~WorkDatabaseConnection() {
  // A destructor must not let an exception escape, so any failure in disconnecting is swallowed.
  try {
    if (database_.IsConnected()) database_.Disconnect();
  } catch (...) {
    // Closing a file that was only read loses nothing.
  }
}

std::unique_ptr<serith::RegularTimeSeries> readStormSeries(serith::DSSDatabase& database, const serith::Pathname& storm,
                                                           std::string_view b, std::string_view c, core::DateTime start,
                                                           std::int32_t steps) {
  auto series = std::make_unique<serith::RegularTimeSeries>();
  // Every record of the storm is named from a copy of the storm pathname.
  serith::Pathname& path = series->Pathname();
  // Only the name is copied, then B and C are overwritten, so A, the interval and F come from the
  // storm pathname and the storm's own pathname is left unchanged.
  path.setName(storm.Name());
  path.setBpart(b);
  path.setCpart(c);
  series->setStarting(start);
  series->setValueCount(steps);
  series->Retrieve(database);
  return series;
}

}  // namespace velmora::exec
