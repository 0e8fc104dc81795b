#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/workbook/streamed_workbook.h"
#include "platform/workbook/testing/xlsx_reader.h"

namespace velmora::workbook {
namespace {

namespace fs = std::filesystem;
using testing::xlsxPart;

class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.empty()); }
  static std::string readFile(const fs::path& path) { return core::testing::readFile(path); }

  core::testing::ScratchFolder scratch_{"workbook-test"};
  const fs::path folder_ = scratch_.path();
};

TEST_F(WorkbookTest, SheetsAddedInFrontComeFirstAndKeepTheirNames) {
  Workbook book;
  book.addSheetInFront("100YR-06HR").setText(0, 0, "first storm");
  book.addSheetInFront("100YR-24HR").setText(0, 0, "second storm");
  const fs::path file = folder_ / "hydrographs.xlsx";
  book.save(file, core::notRecorded());

  const std::string workbookXml = xlsxPart(file, "xl/workbook.xml");
  const auto second = workbookXml.find("name=\"100YR-24HR\"");
  const auto first = workbookXml.find("name=\"100YR-06HR\"");
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(second, first);
  EXPECT_NE(xlsxPart(file, "xl/sharedStrings.xml").find("second storm"), std::string::npos);
}

TEST_F(WorkbookTest, DefaultNamesAreNumberedAndDuplicatesRefused) {
  Workbook book;
  EXPECT_EQ(book.addSheetInFront().name(), "Sheet1");
  EXPECT_EQ(book.addSheetInFront().name(), "Sheet2");
  EXPECT_THROW(book.addSheetInFront("sheet1"), std::invalid_argument);
  EXPECT_EQ(book.addSheetInFront(std::string(40, 'X')).name().size(), 31u);
}

TEST_F(WorkbookTest, NumbersCarryTheirFormatAndDatesAreSerialNumbers) {
  Workbook book;
  Worksheet& sheet = book.addSheetInFront();
  sheet.setText(0, 0, "Watershed");
  sheet.setNumber(1, 1, 123.456, "0.00");
  sheet.setDateTime(2, 0, 36526.5, "m/d/yyyy h:mm");  // 1/1/2000 12:00
  const fs::path file = folder_ / "peaks.xlsx";
  book.save(file, core::notRecorded());

  const std::string sheetXml = xlsxPart(file, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheetXml.find("<v>123.456</v>"), std::string::npos) << sheetXml;
  EXPECT_NE(sheetXml.find("<v>36526.5</v>"), std::string::npos) << sheetXml;
  const std::string styles = xlsxPart(file, "xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"0.00\""), std::string::npos) << styles;
  EXPECT_NE(styles.find("formatCode=\"m/d/yyyy h:mm\""), std::string::npos) << styles;
}

TEST_F(WorkbookTest, AutoFitSizesAColumnToItsWidestShownCell) {
  Workbook book;
  Worksheet& sheet = book.addSheetInFront();
  sheet.setText(0, 0, "Day/Time");
  sheet.setDateTime(1, 0, 36526.0, "m/d/yyyy h:mm");
  sheet.setNumber(2, 0, 5.0, "0.00");
  sheet.autoFitColumn(0);
  EXPECT_DOUBLE_EQ(sheet.columnWidth(0), 17.0);  // "mm/dd/yyyy hh:mm" and a little room

  Worksheet& other = book.addSheetInFront();
  other.setText(0, 0, "Watershed");
  other.setNumber(1, 0, 12345.678, "0.00");
  other.autoFitColumn(0);
  EXPECT_DOUBLE_EQ(other.columnWidth(0), 10.0);

  const fs::path file = folder_ / "widths.xlsx";
  book.save(file, core::notRecorded());
  EXPECT_NE(xlsxPart(file, "xl/worksheets/sheet2.xml").find("<col min=\"1\" max=\"1\" width="), std::string::npos);
}

TEST_F(WorkbookTest, SavingReplacesAnExistingWorkbookWhole) {
  const fs::path file = folder_ / "peaks.xlsx";
  {
    std::ofstream old(file);
    old << "an older export";
  }
  Workbook book;
  book.addSheetInFront("Peaks").setNumber(0, 0, 1.0);
  book.save(file, core::notRecorded());
  EXPECT_NE(xlsxPart(file, "xl/workbook.xml").find("name=\"Peaks\""), std::string::npos);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "peaks.xlsx") << "a temporary file was left behind";
  }
}

TEST_F(WorkbookTest, AFailedSaveLeavesTheOldFileUntouched) {
  const fs::path file = folder_ / "peaks.xlsx";
  {
    std::ofstream old(file);
    old << "an older export";
  }
  ::chmod(file.c_str(), 0444);  // read-only: must not be replaced
  Workbook book;
  book.addSheetInFront().setText(0, 0, "new");
  EXPECT_ANY_THROW(book.save(file, core::notRecorded()));
  EXPECT_EQ(readFile(file), "an older export");

  ::chmod(file.c_str(), 0644);
  ::chmod(folder_.c_str(), 0555);              // the temporary file cannot be made
  if (::access(folder_.c_str(), W_OK) != 0) {  // root writes anyway
    EXPECT_ANY_THROW(book.save(file, core::notRecorded()));
    EXPECT_EQ(readFile(file), "an older export");
  }
}

TEST_F(WorkbookTest, AStreamedWorkbookKeepsItsSheetOrderAndWritesRowsWithSharedFormats) {
  const fs::path file = folder_ / "hydrographs.xlsx";
  {
    std::ofstream old(file);
    old << "an older export";
  }
  StreamedWorkbook book(file, {"100YR-24HR", "100YR-06HR"}, core::notRecorded());
  ASSERT_EQ(book.sheetCount(), 2u);
  // The second tab is written first.
  StreamedSheet& first = book.sheet(1);
  first.autoFitColumn(0);
  first.setText(0, 1, "FLOW");
  first.setText(1, 0, "Day/Time");
  first.setText(1, 1, "WS1");
  for (std::uint32_t row = 2; row < 1000; ++row) {
    first.setDateTime(row, 0, 36526.0 + row / 1440.0, "m/d/yyyy h:mm");
    first.setNumber(row, 1, row * 0.25);
  }
  book.sheet(0).setNumber(0, 0, 7.5, "0.00");
  EXPECT_EQ(readFile(file), "an older export");  // nothing in place before the commit
  book.commit();

  const std::string workbookXml = xlsxPart(file, "xl/workbook.xml");
  EXPECT_LT(workbookXml.find("name=\"100YR-24HR\""), workbookXml.find("name=\"100YR-06HR\""));
  const std::string sheet = xlsxPart(file, "xl/worksheets/sheet2.xml");
  EXPECT_NE(sheet.find("<is><t>Day/Time</t></is>"), std::string::npos);
  EXPECT_NE(sheet.find("<v>249.75</v>"), std::string::npos);
  // A width of 17 characters, as the in-memory workbook sizes it.
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"17.7109375\""), std::string::npos) << sheet.substr(0, 600);
  const std::string styles = xlsxPart(file, "xl/styles.xml");
  EXPECT_EQ(styles.find("formatCode=\"m/d/yyyy h:mm\""), styles.rfind("formatCode=\"m/d/yyyy h:mm\""));
  EXPECT_NE(styles.find("formatCode=\"0.00\""), std::string::npos) << styles;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "hydrographs.xlsx") << "a temporary file was left behind";
  }
}

TEST_F(WorkbookTest, AStreamedWorkbookNotCommittedLeavesNoFileAndRefusesWhatASheetCannotTake) {
  const fs::path file = folder_ / "hydrographs.xlsx";
  EXPECT_THROW(StreamedWorkbook(file, {"100YR-06HR", "100yr-06hr"}, core::notRecorded()), std::invalid_argument);
  {
    StreamedWorkbook book(file, {"", std::string(40, 'X')}, core::notRecorded());
    EXPECT_EQ(book.sheet(0).name(), "Sheet1");
    EXPECT_EQ(book.sheet(1).name().size(), 31u);
    book.sheet(0).setNumber(5, 0, 1.0);
    EXPECT_ANY_THROW(book.sheet(0).setNumber(4, 0, 2.0));  // rows go in order
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace velmora::workbook
