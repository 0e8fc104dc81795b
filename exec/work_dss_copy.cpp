/*
 * Copies one hydrograph record from a source DSS file into the work database over a run's window.
 * setCopyWindow sizes the series by the interval its pathname gives, so the pathname must be named
 * before the window is set. CopyHydrographToWorkDss uses one DSSDatabase in turn: it reads from
 * the source without creating it, then renames the series, connects to the destination creating it
 * when missing, and stores. Any failure disconnects and is raised again as a post-processing
 * error.
 */
#include "exec/work_dss_copy.h"

#include "exec/executor_errors.h"
#include "platform/core/file_changes.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {

void setCopyWindow(serith::RegularTimeSeries& series, core::DateTime start, std::int32_t steps) {
  const std::int32_t interval = series.Interval();
  // A one-minute record lines up with the run's steps, so its window is the run's window.
  if (interval == 1) {
    series.setStarting(start);
    series.setValueCount(steps);
    return;
  }

  // The run's window in one-minute steps.
  serith::RegularTimeSeries window;
  window.setStarting(start);
  window.setInterval(1);
  window.setValueCount(steps);

  const core::CivilDateTime clock = start.civil();
  const std::int32_t minuteOfDay = clock.hour * 60 + clock.minute;
  // The start moves back to the record's last value at or before the run start. With a 15-minute
  // interval and a start of 08:07, minuteOfDay is 487 and 487 % 15 = 7, so the window starts at
  // 08:00. An interval of 0 or less leaves the start unchanged.
  const std::int32_t sinceValue = interval > 0 ? minuteOfDay % interval : 0;
  series.setStarting(core::addToDate(core::DateUnit::Minute, -sinceValue, start));
  // The end is one interval past the one-minute window's ending, so the last value after the run's
  // final minute is included.
  series.setEnding(core::addToDate(core::DateUnit::Minute, interval, window.Ending()));
}

void CopyHydrographToWorkDss(const serith::Pathname& source, const serith::Pathname& destination, core::DateTime start,
                             std::int32_t steps, const std::string& sourceFile, const std::string& destinationFile,
                             core::FileChanges& files) {
  serith::DSSDatabase database;
  try {
    serith::RegularTimeSeries copy;
    copy.Pathname().setName(source.Name());
    // The name is set first because the window depends on the interval read from it.
    setCopyWindow(copy, start, steps);

    database.setName(sourceFile);
    database.Connect(false);
    copy.Retrieve(database);
    // Disconnecting here lets the same object connect to the destination.
    database.Disconnect();

    copy.Pathname().setName(destination.Name());
    database.setName(destinationFile);
    database.Connect(true);
    // The HEC-DSS library writes the file itself, and has it open (created
    // when missing) once connected; a failed connection leaves no file of
    // its own.
    files.noteWritten(destinationFile);
    copy.Store(database);
    database.Disconnect();
  } catch (...) {
    // The cause is captured before disconnecting, so the raised description is that of the first
    // failure.
    const core::ComponentError cause = currentErrorAsComponentError();
    // Disconnects only when the failure happened while a file was open.
    if (database.IsConnected()) database.Disconnect();
    raiseExecutorError(tqErrPostProcess, cause.description(), kOutputProcessorSource);
  }
}

}  // namespace velmora::exec
