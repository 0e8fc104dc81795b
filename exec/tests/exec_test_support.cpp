/*
 * Shared helpers and the ExecTest fixture for the exec tests: they find the built application
 * folder, run the batch program with its output captured, copy and edit example projects in a
 * scratch folder, and compare output files with run times masked. ExecTest::SetUp builds a
 * per-test scratch folder and environment that every other ExecTest method works inside, and
 * TearDown undoes them in reverse order.
 */
#include "exec/tests/exec_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>

#include "model/basin_project.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/core/settings_store.h"
#include "platform/core/testing/program_run.h"

namespace fs = std::filesystem;

namespace velmora::exec::testing {

// The VELMORA_BIN_DIR macro must be defined when this file is compiled.
fs::path applicationFolder() { return fs::path(VELMORA_BIN_DIR); }

std::string withoutRunTimes(const std::string& bytes) {
  // A date in one of three forms, followed by a time with optional AM/PM, becomes "(time)". For
  // example "3/14/2024 9:05:00 PM" is masked whole. A date without a time is left as it is. The
  // regex is static, so it is built only once.
  static const std::regex stamp(
      R"((\d{1,2}/\d{1,2}/\d{4}|\d{4}-\d{2}-\d{2}|RUN DATE \d{2}[A-Z]{3}\d{4} +TIME) \d{1,2}:\d{2}:\d{2}( [AP]M)?)");
  return std::regex_replace(bytes, stamp, "(time)");
}

std::string fileDifference(const std::string& expected, const std::string& actual) {
  // Text without NUL bytes goes to the line-aware comparison; anything else is compared as raw
  // bytes.
  if (expected.find('\0') == std::string::npos && actual.find('\0') == std::string::npos)
    return core::testing::firstDifference(expected, actual);
  if (expected == actual) return {};
  const auto [at, _] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  // When one file is a prefix of the other, the offset is the shorter one's length: "abc" against
  // "abc\0x" reports byte 3.
  return "binary files differ from byte " + std::to_string(at - expected.begin());
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  // Only the folder's own entries, not its subfolders, are listed, by file name in sorted order.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::string withFolder(std::string text, const fs::path& folder) {
  const std::string path = folder.string();
  // The search resumes past the inserted path, so a folder whose path itself holds "<folder>" is
  // not expanded again. The 8 is the length of "<folder>".
  for (std::size_t at = text.find("<folder>"); at != std::string::npos; at = text.find("<folder>", at + path.size())) {
    text.replace(at, 8, path);
  }
  return text;
}

fs::path changedExample(const fs::path& folder, const std::string& project, const TextChanges& changes) {
  fs::create_directories(folder);
  fs::copy(applicationFolder() / "examples", folder);
  const fs::path path = folder / project;
  std::string text = readFile(path);
  // Each change replaces only the first occurrence of its text, and the changes apply in order.
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
      ADD_FAILURE() << "the example " << project << " holds no " << from;
      // Returns before writeFile, so the copied project stays unedited and the caller gets an
      // empty path.
      return {};
    }
    text.replace(at, from.size(), to);
  }
  writeFile(path, text);
  return path;
}

BatchRun runBatch(const std::vector<std::string>& arguments, const fs::path& folder, const std::string& name) {
  core::testing::ProgramRun program(applicationFolder() / "velmora-batch", arguments, folder, name);
  BatchRun result;
  // Waits at most 300 seconds for the exit code, then collects both output streams.
  result.exitCode = program.wait(std::chrono::seconds(300));
  result.out = program.out();
  result.err = program.err();
  return result;
}

void ExecTest::SetUp() {
  // The order matters: user folders and the unset TMPDIR depend on the scratch folder existing
  // first.
  scratch_.emplace("velmora-exec");
  folder_ = scratch_->path();
  ASSERT_FALSE(folder_.empty());
  userFolders_.emplace(folder_);
  // std::nullopt leaves TMPDIR unset for the test, so temporary files follow userTemp() instead.
  noTmpDir_.emplace("TMPDIR", std::nullopt);
}

void ExecTest::TearDown() {
  // Resets in the reverse order of SetUp, so the environment is put back before the scratch folder
  // is released.
  noTmpDir_.reset();
  userFolders_.reset();
  scratch_.reset();
}

std::shared_ptr<model::Projects> ExecTest::newProject(const std::string& fileName, const fs::path& folder) {
  const fs::path projectFolder = folder_ / folder;
  fs::create_directories(projectFolder);
  const fs::path file = projectFolder / fileName;
  // The project always starts from the application's template, overwriting any file already of
  // that name.
  fs::copy_file(applicationFolder() / "system" / "projtemp.xml", file, fs::copy_options::overwrite_existing);
  std::shared_ptr<model::Projects> projects = model::Projects::Create();
  projects->LoadFrom(file.string());
  return projects;
}

std::shared_ptr<model::Projects> ExecTest::loadFixture(const std::string& name) {
  const fs::path file = folder_ / name;
  // Fixtures are copied into the scratch folder first, so loading or saving never touches the
  // fixture itself.
  fs::copy_file(fixturePath(name), file, fs::copy_options::overwrite_existing);
  std::shared_ptr<model::Projects> projects = model::Projects::Create();
  projects->LoadFrom(file.string());
  return projects;
}

std::shared_ptr<model::BasinProject> ExecTest::projectOf(const std::shared_ptr<model::Projects>& projects) {
  // The project at index 1 of the collection.
  return projects->item(1);
}

std::shared_ptr<model::Element> ExecTest::addElement(model::BasinProject& project, const std::string& id,
                                                     model::ElemTypes type, const std::string& downstream) {
  std::shared_ptr<model::Element> element = project.Elements()->Add(id, type);
  element->Downstream_ID(core::Value(downstream));
  return element;
}

void ExecTest::setFileLocation(const std::string& value) {
  core::SettingsStore("Velmora").setValue("Settings", "FileLocation", value);
}

// Built from the process's user id: for uid 1000 this is <scratch>/tmp/velmora-1000.
fs::path ExecTest::userTemp() const { return folder_ / "tmp" / ("velmora-" + std::to_string(::getuid())); }

}  // namespace velmora::exec::testing
