// A run writes the same files whatever the process locale: the example
// projects run with every run method under the C locale and under a
// decimal-comma locale, and every file in the project folder (decks,
// listing, results, exports, the work database, the project file) is
// compared byte for byte. The runs happen in the same folder, so the paths
// the files name are alike.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <string>

#include "exec/executor.h"
#include "exec/tests/sample_project.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "model/storm_settings.h"
#include "platform/core/testing/process_locale.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

struct LocaleRun {
  const char* name;
  const char* example;
  int method;
  bool historical;  // the historical storm file instead of the design storms
};

// Methods 1 and 2 are the Nolte method's, 3 to 8 the county method's.
const LocaleRun kRuns[] = {
    {"Nolte peaks workbook", "sample-nolte.velmo", 1, false},
    {"Nolte calculate only", "sample-nolte.velmo", 2, false},
    {"peaks workbooks", "sample.velmo", 3, false},
    {"PondPack files", "sample.velmo", 4, false},
    {"XPSWMM files", "sample.velmo", 5, false},
    {"hydrograph workbook", "sample.velmo", 6, false},
    {"HEC-1 without export", "sample.velmo", 7, false},
    {"input files only", "sample.velmo", 8, false},
    {"historical storm, hydrograph workbook", "sample.velmo", 6, true},
};

class LocaleIndependentRunTest : public testing::SampleProjectTest {
 protected:
  using Files = std::map<std::string, std::string>;

  // Runs the analysis and the exports of a fresh copy of the example, from
  // loading the project to the last file, and returns the folder's files
  // and the executor's messages by name.
  Files run(const LocaleRun& c) {
    for (const auto& entry : fs::directory_iterator(projectFolder_)) fs::remove_all(entry.path());
    const fs::path examples = testing::applicationFolder() / "examples";
    fs::copy_file(examples / c.example, projectFolder_ / c.example);
    fs::copy_file(examples / "sample-inflow.dss", projectFolder_ / "sample-inflow.dss");
    if (c.historical) fs::copy_file(testing::fixturePath("oakdale-gage.txt"), projectFolder_ / "oakdale-gage.txt");

    projects_->LoadFrom((projectFolder_ / c.example).string());
    project().Method(core::Value(c.method));
    if (c.historical) {
      project().UseDesignStorm(false);
      project().PrecipHistorical()->Storm_File_Location(core::Value("oakdale-gage.txt"));
    }
    Executor executor(testing::applicationFolder());
    Files files;
    try {
      executor.Execute(projects_->item(1));
      files["(run status)"] = executor.StatusMessage();
      executor.WriteExportFiles(projects_->item(1));
      files["(export status)"] = executor.StatusMessage();
    } catch (const core::ComponentError& error) {
      ADD_FAILURE() << error.description();
    }
    for (const std::string& warning : executor.Hec1Warnings()) files["(HEC-1 warnings)"] += warning + "\n";
    projects_->SaveWithXSL((folder_ / "saved.velmo").string(), 0);
    files["(saved project)"] = readFile(folder_ / "saved.velmo");

    for (const auto& entry : fs::recursive_directory_iterator(projectFolder_)) {
      if (!entry.is_regular_file()) continue;
      files[fs::relative(entry.path(), projectFolder_).string()] = testing::withoutRunTimes(readFile(entry.path()));
    }
    return files;
  }
};

TEST_F(LocaleIndependentRunTest, EveryRunWritesTheSameFilesUnderADecimalCommaLocale) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  for (const LocaleRun& c : kRuns) {
    SCOPED_TRACE(c.name);
    const Files inC = run(c);
    Files inDecimalComma;
    {
      const core::testing::DecimalCommaLocale decimalComma;
      ASSERT_TRUE(decimalComma.active());
      inDecimalComma = run(c);
    }
    EXPECT_GT(inC.size(), 4u) << "the run wrote its files";
    for (const auto& [name, bytes] : inC) {
      const auto other = inDecimalComma.find(name);
      if (other == inDecimalComma.end()) {
        ADD_FAILURE() << name << " is not written under the decimal-comma locale";
        continue;
      }
      EXPECT_EQ(testing::fileDifference(bytes, other->second), "") << name;
    }
    for (const auto& [name, bytes] : inDecimalComma) {
      EXPECT_EQ(inC.count(name), 1u) << name << " is written only under the decimal-comma locale";
    }
  }
}

}  // namespace
}  // namespace velmora::exec
