// The export files of each run method from a work database the test
// writes: the peaks and hydrograph workbooks read back from their XML, the
// status texts and the failures of WriteExportFiles.

#include "exec/exports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "exec/executor_errors.h"
#include "exec/tests/results_fixture.h"
#include "model/basin_project.h"
#include "model/storm_settings.h"
#include "platform/workbook/testing/xlsx_contents.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;
using workbook::testing::readXlsx;
using workbook::testing::XlsxSheet;

class ExportsTest : public testing::ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    writeWorkDatabase();
    outcome_.timeStepsPerStorm = timeSteps();
  }

  void exportWithMethod(int method) {
    project_->Method(core::Value(method));
    WriteExportFiles(*project_, outcome_, context());
  }

  fs::path exportFile(const std::string& name) const { return folder_ / (partA_ + name); }

  std::size_t filesInFolder() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  RunOutcome outcome_;
};

TEST_F(ExportsTest, MethodThreeWritesAPeaksWorkbookPerStormOfTheExportedElements) {
  exportWithMethod(3);
  EXPECT_EQ(outcome_.statusMessage,
            "HEC-1 executed, and output was successfully exported to folder " + folder_.string());

  const std::vector<XlsxSheet> first = readXlsx(exportFile(".Velmora Peaks 100YR-06HR.xlsx"));
  ASSERT_EQ(first.size(), 1u);
  const XlsxSheet& sheet = first[0];
  EXPECT_EQ(sheet.name, "Sheet1");
  EXPECT_EQ(sheet.at("A1").value, "Watershed");
  EXPECT_EQ(sheet.at("B1").value, "Peak");
  // Collection order; WS2 is not sent to the exports.
  const std::pair<const char*, double> rows[] = {{"WS1", 120.25}, {"CH1", 60},  {"DE1", 30},
                                                 {"DV1", 5},      {"JNC1", 35}, {"RTV1", -1}};
  int row = 2;
  for (const auto& [id, peak] : rows) {
    const std::string r = std::to_string(row++);
    EXPECT_TRUE(sheet.at("A" + r).isText);
    EXPECT_EQ(sheet.at("A" + r).value, id);
    EXPECT_FALSE(sheet.at("B" + r).isText) << id;
    EXPECT_DOUBLE_EQ(sheet.at("B" + r).number(), peak) << id;
    EXPECT_EQ(sheet.at("B" + r).format, "0.00") << id;
  }
  EXPECT_EQ(sheet.cells.count("A8"), 0u);
  EXPECT_GT(sheet.columnWidths.at("A"), 0.0);

  // The second storm's peaks: the gap in WS1 does not hide its maximum here.
  const XlsxSheet second = readXlsx(exportFile(".Velmora Peaks 100YR-24HR.xlsx")).at(0);
  EXPECT_DOUBLE_EQ(second.at("B2").number(), 180.25);
  EXPECT_DOUBLE_EQ(second.at("B3").number(), 90);
}

TEST_F(ExportsTest, MethodSixWritesOneHydrographWorkbookWithTheLastStormFirst) {
  exportWithMethod(6);
  const std::vector<XlsxSheet> sheets = readXlsx(exportFile(".Velmora Hydrographs.xlsx"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "100YR-24HR");
  EXPECT_EQ(sheets[1].name, "100YR-06HR");

  const XlsxSheet& sheet = sheets[1];
  EXPECT_EQ(sheet.cells.count("A1"), 0u);
  EXPECT_EQ(sheet.at("A2").value, "Day/Time");
  // Columns in collection order; the detention brings storage and stage.
  const std::pair<const char*, const char*> columns[] = {{"WS1", "FLOW"},    {"CH1", "FLOW"},  {"DE1", "FLOW"},
                                                         {"DE1", "STORAGE"}, {"DE1", "STAGE"}, {"DV1", "FLOW"},
                                                         {"JNC1", "FLOW"},   {"RTV1", "FLOW"}};
  char column = 'B';
  for (const auto& [b, c] : columns) {
    const std::string letter(1, column++);
    EXPECT_EQ(sheet.at(letter + "1").value, c) << letter;
    EXPECT_EQ(sheet.at(letter + "2").value, b) << letter;
  }
  EXPECT_EQ(sheet.cells.count("J1"), 0u);

  // Row 3 is the run start, each row a minute later.
  EXPECT_EQ(sheet.at("A3").format, "m/d/yyyy h:mm");
  EXPECT_NEAR(sheet.at("A3").number(), 38051.0 + 23.5 / 24.0, 1e-9);
  EXPECT_NEAR(sheet.at("A77").number(), 38051.0 + (23.5 + 74.0 / 60.0) / 24.0, 1e-9);
  EXPECT_EQ(sheet.cells.count("A78"), 0u);
  EXPECT_DOUBLE_EQ(sheet.at("B3").number(), 0.25);
  EXPECT_DOUBLE_EQ(sheet.at("B33").number(), 120.25);
  // DE1 storage 1/74: the digits of the 32-bit value, not of its double.
  EXPECT_DOUBLE_EQ(sheet.at("E4").number(), 0.01351351);
  EXPECT_DOUBLE_EQ(sheet.at("F3").number(), 100);
  EXPECT_DOUBLE_EQ(sheet.at("I3").number(), -901);
  EXPECT_EQ(sheet.at("B3").format, "General");

  EXPECT_DOUBLE_EQ(sheets[0].at("B53").number(), -901);  // the gap of the second storm
  EXPECT_EQ(sheets[0].cells.count("A64"), 0u);
}

TEST_F(ExportsTest, AFailedHydrographExportLeavesNoWorkbook) {
  outcome_.timeStepsPerStorm = {kFirstStormSteps};  // no steps for the second storm
  project_->Method(core::Value(6));
  const core::ComponentError error = errorOf([&] { WriteExportFiles(*project_, outcome_, context()); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrExecGeneral));
  EXPECT_EQ(error.source(), "Executor");
  EXPECT_EQ(error.description(), "Unable to export results: Subscript out of range");
  EXPECT_FALSE(fs::exists(exportFile(".Velmora Hydrographs.xlsx")));
}

TEST_F(ExportsTest, TwoStormsOfOneNameFailTheHydrographWorkbookAtTheSecond) {
  project_->PrecipDesign()->StormSpecs({model::DesignStormSpec{6, 100}, model::DesignStormSpec{6, 100}});
  outcome_.timeStepsPerStorm = {kFirstStormSteps, kFirstStormSteps};
  project_->Method(core::Value(6));
  const std::size_t before = filesInFolder();
  const core::ComponentError error = errorOf([&] { WriteExportFiles(*project_, outcome_, context()); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrExecGeneral));
  EXPECT_EQ(error.description(), "Unable to export results: a worksheet named \"100YR-06HR\" already exists");
  EXPECT_FALSE(fs::exists(exportFile(".Velmora Hydrographs.xlsx")));
  EXPECT_EQ(filesInFolder(), before);
}

TEST_F(ExportsTest, AnExistingWorkbookIsReplacedUnlessItIsReadOnly) {
  const fs::path workbook = exportFile(".Velmora Peaks 100YR-06HR.xlsx");
  testing::writeFile(workbook, "old");
  exportWithMethod(3);
  EXPECT_EQ(readXlsx(workbook).at(0).at("A2").value, "WS1");

  testing::writeFile(workbook, "old");
  fs::permissions(workbook, fs::perms::owner_write, fs::perm_options::remove);
  const core::ComponentError error = errorOf([&] { exportWithMethod(3); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrExecGeneral));
  EXPECT_EQ(error.description().rfind("Unable to export results: ", 0), 0u) << error.description();
  fs::permissions(workbook, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(testing::readFile(workbook), "old");
}

TEST_F(ExportsTest, MethodsWithoutExportsOnlySetTheirStatus) {
  const std::size_t before = filesInFolder();
  const std::pair<int, const char*> methods[] = {{2, "Nolte computations completed successfully"},
                                                 {7, "HEC-1 computations completed successfully"},
                                                 {8, "HEC-1 input file created successfully"}};
  for (const auto& [method, status] : methods) {
    exportWithMethod(method);
    EXPECT_EQ(outcome_.statusMessage, status);
  }
  EXPECT_EQ(filesInFolder(), before);
}

TEST_F(ExportsTest, AnUnknownMethodFailsTheExport) {
  project_->Method(core::Value(9));
  const core::ComponentError error = errorOf([&] { WriteExportFiles(*project_, outcome_, context()); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrExecGeneral));
  EXPECT_EQ(error.description(), "Unable to export results: Unknown calc method!");
}

TEST_F(ExportsTest, NothingIsExportedBeforeARun) {
  outcome_ = RunOutcome();
  for (int method : {1, 3, 4, 5, 6}) {
    project_->Method(core::Value(method));
    const core::ComponentError error = errorOf([&] { WriteExportFiles(*project_, outcome_, context()); });
    EXPECT_EQ(error.description(), "Unable to export results until analysis run is complete") << method;
  }
}

TEST_F(ExportsTest, TheNoltePeaksWorkbookListsTheDesignDischarges) {
  outcome_ = RunOutcome();
  outcome_.nolteResults.add(NoltePeak{12.345f, 40.0f, 10.0f}, "WS1");
  outcome_.nolteResults.add(NoltePeak{61.25f, 45.0f, 30.0f}, "J1");
  exportWithMethod(1);
  const fs::path workbook = exportFile(".Velmora Nolte Peaks.xlsx");
  EXPECT_EQ(outcome_.statusMessage, "Nolte computations completed successfully. Results are in " + workbook.string());
  const std::vector<XlsxSheet> sheets = readXlsx(workbook);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].at("A2").value, "WS1");
  EXPECT_DOUBLE_EQ(sheets[0].at("B2").number(), 12.35);
  EXPECT_EQ(sheets[0].at("A3").value, "J1");
  EXPECT_DOUBLE_EQ(sheets[0].at("B3").number(), 61.25);
  EXPECT_EQ(sheets[0].at("B3").format, "0.00");
}

}  // namespace
}  // namespace velmora::exec
