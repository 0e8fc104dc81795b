/*
 * Stages the example project in a folder of the test's own beside its inflow file, makes that
 * folder current, loads the project and builds an Executor; TearDown undoes this in reverse. Decks
 * are compared with reviewed ones after their path and version lines are normalized, or written
 * out as new reviewed decks instead.
 */
#include "exec/tests/sample_project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "model/basin_project.h"
#include "model/projects.h"

namespace fs = std::filesystem;

namespace velmora::exec::testing {

void SampleProjectTest::SetUp() {
  ExecTest::SetUp();
  projectFolder_ = folder_ / "Oakdale";
  fs::create_directories(projectFolder_);
  const fs::path examples = applicationFolder() / "examples";
  fs::copy_file(examples / "sample.velmo", projectFolder_ / "sample.velmo");
  fs::copy_file(examples / "sample-inflow.dss", projectFolder_ / "sample-inflow.dss");
  oldCurrentFolder_ = fs::current_path();
  // The current folder changes before LoadFrom because the project names its inflow file without a
  // folder.
  fs::current_path(projectFolder_);

  projects_ = model::Projects::Create();
  projects_->LoadFrom((projectFolder_ / "sample.velmo").string());
  executor_ = std::make_unique<Executor>(applicationFolder());
}

void SampleProjectTest::TearDown() {
  // Releases the executor and projects before restoring the saved current folder and the base
  // class's teardown.
  executor_.reset();
  projects_.reset();
  fs::current_path(oldCurrentFolder_);
  ExecTest::TearDown();
}

std::vector<std::string> deckLinesForComparison(const fs::path& deck) {
  std::ifstream in(deck, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    // Drops a trailing CR so CRLF and LF decks compare alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // The storm file is named by its full path, which is the test's own.
  const std::string historical = "* Historical precip from ";
  for (std::string& text : lines) {
    // rfind at 0 tests the prefix: "* Historical precip from /x/Oakdale/sample-inflow.dss" becomes
    // "…from sample-inflow.dss".
    if (text.rfind(historical, 0) == 0)
      text = historical + fs::path(text.substr(historical.size())).filename().string();
  }
  if (lines.size() > 0) lines[0] = "* (product line)";
  if (lines.size() > 1) lines[1] = "* (date line)";
  return lines;
}

void expectReviewedDeck(const fs::path& deck, const std::string& reviewedName) {
  const std::vector<std::string> written = deckLinesForComparison(deck);
  if (const auto target = core::testing::goldenFileToWrite(reviewedName)) {
    std::ofstream out(*target, std::ios::binary);
    // Writes the normalized lines with CRLF ends, so the placeholders go into the written reviewed
    // deck.
    for (const std::string& line : written) out << line << "\r\n";
    return;
  }
  const fs::path reviewed = fixturePath("decks/" + reviewedName);
  ASSERT_TRUE(fs::exists(reviewed)) << reviewed;
  const std::vector<std::string> expected = deckLinesForComparison(reviewed);
  // Compares only the common prefix; the size check below reports a length difference once.
  for (std::size_t i = 0; i < std::min(written.size(), expected.size()); ++i) {
    EXPECT_EQ(written[i], expected[i]) << reviewedName << " line " << i + 1;
  }
  EXPECT_EQ(written.size(), expected.size()) << reviewedName;
}

}  // namespace velmora::exec::testing
