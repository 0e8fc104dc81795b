#include "exec/validation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/velmora_engine.h"
#include "exec/executor_errors.h"
#include "exec/read_checks.h"
#include "exec/run_context.h"
#include "exec/shown_text.h"
#include "exec/value_checks.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/element_id.h"
#include "model/elements.h"
#include "model/member_names.h"
#include "model/model_errors.h"
#include "model/retrieval.h"
#include "model/storm_settings.h"
#include "platform/base/ascii_text.h"
#include "platform/base/regular_file.h"
#include "platform/core/keyed_collection.h"
#include "serith/dss_database.h"
#include "serith/pathname.h"

namespace velmora::exec {
namespace {

// A file exists when a regular file (or a link to one) is at the path; an
// empty name names none.
bool fileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The input hydrograph's record must be a regular series in its file, which
// the HEC-DSS library must be able to open; the copy into the work database
// would otherwise read missing values only.
void checkInputRecord(const std::string& elementId, const serith::Pathname& pathname, const std::string& file) {
  serith::DSSDatabase database;
  std::string type;
  try {
    database.setName(file);
    database.Connect(false);
    type = std::string(base::trimmedEnd(database.RecordTypeText(pathname)));
    database.Disconnect();
  } catch (const core::ComponentError& error) {
    raiseExecutorError(tqErrIncompleteSpec, "Hydrograph input file cannot be read for " + elementId + ": " + file +
                                                ": " + error.description());
  }
  if (type == "RTS") return;
  // Name() is blank-padded to 80 characters.
  const std::string record(base::trimmedEnd(pathname.Name()));
  raiseExecutorError(tqErrIncompleteSpec, type.empty()
                                              ? "Hydrograph input record is missing for " + elementId + ": " + file +
                                                    " holds no record " + record + " (the input hydrograph's Pathname)"
                                              : "Hydrograph input record is not a regular time series for " +
                                                    elementId + ": " + record + " in " + file + " is " +
                                                    (type == "ITS" ? "an irregular time series" : "paired data"));
}

void checkStationNames(const model::Elements& elements) {
  for (const std::shared_ptr<model::Element>& element : elements) {
    const std::string id = element->Elem_ID();
    const std::string rule = model::StationNameRule(id);
    if (rule.empty()) continue;
    // An ID of blanks alone names nothing to find: the element by its place.
    const std::string named = model::IdNamesByPlace(id)
                                  ? model::MemberNamed(model::ElementNodeName(element->ElementNode()),
                                                       model::MemberLabel("", "Elem_ID"), "Elem_ID")
                                  : "The element ID";
    raiseExecutorError(tqErrBadLayout, named + " " + shownText(id) + " cannot be an HEC-1 station name: " + rule);
  }
}

void checkDownstreamIds(const model::Elements& elements) {
  for (const std::shared_ptr<model::Element>& element : elements) {
    const std::string downstream = element->Downstream_ID();
    if (downstream.empty()) continue;
    if (core::foldKey(downstream) == core::foldKey(element->Elem_ID())) {
      raiseExecutorError(tqErrBadLayout, "Element " + downstream +
                                             " flows to itself (Downstream_ID); it names the element that "
                                             "receives the flow, or is empty for an outlet");
    }
    const std::shared_ptr<model::Element> receiver = elements.item(std::string_view(downstream));
    const std::string text = "Element " + element->Elem_ID() + " flows to " + shownText(downstream) +
                             ", which names no element of this project (Downstream_ID; an empty one makes the "
                             "element an outlet)";
    if (!receiver) raiseExecutorError(tqErrBadLayout, text);
    // Inflows are counted by the exact ID.
    if (receiver->Elem_ID() != downstream) {
      raiseExecutorError(tqErrBadLayout, text + "; the letter case must match the element " + receiver->Elem_ID());
    }
  }
}

// Every element has at most one Downstream_ID, all of them checked to name
// an element: following them from each element in turn, and stopping at
// any element an earlier walk passed, finds a loop in linear time. Only a
// network with a loop takes the model's own walk, which names its elements;
// the engine would only report that it could not order the network.
bool hasLoop(const model::Elements& elements) {
  enum class Walk { Current, Done };
  std::unordered_map<const model::Element*, Walk> walked;
  walked.reserve(static_cast<std::size_t>(elements.Count()));
  for (const std::shared_ptr<model::Element>& start : elements) {
    std::vector<const model::Element*> path;
    for (const model::Element* at = start.get(); at != nullptr;) {
      const auto [seen, added] = walked.emplace(at, Walk::Current);
      if (!added) {
        if (seen->second == Walk::Current) return true;
        break;
      }
      path.push_back(at);
      const std::string downstream = at->Downstream_ID();
      at = downstream.empty() ? nullptr : elements.item(std::string_view(downstream)).get();
    }
    for (const model::Element* element : path) walked[element] = Walk::Done;
  }
  return false;
}

// The model's description of a loop of the network ("Network contains a
// cycle at A: A flows to B and B back to A"), which has one.
std::string loopText(const model::Elements& elements) {
  for (const std::shared_ptr<model::Element>& element : elements) {
    try {
      element->UpstreamIDs();
    } catch (const core::ComponentError& error) {
      if (error.number() != model::kNetworkCycleError) throw;
      return error.description();
    }
  }
  return {};
}

void checkNoLoop(const model::Elements& elements) {
  if (!hasLoop(elements)) return;
  const std::string loop = loopText(elements);
  if (loop.empty()) return;
  throw EngineStatusError(engine::engineStatus(engine::EngineError::InfiniteLoop), "MODELORDER", loop);
}

// The longest flow path of a network without a loop: the element at its
// top, its outlet and the number of elements from one to the other.
struct FlowPath {
  const model::Element* top = nullptr;
  const model::Element* outlet = nullptr;
  int length = 0;
};

// Each element's way to its outlet is walked once: a walk stops at an
// element an earlier walk measured.
FlowPath longestFlowPath(const model::Elements& elements) {
  struct Below {
    int length;
    const model::Element* outlet;
  };
  const auto count = static_cast<std::size_t>(elements.Count());
  std::unordered_map<const model::Element*, Below> measured;
  measured.reserve(count);
  FlowPath longest;
  for (const std::shared_ptr<model::Element>& start : elements) {
    std::vector<const model::Element*> path;
    Below below{0, nullptr};
    for (const model::Element* at = start.get(); at != nullptr;) {
      if (const auto found = measured.find(at); found != measured.end()) {
        below = found->second;
        break;
      }
      // A loop the model's walk could not name: MODELORDER refuses it.
      if (path.size() == count) return {};
      path.push_back(at);
      const std::string downstream = at->Downstream_ID();
      if (downstream.empty()) {
        below.outlet = at;
        break;
      }
      at = elements.item(std::string_view(downstream)).get();
    }
    for (auto element = path.rbegin(); element != path.rend(); ++element) {
      measured[*element] = {++below.length, below.outlet};
    }
    if (below.length > longest.length) longest = {start.get(), below.outlet, below.length};
  }
  return longest;
}

// The engine orders the elements by a walk upstream from the outlets whose
// depth is bounded, and would take a longer path for a loop.
void checkFlowPathLength(const model::Elements& elements) {
  const FlowPath longest = longestFlowPath(elements);
  if (longest.length <= engine::kLongestFlowPath) return;
  raiseExecutorError(tqErrBadLayout,
                     "The flow path from " + longest.top->Elem_ID() + " to its outlet " + longest.outlet->Elem_ID() +
                         " holds " + std::to_string(longest.length) +
                         " elements, each flowing into the next (Downstream_ID); the run orders flow paths of at "
                         "most " +
                         std::to_string(engine::kLongestFlowPath) +
                         " elements: let fewer elements follow one another on it (one reach for several in a row)");
}

}  // namespace

void ValidateNetwork(const std::shared_ptr<model::Elements>& elements, model::RunMethod method) {
  if (!elements) raiseExecutorError(tqErrBadLayout, "No elements are defined in this project.");
  checkStationNames(*elements);
  checkDownstreamIds(*elements);

  const model::InflowMap inflowMap = elements->Inflows();
  int outlets = 0;
  for (const std::shared_ptr<model::Element>& element : *elements) {
    const auto found = inflowMap.find(element->Elem_ID());
    const std::size_t inflows = found == inflowMap.end() ? 0 : found->second.size();
    switch (element->ElementType()) {
      case model::etJunction:
        if (inflows < 2) raiseExecutorError(tqErrBadLayout, "Must connect 2 or more elements to " + element->Elem_ID());
        if (inflows > engine::kMostInflows && method.totalsUpstreamAreas()) {
          raiseExecutorError(tqErrBadLayout,
                             model::ElementName(*element) + " takes the flow of " + std::to_string(inflows) +
                                 " elements (those whose Downstream_ID names it); the run totals the drainage area "
                                 "above an element over at most " +
                                 std::to_string(engine::kMostInflows) +
                                 " inflows: let some of them flow into a junction of their own that flows into " +
                                 element->Elem_ID());
        }
        break;
      case model::etSubshed:
        if (inflows != 0) raiseExecutorError(tqErrBadLayout, "No inflows permitted to subshed " + element->Elem_ID());
        break;
      case model::etRetrieval:
        if (inflows != 0) raiseExecutorError(tqErrBadLayout, "No inflows permitted to retrieval " + element->Elem_ID());
        break;
      default:
        if (inflows != 1)
          raiseExecutorError(tqErrBadLayout, "Need to have one inflow to element " + element->Elem_ID());
        break;
    }
    if (element->Downstream_ID().empty()) ++outlets;
  }
  // Every element of a network without an outlet flows on to another, so
  // some of them flow in a loop.
  if (outlets == 0) {
    raiseExecutorError(tqErrBadLayout,
                       withDetail("No outfall element found", elements->Count() == 0 ? "" : loopText(*elements)));
  }
  checkNoLoop(*elements);
  checkFlowPathLength(*elements);
}

void CheckStormSpecified(model::BasinProject& project, const RunContext& run) {
  if (project.UseDesignStorm()) {
    if (project.PrecipDesign()->StormSpecs().empty()) {
      raiseExecutorError(tqErrIncompleteSpec, "Need to specify a design storm.");
    }
    return;
  }

  std::string location;
  try {
    location = project.PrecipHistorical()->Storm_File_Location();
  } catch (const core::ComponentError&) {
    // The project file has no storm file entry at all.
    raiseExecutorError(tqErrIncompleteSpec, "Need to specify design storm file");
  }
  const std::string path = run.projectFilePath(location);
  if (path.empty()) raiseExecutorError(tqErrIncompleteSpec, "Design storm file is missing: ");
  try {
    base::readRegularFile(path, engine::kLargestEngineInputFile, "a storm file");
  } catch (const base::FileReadError& error) {
    if (error.reason() == base::FileReadError::Reason::Missing) {
      raiseExecutorError(tqErrIncompleteSpec, "Design storm file is missing: " + path);
    }
    raiseExecutorError(tqErrIncompleteSpec, std::string("Design storm file cannot be read: ") + error.what());
  }
}

void CheckInputHydrographFiles(model::BasinProject& project, const RunContext& run) {
  const std::shared_ptr<model::Elements> elements = project.Elements();
  for (const auto& [elementId, fileName] : elements->GetInputHydrographNames()) {
    const std::string path = run.projectFilePath(fileName);
    if (!fileExists(path)) {
      raiseExecutorError(tqErrIncompleteSpec, "Hydrograph input file is missing for " + elementId + ": " + path);
    }
    checkInputRecord(elementId, elements->item(std::string_view(elementId))->Retrieval()->DSSPathname(), path);
  }
}

model::RunMethod CheckRunMethod(const model::BasinProject& project) {
  CheckProjectMembersGiven(project);
  const std::string methods = "the run methods " + std::to_string(model::RunMethod::kFirst) + " to " +
                              std::to_string(model::RunMethod::kLast) + ": " + model::RunMethod::kMethodsText;
  const std::string text = project.RootNode().childElement("Method").text();
  if (readCode(text) == CodeReading::NotWhole) {
    raiseExecutorError(tqErrInvalidOption, "The run method (Method) " + shownText(text) +
                                               " is not a whole number; it is one of " + methods);
  }
  std::int32_t code = 0;
  try {
    code = project.Method();
  } catch (const core::ComponentError&) {
    // A text that does not read as a whole number.
    raiseExecutorError(tqErrInvalidOption, "The run method (Method) is not a number; it is one of " + methods);
  }
  if (const std::optional<model::RunMethod> method = model::RunMethod::of(code)) return *method;
  raiseExecutorError(tqErrInvalidOption, "The run method (Method) " + std::to_string(code) + " is none of " + methods);
}

}  // namespace velmora::exec
