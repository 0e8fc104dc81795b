#include "exec/results_xml.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exec/executor_errors.h"
#include "exec/hydrograph_statistics.h"
#include "exec/run_environment.h"
#include "exec/run_storms.h"
#include "exec/work_database.h"
#include "model/basin_project.h"
#include "model/elements.h"
#include "platform/core/file_replacement.h"
#include "platform/core/number_pattern.h"
#include "platform/core/number_text.h"
#include "platform/xml/xml_escape.h"
#include "serith/dss_database.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLineBreak = "\r\n";

// What one storm summary reads from: set once per results write.
struct SummaryState {
  serith::DSSDatabase& database;
  const serith::Pathname& storm;
  const model::Elements& elements;
  core::DateTime start;
  const EngineBinding& engine;
};

std::string line(const std::string& text) { return text + kLineBreak; }

// Minutes from the run start to a position of a series.
std::int32_t minutesAfterStart(serith::RegularTimeSeries& series, std::int32_t position) {
  return position * series.Interval();
}

float peakOf(const serith::RegularTimeSeries& series) {
  float peak = 0.0f;
  std::int32_t position = -1;
  FindPeak(series, peak, position);
  return peak;
}

// A volume is only a number when every value behind it is present.
bool isVolume(float volume) { return isPresentValue(volume); }

// The first of the element's upstream IDs: its one direct inflow, which is
// all that validation lets a detention or diversion have. Only a network
// that skipped validation (several inflows) needs the ordered upstream walk.
std::optional<std::string> firstUpstreamId(const model::Element& element, const model::InflowMap& inflows) {
  const auto found = inflows.find(element.Elem_ID());
  if (found == inflows.end() || found->second.empty()) return std::nullopt;
  if (found->second.size() == 1) return found->second.front()->Elem_ID();
  return element.UpstreamIDs().front();
}

ElementSummary summarize(const model::Element& element, const SummaryState& state, std::int32_t steps, float basinArea,
                         const model::InflowMap& inflows) {
  ElementSummary summary;
  summary.id = element.Elem_ID();
  summary.type = element.ElementType();
  summary.basinArea = basinArea;
  const auto read = [&](const std::string& b, const char* c) {
    return readStormSeries(state.database, state.storm, b, c, state.start, steps);
  };

  std::unique_ptr<serith::RegularTimeSeries> storage;
  if (summary.type == model::etChannelRouting || summary.type == model::etDetention) {
    summary.stagePeak = peakOf(*read(summary.id, "STAGE"));
    storage = read(summary.id, "STORAGE");
    summary.storagePeak = peakOf(*storage);
  }

  const std::unique_ptr<serith::RegularTimeSeries> flow = read(summary.id, "FLOW");
  summary.flowRecordFound = flow->RecordExists(state.database);
  std::int32_t position = -1;
  FindPeak(*flow, summary.flowPeak, position);
  if (position >= 0) summary.flowPeakMinutes = minutesAfterStart(*flow, position);

  if (summary.type == model::etDetention || summary.type == model::etDiversion) {
    const std::optional<std::string> upstream = firstUpstreamId(element, inflows);
    // Validation gives these elements exactly one inflow; without one there
    // is no inflow volume.
    const float inflowVolume = upstream ? VolumeAcreFeet(*read(*upstream, "FLOW")) : kMissingValue;
    const float outflowVolume = VolumeAcreFeet(*flow);
    bool known = isVolume(inflowVolume) && isVolume(outflowVolume);
    float volume = inflowVolume - outflowVolume;

    if (summary.type == model::etDetention) {
      // What the pond kept is not diverted: the pumped volume is what left
      // it other than by its outlet.
      const std::int32_t count = storage->ValueCount();
      const float first = count > 0 ? storage->Value(0) : kMissingValue;
      const float last = count > 0 ? storage->Value(count - 1) : kMissingValue;
      if (isPresentValue(first) && isPresentValue(last)) summary.storageChange = last - first;
      known = known && summary.storageChange.has_value();
      if (known) volume -= *summary.storageChange;
    }
    summary.divertedVolume = known ? volume : -1.0f;
  }
  return summary;
}

std::string WriteStormSummary(std::int32_t steps, const SummaryState& state, std::vector<std::string>& missing) {
  std::string text;
  const WorkDatabaseConnection connection(state.database);
  text += line("  <!-- " +
               xml::commentText("Summarizing from " + state.storm.Name() + ": " + core::formatDateTime(state.start) +
                                " " + std::to_string(steps) + " steps") +
               " -->");

  const std::vector<std::shared_ptr<model::Element>> ordered = GetElementsInModelOrder(state.elements, state.engine);
  const core::KeyedCollection<float> areas = GetUpstreamAreas(state.elements, false, state.engine);
  const model::InflowMap inflows = state.elements.Inflows();
  for (const std::shared_ptr<model::Element>& element : ordered) {
    const ElementSummary summary = summarize(*element, state, steps, areas.item(element->Elem_ID()), inflows);
    if (!summary.flowRecordFound) missing.push_back(summary.id + " (" + state.storm.Fpart() + ")");
    text += elementBlockText(summary);
  }
  return text;
}

std::string durationText(std::int16_t duration) {
  if (duration >= 24) return core::numberText(static_cast<double>(duration) / 24.0) + "-day";
  if (duration == 5 || duration == 10) return std::to_string(duration) + "-day";
  return std::to_string(duration) + "-hour";
}

std::string nonNegativeText(float value, const char* pattern) {
  return value < 0.0f ? std::string() : core::formatWithPattern(value, pattern);
}

}  // namespace

std::string peakText(float peak) {
  if (peak < 0.0f) return {};
  return core::formatWithPattern(peak, peak < 10.0f ? "#.0" : "#.");
}

std::string timeOfPeakText(std::int32_t minutesAfterStart) {
  if (minutesAfterStart < 0) return {};
  return std::to_string(minutesAfterStart / 60) + ":" + core::formatWithPattern(minutesAfterStart % 60, "00");
}

std::string StormInfoText(const model::DesignStormSpec& storm) {
  return "<StormInfo>" + std::to_string(storm.RecInterval) + "-year, " + durationText(storm.Duration) +
         " rainfall</StormInfo>";
}

std::string elementBlockText(const ElementSummary& summary) {
  std::string text;
  text += line("  <ElemID>");
  text += line("    <ElemName>" + xml::escapeText(summary.id) + "</ElemName>");
  if (summary.type == model::etDetention) {
    const std::string change = summary.storageChange ? core::formatWithPattern(*summary.storageChange, "#.0") : "";
    text += line("   <!-- computed change in storage: " + change + "-->");
  }
  text += line("    <PeakFlow>" + peakText(summary.flowPeak) + "</PeakFlow>");
  text += line("    <TimeOfPeak>" + timeOfPeakText(summary.flowPeakMinutes) + "</TimeOfPeak>");
  text += line("    <BasinArea>" + core::formatWithPattern(summary.basinArea, "#.00") + "</BasinArea>");
  text += line("    <PeakStage>" + peakText(summary.stagePeak) + "</PeakStage>");
  text += line("    <PeakStorage>" + peakText(summary.storagePeak) + "</PeakStorage>");
  text += line("    <DiversionVolume>" + nonNegativeText(summary.divertedVolume, "#.00") + "</DiversionVolume>");
  text += line("  </ElemID>");
  return text;
}

std::vector<std::string> WriteResultsXml(model::BasinProject& project,
                                         const std::vector<std::int32_t>& timeStepsPerStorm, const RunContext& run,
                                         const ExecutorContext& context) {
  serith::DSSDatabase database;
  nameWorkDatabase(run, database);
  serith::Pathname storm = stormPathnameFor(run.partA);
  const std::shared_ptr<model::Elements> elements = project.Elements();
  const SummaryState state{database, storm, *elements, run.start, context.engine};
  std::vector<std::string> missing;

  std::string text =
      line(BuildResultsXmlHeader("VelResults", project, run.outputFolder, context.executorFolder, run.files));
  text += line("<FilePath>" + xml::escapeText(run.listing().string()) + "</FilePath>");
  for (std::size_t k = 0; k < run.storms.size(); ++k) {
    text += line("<Storm>");
    text +=
        line(run.storms[k].design ? StormInfoText(*run.storms[k].design) : "<StormInfo>Historical Storm</StormInfo>");
    storm.setFpart(run.storms[k].fPart);
    text += WriteStormSummary(stepsOfStorm(timeStepsPerStorm, k), state, missing);
    text += line("</Storm>");
  }
  text += line("</VelResults>");
  if (database.IsConnected()) database.Disconnect();

  core::replaceFileContent(run.resultsFile(), text, run.files);
  return missing;
}

}  // namespace velmora::exec
