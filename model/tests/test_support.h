#pragma once

// Shared helpers of the model tests: a private folder per test with HOME,
// XDG_CONFIG_HOME and TMP pointed into it, fixture files, and the error a
// call raises.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component_error.h"

namespace velmora::model {
class Projects;
}

namespace velmora::model::testing {

std::filesystem::path fixturePath(const std::string& name);
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// The error the call raises; a failure of the test when it raises none.
core::ComponentError errorOf(const std::function<void()>& call);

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
  std::string oldHome_, oldConfig_, oldTmp_;
};

}  // namespace velmora::model::testing
