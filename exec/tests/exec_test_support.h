#pragma once

// Shared helpers of the executor tests: a private folder per test with
// HOME, XDG_CONFIG_HOME and TMP pointed into it, projects made from the
// staged new-project template, small networks, and the error a call raises.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/element.h"
#include "platform/core/component_error.h"

namespace velmora::model {
class BasinProject;
class Projects;
}  // namespace velmora::model

namespace velmora::exec::testing {

std::filesystem::path applicationFolder();
std::filesystem::path fixturePath(const std::string& name);
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// The error the call raises; a failure of the test when it raises none.
core::ComponentError errorOf(const std::function<void()>& call);

// The text with the generator comment's date and time blanked, so that two
// results files can be compared.
std::string withoutGeneratorDate(const std::string& text);

class ExecTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A project file made from the staged new-project template in the test's
  // folder (or in `folder` below it), loaded into a new Projects.
  std::shared_ptr<model::Projects> newProject(const std::string& fileName = "project.velmo",
                                              const std::filesystem::path& folder = {});
  // A fixture project copied into the test's folder and loaded.
  std::shared_ptr<model::Projects> loadFixture(const std::string& name);
  static std::shared_ptr<model::BasinProject> projectOf(const std::shared_ptr<model::Projects>& projects);

  // Adds an element flowing into `downstream` ("" for an outlet).
  static std::shared_ptr<model::Element> addElement(model::BasinProject& project, const std::string& id,
                                                    model::ElemTypes type, const std::string& downstream = "");

  // Sets the per-user "FileLocation" setting.
  void setFileLocation(const std::string& value);

  // The user's private temporary folder as the executor sees it.
  std::filesystem::path userTemp() const;

  std::filesystem::path folder_;

 private:
  std::string oldHome_, oldConfig_, oldTmp_, oldTmpDir_;
};

}  // namespace velmora::exec::testing
