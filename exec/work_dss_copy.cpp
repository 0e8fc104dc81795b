#include "exec/work_dss_copy.h"

#include "exec/executor_errors.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {

void CopyHydrographToWorkDss(const serith::Pathname& source, const serith::Pathname& destination,
                             core::DateTime start, std::int32_t steps, const std::string& sourceFile,
                             const std::string& destinationFile) {
  serith::DSSDatabase database;
  try {
    serith::RegularTimeSeries copy;
    copy.Pathname().setName(source.Name());

    // The run's window at one-minute steps.
    serith::RegularTimeSeries window;
    window.setStarting(start);
    window.setInterval(1);
    window.setValueCount(steps);

    copy.setStarting(window.Starting());
    if (copy.Pathname().Interval() == 1) {
      copy.setValueCount(steps);
    } else {
      // One step of the record past the run's last minute, so that HEC-1
      // can interpolate up to it.
      const std::int32_t step = copy.Interval();
      copy.setEnding(core::addToDate(core::DateUnit::Minute, step, window.Ending()));
    }

    database.setName(sourceFile);
    database.Connect(false);
    copy.Retrieve(database);
    database.Disconnect();

    copy.Pathname().setName(destination.Name());
    database.setName(destinationFile);
    database.Connect(true);
    copy.Store(database);
    database.Disconnect();
  } catch (...) {
    const core::ComponentError error = currentErrorAsComponentError();
    try {
      database.Disconnect();
    } catch (...) {
    }
    raiseExecutorError(tqErrPostProcess, error.description(), kOutputProcessorSource);
  }
}

}  // namespace velmora::exec
