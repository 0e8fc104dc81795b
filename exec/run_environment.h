#pragma once

// What every run needs around the engine: the output folder of the run's
// files, the results style sheet beside them and the head of both results
// files, the run start, the element network in computation order and the
// upstream drainage areas, and the texts of system errors.
//
// None of these keeps state; the output folder is worked out anew at every
// call, from the per-user setting and the project file last loaded.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exec/engine_binding.h"
#include "model/element.h"
#include "platform/core/date_time.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/output_folder.h"

namespace velmora::core {
class FileChanges;
}
namespace velmora::model {
class BasinProject;
class Elements;
}  // namespace velmora::model

namespace velmora::exec {

// File names of a run, all in the output folder.
inline constexpr const char* kDeckFileName = "vm.dat";
inline constexpr const char* kHecOutputFileName = "vm.hecout";
inline constexpr const char* kWorkDatabaseFileName = "tessel.dss";
inline constexpr const char* kResultsFileName = "VelmoraPeaks.xml";
inline constexpr const char* kResultsStylesheetName = "VelPeakResults.xsl";

// The output folder of the project's runs, absolute, by the rule the
// desktop program shares (platform/core/output_folder.h), over the user's
// settings and the project file last loaded; the fallback folder in the
// private temporary folder is created when missing. A configured folder is
// never created. Fails only when the model cannot give the file last loaded
// or the temporary folder cannot be had.
std::filesystem::path GetWorkFolder(const model::BasinProject& project);

// The rule itself, for a setting value and a project file path.
using core::outputFolderFor;

// Refreshes the copy of the results style sheet in the output folder from
// the executor folder (copied when missing, replaced when its time differs
// from the source's and it is not read-only; the copy takes the source's
// modification time) and gives the href of the results files: the bare file
// name, or the source's path when any copy step failed. Never fails. A copy
// is noted in `files` once in place.
std::string resultsStylesheetHrefFor(const std::filesystem::path& outputFolder,
                                     const std::filesystem::path& executorFolder, core::FileChanges& files);

// The head of a results file: XML declaration, generator comment (the
// current date and time), style-sheet instruction with the href, then the
// root start tag directly followed by <ProjectName>title</ProjectName>,
// lines ended by CR LF. Title and href are XML-escaped. The href is
// resultsStylesheetHrefFor the output folder, where the file goes.
std::string BuildResultsXmlHeader(std::string_view root, const model::BasinProject& project,
                                  const std::filesystem::path& outputFolder,
                                  const std::filesystem::path& executorFolder, core::FileChanges& files);
std::string resultsXmlHeader(std::string_view root, std::string_view projectTitle, std::string_view stylesheetHref,
                             core::DateTime generatedAt);

// The elements in computation order (engine MODELORDER over the node link
// lists). An order entry below 1 fails with engine status 21.
std::vector<std::shared_ptr<model::Element>> GetElementsInModelOrder(const model::Elements& elements,
                                                                     const EngineBinding& engine);
// The elements at the 1-based positions of a computation order.
std::vector<std::shared_ptr<model::Element>> elementsAtOrder(const model::Elements& elements,
                                                             const std::vector<std::int32_t>& order);

// Element ID → area of the element and everything upstream of it (engine
// UPSTREAMAREAS): Nolte areas in acres when nolte is set, else square
// miles, in collection order.
core::KeyedCollection<float> GetUpstreamAreas(const model::Elements& elements, bool nolte, const EngineBinding& engine);

// The path in network form. Local paths have no network form here, so the
// path is returned unchanged.
std::string GetUNCPath(const std::string& path);

// "(" + code + ") " + the system's text for an errno value, or
// "Error code " + code when the system has none.
std::string GetSystemErrorText(int errorCode);

// The DSS C part of an exported element's hydrograph: "FLOW" for every type.
std::string CpartForElementType(model::ElemTypes type);

// The run start: the project's StartDate read in the file date forms, or
// 1 January 2000 00:00 when it is empty. A text that does not read as a
// date fails with 13 "Type mismatch", naming the text and the forms read.
core::DateTime GetRunStart(const model::BasinProject& project);

// The current local date and time, to the second.
core::DateTime currentLocalDateTime();

}  // namespace velmora::exec
