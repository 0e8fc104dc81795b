#pragma once

// What an Executor keeps of its last run for its properties and for
// WriteExportFiles. It holds nothing of the project.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/file_changes.h"
#include "platform/core/keyed_collection.h"

namespace velmora::exec {

// The three results of one subbasin or junction of a Nolte run.
struct NoltePeak {
  float DesignQ = 0.0f;            // design discharge from NOLTE, cfs
  float ImperviousPercent = 0.0f;  // imperviousness × 100
  float DrainageArea = 0.0f;       // upstream drainage area, acres
};

// Element ID → its Nolte results, in computation order.
using NolteResults = core::KeyedCollection<NoltePeak>;

struct RunOutcome {
  std::string statusMessage;
  // Full path of "vm.hecout" of the last county-method run.
  std::string outputFile;
  // Full path of the results file the last run wrote.
  std::string resultsFile;
  // The number of one-minute steps of each storm of the last county-method
  // run (storm k at index k - 1); empty before such a run and after one
  // with run method 8.
  std::vector<std::int32_t> timeStepsPerStorm;
  // Filled by the Nolte run; made anew at the start of each.
  NolteResults nolteResults;
  // The warnings of the last county-method run's HEC-1 program, each as
  // "<F part>: <warning>" in the order the storms ran.
  std::vector<std::string> hec1Warnings;
  // The elements for which the work database held no flow record after
  // HEC-1 ran, as "<ID> (<F part>)".
  std::vector<std::string> elementsWithoutResults;
  // Every file the last Execute and the exports after it wrote or removed
  // in the output folder, as their writers noted them, also when a step
  // failed.
  core::FileChanges files;

  // What Execute clears first: everything but the Nolte results, which the
  // Nolte run replaces itself.
  void clearForExecute() {
    statusMessage.clear();
    outputFile.clear();
    resultsFile.clear();
    timeStepsPerStorm.clear();
    hec1Warnings.clear();
    elementsWithoutResults.clear();
    files.clear();
  }
};

}  // namespace velmora::exec
