#pragma once

// The example project of the county method (support/examples/sample.velmo,
// the same file as tests/fixtures/sample.velmo) in a folder of the test's
// own, beside its input hydrograph's HEC-DSS file, with that folder as the
// current folder (the project names the file without a folder), loaded,
// and an Executor over the staged application folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exec/executor.h"
#include "exec/tests/exec_test_support.h"

namespace velmora::model {
class BasinProject;
class Projects;
}  // namespace velmora::model

namespace velmora::exec::testing {

class SampleProjectTest : public ExecTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  model::BasinProject& project() { return *projectOf(projects_); }
  ExecutorContext& context() { return executor_->context(); }

  // The folder of the project and of its run's files.
  std::filesystem::path projectFolder_;
  std::shared_ptr<model::Projects> projects_;
  std::unique_ptr<Executor> executor_;

 private:
  std::filesystem::path oldCurrentFolder_;
};

// The lines of a deck without their line ends, the product and date lines
// (the first two, which name the engine's version and the time of writing)
// replaced by placeholders.
std::vector<std::string> deckLinesForComparison(const std::filesystem::path& deck);

// Compares a deck with the reviewed deck under tests/fixtures/decks/, line
// by line. VELMORA_WRITE_GOLDEN=<folder> writes the deck there instead, for
// review after a deliberate change.
void expectReviewedDeck(const std::filesystem::path& deck, const std::string& reviewedName);

}  // namespace velmora::exec::testing
