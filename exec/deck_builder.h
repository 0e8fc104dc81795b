#pragma once

// The deck builder: turns a county-method project into HEC-1 runs, one
// storm at a time. For each storm it has the engine write the deck
// "vm.dat" in the output folder (header and ID cards, lag computations,
// time card, the cards of every element in computation order, end card),
// copies the input hydrographs into the work database before the time card,
// and then runs HEC-1 on the deck, or with run method 8 copies the deck
// under the storm's name.
//
// One deck builder lives for one Execute; it borrows the executor's context
// for that time. NumberOfTimeSteps is its only state.

#include <cstdint>
#include <string>
#include <vector>

#include "exec/executor_context.h"
#include "platform/core/date_time.h"

namespace velmora::model {
class BasinProject;
struct DesignStormSpec;
}  // namespace velmora::model

namespace velmora::exec {

class clsVelPre {
 public:
  explicit clsVelPre(const ExecutorContext& context) : context_(context) {}
  clsVelPre(const clsVelPre&) = delete;
  clsVelPre& operator=(const clsVelPre&) = delete;

  // Writes and runs one deck per storm. The three names are bare file names
  // in the output folder ("vm.dat", "vm.hecout", "tessel.dss").
  void RunHecModel(model::BasinProject& project, core::DateTime start, const std::string& inputName,
                   const std::string& outputName, const std::string& databaseName);

  // The number of one-minute steps of each storm's deck, in storm order
  // (storm k at index k - 1).
  std::vector<std::int32_t> NumberOfTimeSteps() const { return numberOfTimeSteps_; }

  // Copies every input hydrograph of the project into the work database
  // under the storm's names, over the storm's steps from the run start.
  void CopyInputHydroGraphToInput(model::BasinProject& project, core::DateTime start, std::int32_t steps,
                                  const model::DesignStormSpec& storm);

 private:
  const ExecutorContext& context_;
  std::vector<std::int32_t> numberOfTimeSteps_;
};

}  // namespace velmora::exec
