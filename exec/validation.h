#pragma once

// The checks of a project before its run: the element network, the storm
// settings of a county-method run and its input-hydrograph files. Each
// raises the executor's error (source "Executor") at the first failure.

#include <memory>

namespace velmora::model {
class BasinProject;
class Elements;
}  // namespace velmora::model

namespace velmora::exec {

// tqErrBadLayout: no elements collection; then, for each element in
// collection order, a junction needs 2 or more inflows ("Must connect 2 or
// more elements to " + ID), a subbasin or retrieval none ("No inflows
// permitted to subshed " / "to retrieval " + ID), every other element
// exactly one ("Need to have one inflow to element " + ID); finally at
// least one outlet ("No outfall element found"), several allowed.
void ValidateNetwork(const std::shared_ptr<model::Elements>& elements);

// tqErrIncompleteSpec: a design-storm project without design storms ("Need
// to specify a design storm."); a historical-storm project without a storm
// file entry ("Need to specify design storm file") or whose file does not
// exist ("Design storm file is missing: " + the location).
void CheckStormSpecified(model::BasinProject& project);

// tqErrIncompleteSpec for the first input hydrograph whose HEC-DSS file does
// not exist: "Hydrograph input file is missing for " + ID + ": " + file.
void CheckInputHydrographFiles(model::BasinProject& project);

}  // namespace velmora::exec
