#include "exec/input_windows.h"

#include <memory>
#include <string>

#include "exec/executor_errors.h"
#include "exec/hydrograph_statistics.h"
#include "exec/input_period.h"
#include "exec/run_context.h"
#include "exec/run_storms.h"
#include "exec/work_dss_copy.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/retrieval.h"
#include "platform/base/ascii_text.h"
#include "platform/core/date_time.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

struct RecordWindow {
  bool holdsAValue = false;
  // Where the record's values lie, when the window holds none of them.
  InputValues around;
};

RecordWindow readWindow(const std::string& elementId, const serith::Pathname& record, const std::string& file,
                        core::DateTime start, std::int32_t steps) {
  RecordWindow read;
  serith::DSSDatabase database;
  try {
    serith::RegularTimeSeries window;
    window.Pathname().setName(record.Name());
    setCopyWindow(window, start, steps);
    database.setName(file);
    database.Connect(false);
    window.Retrieve(database);
    for (std::int32_t k = 0; k < window.ValueCount() && !read.holdsAValue; ++k) {
      read.holdsAValue = isPresentValue(window.Value(k));
    }
    if (!read.holdsAValue) read.around = FindInputValues(database, window);
    database.Disconnect();
  } catch (const core::ComponentError& error) {
    if (database.IsConnected()) database.Disconnect();
    raiseExecutorError(tqErrIncompleteSpec, "Hydrograph input file cannot be read for " + elementId + ": " + file +
                                                ": " + error.description());
  }
  return read;
}

}  // namespace

void CheckInputHydrographWindows(model::BasinProject& project, const RunContext& run,
                                 const std::vector<std::int32_t>& timeStepsPerStorm) {
  const std::shared_ptr<model::Elements> elements = project.Elements();
  const auto inputs = elements->GetInputHydrographNames();
  if (inputs.empty()) return;
  for (std::size_t k = 0; k < run.storms.size(); ++k) {
    const std::int32_t steps = stepsOfStorm(timeStepsPerStorm, k);
    for (const auto& [elementId, fileName] : inputs) {
      const serith::Pathname record = elements->item(std::string_view(elementId))->Retrieval()->DSSPathname();
      const std::string file = run.projectFilePath(fileName);
      const RecordWindow read = readWindow(elementId, record, file, run.start, steps);
      if (read.holdsAValue) continue;
      // Name() is blank-padded to 80 characters.
      const std::string lead = "Hydrograph input record holds no value in the run's window for " + elementId + ": " +
                               std::string(base::trimmedEnd(record.Name())) + " in " + file;
      const InputValues& around = read.around;
      if (!around.found) {
        // Only a span of all the dates on the window's grid shows that the
        // record holds none.
        raiseExecutorError(tqErrIncompleteSpec, lead + " holds no values" +
                                                    (around.whole ? std::string()
                                                                  : " from " + core::formatDateTime(around.spanStart) +
                                                                        " to " + core::formatDateTime(around.spanEnd)));
      }
      const core::DateTime end = core::addToDate(core::DateUnit::Minute, steps - 1, run.start);
      raiseExecutorError(tqErrIncompleteSpec, lead + " holds values from " + core::formatDateTime(around.first) +
                                                  " to " + core::formatDateTime(around.last) +
                                                  ", and the window of the " + run.storms[k].fPart +
                                                  " run, from the StartDate " + core::formatDateTime(run.start) +
                                                  " to " + core::formatDateTime(end) + ", holds none of them");
    }
  }
}

}  // namespace velmora::exec
