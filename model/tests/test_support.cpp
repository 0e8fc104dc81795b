#include "model/tests/test_support.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "model/projects.h"

namespace fs = std::filesystem;

namespace velmora::model::testing {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void restore(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

}  // namespace

fs::path fixturePath(const std::string& name) { return fs::path(VELMORA_TEST_SOURCE_DIR) / "tests" / "fixtures" / name; }

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

core::ComponentError errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const core::ComponentError& error) {
    return error;
  }
  ADD_FAILURE() << "no error was raised";
  return core::ComponentError(0, "", "");
}

void ModelTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "velmora-model-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  fs::create_directories(folder_ / "home");
  fs::create_directories(folder_ / "config");
  fs::create_directories(folder_ / "tmp");
  oldHome_ = environment("HOME");
  oldConfig_ = environment("XDG_CONFIG_HOME");
  oldTmp_ = environment("TMP");
  setenv("HOME", (folder_ / "home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
  setenv("TMP", (folder_ / "tmp").c_str(), 1);
}

void ModelTest::TearDown() {
  restore("HOME", oldHome_);
  restore("XDG_CONFIG_HOME", oldConfig_);
  restore("TMP", oldTmp_);
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(folder_, ignored);
}

fs::path ModelTest::copyFixture(const std::string& name, const std::string& as) {
  fs::path target = folder_ / (as.empty() ? name : as);
  fs::copy_file(fixturePath(name), target, fs::copy_options::overwrite_existing);
  return target;
}

std::shared_ptr<Projects> ModelTest::load(const std::string& name) {
  std::shared_ptr<Projects> projects = Projects::Create();
  projects->LoadFrom(copyFixture(name).string());
  return projects;
}

}  // namespace velmora::model::testing
