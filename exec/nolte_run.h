#pragma once

// The Nolte road of Execute (run methods 1 and 2): the zone check, the peak
// flow of every subbasin and junction from the engine's zone table, and the
// Nolte results file "VelmoraPeaks.xml" with root NolteResults.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "exec/executor_context.h"
#include "exec/run_context.h"
#include "exec/run_outcome.h"
#include "platform/core/keyed_collection.h"

namespace velmora::model {
class BasinProject;
class Element;
}  // namespace velmora::model

namespace velmora::exec {

// The imperviousness fraction of each Nolte land-use class (class k at
// index k - 1).
using NolteClassFractions = std::array<float, 11>;
// The land-use areas of one subbasin, by class (class k at index k - 1).
using NolteImperAreas = std::array<float, 12>;

// The project's Nolte land-use classes (NolteShedProps) in their order:
// their fractions, and their keys (RowID) with their positions.
struct NolteClasses {
  NolteClassFractions fractions{};
  core::KeyedCollection<std::string> keys;
};
NolteClasses nolteClassesOf(const model::BasinProject& project);

// tqErrIncompleteSpec "Need to specify Nolte method zone parameters",
// source "VelmoraExec", when the project's Nolte zone is empty or does not
// read as a number.
void CheckNolteZone(const model::BasinProject& project);

// Computes the results of every subbasin and junction in computation order
// into outcome.nolteResults (made anew; entries added before a failure
// stay), then removes the earlier run's files that the run writes anew
// (removeEarlierOutputs, exec/work_files.h), sets outcome.resultsFile and
// writes the results file. Every failure of the computation or the
// writing is raised again with its number and source and the description
// "While " + step + ": " + its description; a file that cannot be removed
// fails as removeEarlierOutputs says. The results file goes to the run's
// folder. The run's method must be set.
void RunNolte(model::BasinProject& project, const RunContext& run, const ExecutorContext& context, RunOutcome& outcome);

// The areas of the subbasin's NolteImpers rows, each by the leading-number
// rule at the position of the class its RowID names (letter case ignored),
// as the Nolte dialog pairs them; a class without a row has 0. A key that
// names no class fails with 9.
NolteImperAreas GetNolteImperAreas(const model::Element& subbasin, const core::KeyedCollection<std::string>& classes);

// The impervious area (acres) of every subbasin upstream of the junction:
// each one's weighted imperviousness × its Nolte area.
float GetJunctionImperviousArea(const model::Element& junction, const NolteClasses& classes,
                                const EngineBinding& engine);

// Writes the results file, replacing the file at the path (a read-only file
// fails). The text is parsed before it is saved; text that does not parse
// fails and writes nothing. The file, and the style sheet copied beside
// it, are noted in `files`.
void WriteNolteResultsXml(const std::filesystem::path& path, const model::BasinProject& project,
                          const NolteResults& results, const std::filesystem::path& executorFolder,
                          core::FileChanges& files);

// Parses the text and saves the document to the path, replacing the file
// there; a text that does not parse fails and writes nothing.
void saveResultsDocument(const std::filesystem::path& path, const std::string& text, core::FileChanges& files);

// The text of the results file as built before it is parsed.
std::string nolteResultsText(const std::string& header, const std::string& zone, const NolteResults& results);

}  // namespace velmora::exec
