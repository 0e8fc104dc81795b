#pragma once

// A county-method project whose work database a test writes itself through
// the time-series library, as HEC-1 would have left it: a small network of
// every kind of element (subbasins, a routing, a detention, a diversion and
// its retrieval, a junction) and two design storms with their records.
//
// Network (collection order), all flowing to JNC1 but the retrieval:
//   WS1 (0.5 sq mi) -> CH1 -> DE1 -> JNC1;  WS2 (320 acres) -> DV1 -> JNC1;
//   RTV1 takes DV1's diverted hydrograph "DIV1" and is an outlet.
// WS2 is not sent to the exports; RTV1 has no record at all.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exec/executor_context.h"
#include "exec/run_context.h"
#include "exec/tests/exec_test_support.h"
#include "platform/core/date_time.h"

namespace velmora::exec::testing {

class ResultsTest : public ExecTest {
 protected:
  void SetUp() override;

  // The run's start (5 March 2004 23:30) and the storms' steps.
  static core::DateTime runStart();
  static constexpr std::int32_t kFirstStormSteps = 75;   // 100YR-06HR
  static constexpr std::int32_t kSecondStormSteps = 61;  // 100YR-24HR
  std::vector<std::int32_t> timeSteps() const { return {kFirstStormSteps, kSecondStormSteps}; }

  // Stores /A/B/C//1MIN/F/ in the project's work database.
  void storeRecord(const std::string& b, const std::string& c, const std::string& f, const std::vector<float>& values,
                   const std::string& units, core::DateTime start = runStart());
  // The records of both storms as described above.
  void writeWorkDatabase();

  const ExecutorContext& context();
  // The context of the finished run: the project's output folder, part A
  // and storms as they stand, and the run's start.
  RunContext finishedRun();
  // A file's text with the test's folder written <folder> and the
  // generator's date blanked, as the expected files hold them.
  std::string normalized(const std::string& text) const;

  std::shared_ptr<model::Projects> projects_;
  std::shared_ptr<model::BasinProject> project_;
  std::string partA_;

 private:
  std::unique_ptr<ExecutorContext> context_;
};

// Compares a file's text with the reviewed file of that name under
// tests/fixtures/expected. VELMORA_WRITE_GOLDEN=<folder> writes the text
// there instead, for review after a deliberate change.
void expectReviewedFile(const std::string& text, const std::string& name);

}  // namespace velmora::exec::testing
