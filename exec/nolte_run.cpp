#include "exec/nolte_run.h"

#include <cstdint>

#include "exec/executor_errors.h"
#include "exec/run_environment.h"
#include "exec/work_files.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "model/subshed_tables.h"
#include "platform/core/number_pattern.h"
#include "platform/core/number_text.h"
#include "platform/core/runtime_errors.h"
#include "platform/xml/document.h"
#include "platform/xml/xml_escape.h"

namespace velmora::exec {
namespace {

constexpr std::int32_t kNolteClassCount = 11;

// The subbasin's imperviousness as a fraction: the class fractions weighted
// by its land-use areas. The engine checks that the areas total 1 or 100
// only when they are entered as fractions or percentages.
float weightedImperviousness(const model::Element& subbasin, const NolteClasses& classes, const EngineBinding& engine) {
  const NolteImperAreas areas = GetNolteImperAreas(subbasin, classes.keys);
  const std::int32_t count = kNolteClassCount;
  const std::int32_t flags = subbasin.Subshed()->SpecFractionNolteimper() ? 0 : -1;
  float imperviousness = 0.0f;
  engine.AREAWEIGHTING(classes.fractions.data(), areas.data(), &count, &flags, &imperviousness);
  return imperviousness;
}

// Two decimals with "." and a leading zero, as the style sheet shows them.
std::string resultNumber(float value) { return core::formatWithPattern(value, "0.00"); }

}  // namespace

void CheckNolteZone(const model::BasinProject& project) {
  bool missing = false;
  try {
    missing = project.Nolte_Zone().isEmpty();
  } catch (const core::ComponentError&) {
    // A zone text that is no number counts as no zone.
    missing = true;
  }
  if (missing) raiseExecutorError(tqErrIncompleteSpec, "Need to specify Nolte method zone parameters", kLibraryTitle);
}

NolteClasses nolteClassesOf(const model::BasinProject& project) {
  const std::shared_ptr<model::Projects> projects = project.Parent();
  return {projects->NolteFracts(), projects->NolteShedProps()};
}

NolteImperAreas GetNolteImperAreas(const model::Element& subbasin, const core::KeyedCollection<std::string>& classes) {
  NolteImperAreas areas{};
  // Each row is the area of the class its key names, as the Nolte dialog
  // shows it, whatever the order of the rows or of the classes; the table
  // keys a class once. The checks before the run refuse a key that names
  // no class.
  const std::shared_ptr<const model::NolteImpers> rows = subbasin.Subshed()->NolteImpersAsStored();
  for (const auto& row : *rows) {
    const std::string key = row->RowID();
    const std::int32_t position = classes.positionOf(key);
    if (position == 0 || static_cast<std::size_t>(position) > areas.size()) {
      throw core::ComponentError(static_cast<std::int32_t>(core::RuntimeError::SubscriptOutOfRange), kLibraryTitle,
                                 std::string(core::runtimeErrorDescription(core::RuntimeError::SubscriptOutOfRange)) +
                                     ": row " + key + " of Nolte_Imper names no Nolte land use of NolteShedProps");
    }
    areas[static_cast<std::size_t>(position - 1)] = static_cast<float>(core::leadingNumber(row->Area()));
  }
  return areas;
}

float GetJunctionImperviousArea(const model::Element& junction, const NolteClasses& classes,
                                const EngineBinding& engine) {
  const std::shared_ptr<model::Elements> elements = junction.Parent();
  float imperviousArea = 0.0f;
  for (const std::string& id : junction.UpstreamIDs()) {
    const std::shared_ptr<model::Element> upstream = elements->item(id);
    if (!upstream || upstream->ElementType() != model::etSubshed) continue;
    const float imperviousness = weightedImperviousness(*upstream, classes, engine);
    // Summed in double and kept as a 32-bit real after each step.
    imperviousArea =
        static_cast<float>(static_cast<double>(imperviousArea) +
                           static_cast<double>(imperviousness) * core::leadingNumber(upstream->Subshed()->AreaNolte()));
  }
  return imperviousArea;
}

void RunNolte(model::BasinProject& project, const RunContext& run, const ExecutorContext& context,
              RunOutcome& outcome) {
  const EngineBinding& engine = context.engine;
  std::string step;
  try {
    outcome.nolteResults = NolteResults();

    step = "Gathering nolte imperviousness";
    const NolteClasses classes = nolteClassesOf(project);

    step = "Computing areas";
    const std::shared_ptr<model::Elements> elements = project.Elements();
    const core::KeyedCollection<float> upstreamAreas = GetUpstreamAreas(*elements, true, engine);

    step = "Reading Nolte zones";
    const std::int32_t zone = project.Nolte_Zone().toLong();
    engine.NOLTEINIT(&zone);

    for (const std::shared_ptr<model::Element>& element : GetElementsInModelOrder(*elements, engine)) {
      const model::ElemTypes type = element->ElementType();
      if (type != model::etSubshed && type != model::etJunction) continue;
      const std::string id = element->Elem_ID();
      step = "Processing " + id;

      NoltePeak peak;
      peak.DrainageArea = upstreamAreas.item(id);
      float imperviousness = 0.0f;
      if (type == model::etSubshed) {
        imperviousness = weightedImperviousness(*element, classes, engine);
      } else {
        const float imperviousArea = GetJunctionImperviousArea(*element, classes, engine);
        // A junction that drains no area has no imperviousness.
        if (peak.DrainageArea == 0.0f) core::raiseRuntimeError(core::RuntimeError::DivisionByZero);
        imperviousness = imperviousArea / peak.DrainageArea;
      }
      peak.ImperviousPercent = imperviousness * 100.0f;
      const float area = peak.DrainageArea;
      engine.NOLTE(&area, &imperviousness, &peak.DesignQ);
      outcome.nolteResults.add(peak, id);
    }

  } catch (...) {
    raiseCurrentErrorPrefixed("While " + step + ": ");
  }

  // The results are complete: the earlier run's files make way.
  removeEarlierOutputs(project, run);
  try {
    const std::filesystem::path resultsFile = run.resultsFile();
    outcome.resultsFile = resultsFile.string();
    WriteNolteResultsXml(resultsFile, project, outcome.nolteResults, context.executorFolder, run.files);
  } catch (...) {
    raiseCurrentErrorPrefixed("While Writing summary: ");
  }
}

std::string nolteResultsText(const std::string& header, const std::string& zone, const NolteResults& results) {
  std::string text = header;
  text += "<Zone>" + xml::escapeText(zone) + "</Zone>";
  for (std::int32_t position = 1; position <= results.count(); ++position) {
    const NoltePeak& peak = results.item(position);
    text += "<ElemID><ElemName>" + xml::escapeText(results.keyAt(position).value_or("")) + "</ElemName>";
    text += "<DrainageArea>" + resultNumber(peak.DrainageArea) + "</DrainageArea>";
    text += "<Impervious>" + resultNumber(peak.ImperviousPercent) + "</Impervious>";
    text += "<DesignQ>" + resultNumber(peak.DesignQ) + "</DesignQ></ElemID>";
  }
  text += "</NolteResults>";
  return text;
}

void WriteNolteResultsXml(const std::filesystem::path& path, const model::BasinProject& project,
                          const NolteResults& results, const std::filesystem::path& executorFolder,
                          core::FileChanges& files) {
  const std::string header = BuildResultsXmlHeader("NolteResults", project, path.parent_path(), executorFolder, files);
  saveResultsDocument(path, nolteResultsText(header, project.Nolte_Zone().toText(), results), files);
}

void saveResultsDocument(const std::filesystem::path& path, const std::string& text, core::FileChanges& files) {
  // Parsing first means a file that reaches the disk is well-formed XML.
  const xml::Document document = xml::Document::loadText(text);
  document.saveFile(path, files);
}

}  // namespace velmora::exec
