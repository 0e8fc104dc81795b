#pragma once

// The checks of a project before its run: the element network, the storm
// settings of a county-method run and its input-hydrograph files. Each
// raises the executor's error (source "Executor") at the first failure.

#include <memory>
#include <string>

#include "model/run_method.h"

namespace velmora::model {
class BasinProject;
class Elements;
}  // namespace velmora::model

namespace velmora::exec {

struct RunContext;

// tqErrBadLayout: no elements collection; an element ID that an HEC-1
// station name cannot carry (model::StationNameRule); a Downstream_ID that names
// the element itself, or no element (empty makes an outlet); then, for each
// element in collection order, a junction needs 2 or more inflows ("Must connect 2 or
// more elements to " + ID), a subbasin or retrieval none ("No inflows
// permitted to subshed " / "to retrieval " + ID), every other element
// exactly one ("Need to have one inflow to element " + ID); at least one
// outlet ("No outfall element found", then the elements of a loop when
// every element flows on to another), several allowed; finally, the
// Downstream_IDs must not lead in a loop, which is raised as the engine's
// status 21 (tqErrFailedDLLcall "(MODELORDER) Ininite loop in network
// suspected" when it leaves Execute) with the elements on the loop. Within
// the engine's walks: under a method that totals the drainage areas
// (RunMethod::totalsUpstreamAreas) a junction has at most
// engine::kMostInflows inflows, and no flow path holds more than
// engine::kLongestFlowPath elements (the longest one is named, its top,
// outlet and length), both tqErrBadLayout.
void ValidateNetwork(const std::shared_ptr<model::Elements>& elements, model::RunMethod method);

// tqErrIncompleteSpec: a design-storm project without design storms ("Need
// to specify a design storm."); a historical-storm project without a storm
// file entry ("Need to specify design storm file") or whose file does not
// exist ("Design storm file is missing: " + the location).
// A relative storm file name is taken against the project file's folder,
// and the message names the full path that was tried.
void CheckStormSpecified(model::BasinProject& project, const RunContext& run);

// tqErrIncompleteSpec for the first input hydrograph whose HEC-DSS file does
// not exist: "Hydrograph input file is missing for " + ID + ": " + file.
// The file name as in CheckStormSpecified. The file is then opened through
// the HEC-DSS library: a file it cannot open, or one that holds no regular
// series under the input hydrograph's pathname, fails the same way and
// names the pathname and the file.
void CheckInputHydrographFiles(model::BasinProject& project, const RunContext& run);

// First CheckProjectMembersGiven (exec/read_checks.h), then
// tqErrInvalidOption when the project's Method is no run method, naming its
// value and the methods 1 to 8 (a number with a fraction, "7.5", is none);
// else the run method.
model::RunMethod CheckRunMethod(const model::BasinProject& project);

}  // namespace velmora::exec
