#pragma once

// Shared helpers of the model tests: a private folder per test with HOME,
// XDG_CONFIG_HOME and TMP pointed into it, fixture files, and the error a
// call raises.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component_error.h"
#include "platform/core/testing/error_of.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

namespace velmora::model {
class Elements;
class Projects;
}

namespace velmora::model::testing {

using core::testing::errorOf;
using core::testing::fixturePath;
using core::testing::readFile;
using core::testing::writeFile;

// The elements' IDs in their order, each followed by a blank.
std::string idsOf(const Elements& elements);

// Each test gets its own folder and its own settings and temporary folder.
class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A copy of a fixture in the test's folder, so that tests may write it.
  std::filesystem::path copyFixture(const std::string& name, const std::string& as = "");
  // A Projects object with the fixture copy loaded.
  std::shared_ptr<Projects> load(const std::string& name);

  std::filesystem::path folder_;

 private:
  std::optional<core::testing::ScratchFolder> scratch_;
  std::optional<core::testing::PrivateUserFolders> userFolders_;
};

}  // namespace velmora::model::testing
