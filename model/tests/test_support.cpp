/*
 * Gives each model test its own scratch folder, with the user folders pointed into it, and loads
 * fixtures from copies in that folder. SetUp must run before copyFixture or load, since both build
 * paths on folder_.
 */
#include "model/tests/test_support.h"

#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"

namespace fs = std::filesystem;

namespace velmora::model::testing {

std::string idsOf(const Elements& elements) {
  std::string ids;
  for (const auto& element : elements) ids += element->Elem_ID() + " ";
  return ids;
}

void ModelTest::SetUp() {
  scratch_.emplace("velmora-model");
  folder_ = scratch_->path();
  // An empty path would put the copies outside the scratch folder, so the test stops here.
  ASSERT_FALSE(folder_.empty());
  userFolders_.emplace(folder_);
}

void ModelTest::TearDown() {
  // Resets the user folders before the scratch folder they point into, the reverse of SetUp's
  // order.
  userFolders_.reset();
  scratch_.reset();
}

fs::path ModelTest::copyFixture(const std::string& name, const std::string& as) {
  // An empty "as" keeps the fixture's own name.
  fs::path target = folder_ / (as.empty() ? name : as);
  // Copying a fixture again replaces the earlier copy, edits included.
  fs::copy_file(fixturePath(name), target, fs::copy_options::overwrite_existing);
  return target;
}

std::shared_ptr<Projects> ModelTest::load(const std::string& name) {
  std::shared_ptr<Projects> projects = Projects::Create();
  projects->LoadFrom(copyFixture(name).string());
  return projects;
}

}  // namespace velmora::model::testing
