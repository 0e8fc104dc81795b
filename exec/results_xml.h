#pragma once

// The county-method results file "VelmoraPeaks.xml" (root VelResults):
// after HEC-1 has run every storm, each element's flow, stage and storage
// per storm are read back from the work database "tessel.dss" and reduced
// to peak flow, time of peak, upstream area, peak stage, peak storage and
// diverted volume. The viewer shows the file through "VelPeakResults.xsl",
// which reads the element names, order and nesting written here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exec/executor_context.h"
#include "exec/run_context.h"
#include "model/element.h"
#include "model/storm_settings.h"
#include "platform/core/date_time.h"

namespace velmora::model {
class BasinProject;
}

namespace velmora::exec {

// Writes "VelmoraPeaks.xml" in the output folder from the work database,
// with the run's context (output folder, part A, start, storms);
// timeStepsPerStorm holds storm k's steps at index k - 1. The file is
// written whole or not at all (an existing one is replaced). A failure in
// naming the work database is tqErrPostProcess with source "HEC Output
// processor"; any later failure (a record that cannot be read, the
// computation order) passes up unchanged. Returns the elements for which
// the work database holds no flow record of some storm, as
// "<ID> (<F part>)" in the order met: their peaks are empty.
std::vector<std::string> WriteResultsXml(model::BasinProject& project,
                                         const std::vector<std::int32_t>& timeStepsPerStorm, const RunContext& run,
                                         const ExecutorContext& context);

// "<StormInfo>" + years + "-year, " + duration + " rainfall</StormInfo>":
// durations of 24 hours or more in days ("1-day", "1.5-day"), 5 and 10 as
// days, any other in hours.
std::string StormInfoText(const model::DesignStormSpec& storm);

// What one element contributes to a storm's summary. Peaks below 0 and a
// diverted volume below 0 are written empty; a flow position of -1 gives
// an empty time of peak.
struct ElementSummary {
  std::string id;
  model::ElemTypes type = model::etUndefined;
  // False when the work database holds no flow record for the element.
  bool flowRecordFound = true;
  float flowPeak = -1.0f;
  std::int32_t flowPeakMinutes = -1;  // minutes after the run start, -1 none
  float basinArea = 0.0f;             // upstream area, square miles
  float stagePeak = -1.0f;
  float storagePeak = -1.0f;
  // Detentions only: last minus first storage; empty when either is missing.
  std::optional<float> storageChange;
  float divertedVolume = -1.0f;  // acre-feet
};

// The ElemID block of one element, lines ended by CR LF.
std::string elementBlockText(const ElementSummary& summary);

// Texts of the values: a peak "#.0" below 10, "#." from 10 on, empty when
// negative; a time of peak hours + ":" + two-digit minutes (hours may pass
// 24), empty for -1.
std::string peakText(float peak);
std::string timeOfPeakText(std::int32_t minutesAfterStart);

}  // namespace velmora::exec
