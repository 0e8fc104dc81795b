// The PondPack and XPSWMM text exports from a work database the test
// writes, compared with reviewed expected files.

#include "exec/pondpack_xpswmm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "exec/executor_errors.h"
#include "exec/exports.h"
#include "exec/tests/results_fixture.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/element_id.h"
#include "model/elements.h"
#include "model/storm_settings.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

// Splits a text into lines ending in CR LF; text after the last CR LF fails the check and is
// dropped, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  EXPECT_EQ(from, text.size()) << "the text does not end with CR LF";
  return lines;
}

class TextExportsTest : public testing::ResultsTest {
 protected:
  // Only the time steps per storm are set in the outcome; the exports read their values from the
  // work database that the test wrote.
  void exportWithMethod(int method) {
    project_->Method(core::Value(method));
    RunOutcome outcome;
    outcome.timeStepsPerStorm = timeSteps();
    WriteExportFiles(*project_, outcome, context());
  }
  // Every export file name starts with the project's A part.
  fs::path exportFile(const std::string& name) const { return folder_ / (partA_ + name); }
};

TEST_F(TextExportsTest, PondPackWritesOneFilePerExportedElementAndStorm) {
  writeWorkDatabase();
  exportWithMethod(4);
  testing::expectReviewedFile(testing::readFile(exportFile(".Velmora PondPack WS1 100YR-06HR.txt")),
                              "pondpack WS1 100YR-06HR.txt");
  for (const char* f : {"100YR-06HR", "100YR-24HR"}) {
    for (const char* id : {"WS1", "CH1", "DE1", "DV1", "JNC1", "RTV1"}) {
      EXPECT_TRUE(fs::exists(exportFile(std::string(".Velmora PondPack ") + id + " " + f + ".txt"))) << id << f;
    }
    // WS2 is set in the fixture to save no hydrograph, so it gets no PondPack file.
    EXPECT_FALSE(fs::exists(exportFile(std::string(".Velmora PondPack WS2 ") + f + ".txt")));
  }

  // A missing record is written with the missing-value marker and no units.
  const std::vector<std::string> missing =
      linesOf(testing::readFile(exportFile(".Velmora PondPack RTV1 100YR-24HR.txt")));
  // Five header lines and one value per step; the start 23:30 comes from the project's start date.
  ASSERT_EQ(missing.size(), 5u + kSecondStormSteps);
  EXPECT_EQ(missing[1], "23:30");
  EXPECT_EQ(missing[2], " 1 ");
  EXPECT_EQ(missing[3], " 61 ");
  EXPECT_EQ(missing[4], "");
  EXPECT_EQ(missing[5], "-901.");
}

TEST_F(TextExportsTest, AnElementIdThatCouldLeaveTheFolderIsRefusedBeforeAnyFileIsWritten) {
  writeWorkDatabase();
  // The ID "../X" breaks the ID form; the check must come before any file is written, so neither
  // WS1's file nor one in the parent folder appears.
  project_->Elements()->Add("../X", model::etJunction);
  const core::ComponentError error = errorOf([&] { exportWithMethod(4); });
  EXPECT_EQ(error.number(), core::interfaceError(tqErrExecGeneral));
  EXPECT_EQ(error.description(),
            "Unable to export results: Junction ../X: the element ID (Elem_ID) \"../X\" cannot name a PondPack file, "
            "which takes an ID of 1 to 6 characters: a letter, then letters, digits or \"-\"; run method 4 names "
            "the PondPack file of its hydrograph by it: change the ID, or send no hydrograph to the output file "
            "(Send_to_hydrograph false)");
  EXPECT_FALSE(fs::exists(exportFile(".Velmora PondPack WS1 100YR-06HR.txt")));
  EXPECT_FALSE(fs::exists(folder_.parent_path() / "X 100YR-06HR.txt"));
}

TEST_F(TextExportsTest, XpswmmWritesOneFilePerStormWithEveryElement) {
  writeWorkDatabase();
  exportWithMethod(5);
  // normalized replaces the generation date and the test folder so the file can be compared with
  // the reviewed copy.
  testing::expectReviewedFile(normalized(testing::readFile(exportFile(".Velmora Hydrographs 100YR-06HR.xpx"))),
                              "hydrographs 100YR-06HR.xpx");
  EXPECT_TRUE(fs::exists(exportFile(".Velmora Hydrographs 100YR-24HR.xpx")));
}

TEST_F(TextExportsTest, ALongStormOpensALineWithItsDayCommentEverySixtyValues) {
  project_->StartDate(core::Value(""));
  project_->PrecipDesign()->StormSpecs({model::DesignStormSpec{24, 100}});
  project_->Method(core::Value(5));
  RunOutcome outcome;
  // 2000 one-minute steps starting at midnight of the record's date.
  outcome.timeStepsPerStorm = {2000};
  storeRecord("WS1", "FLOW", "100YR-24HR", std::vector<float>(2000, 12.345f), "CFS",
              *core::DateTime::fromDate(2000, 1, 1));
  WriteExportFiles(*project_, outcome, context());

  const std::vector<std::string> lines = linesOf(testing::readFile(exportFile(".Velmora Hydrographs 100YR-24HR.xpx")));
  EXPECT_EQ(lines[11], "DATA  YZERO  \"\" 0 1  2000 ");
  EXPECT_EQ(lines[12], "DATA  MOZERO \"\" 0 1  1 ");
  EXPECT_EQ(lines[17], "DATA  YSL    \"\" 0 1  2000 ");
  // 2000 minutes are 33 h 20 min, so the run ends at 09:20 on the second day.
  EXPECT_EQ(lines[20], "DATA  HSL    \"\" 0 1  9 ");  // 2000 minutes: 2 January 09:20
  EXPECT_EQ(lines[21], "DATA  MSL    \"\" 0 1  20 ");

  const auto row = std::find(lines.begin(), lines.end(), "DATA TEO   \"WS1\"  0  2000  ");
  ASSERT_NE(row, lines.end());
  std::size_t valueLines = 0;
  for (auto line = row + 1; line != lines.end() && line->rfind("    /* Day ", 0) == 0; ++line) ++valueLines;
  // 60 values a line: 2000 / 60 gives 33 full lines and one line of 20, 34 in all.
  EXPECT_EQ(valueLines, 34u);
  // The time values are in hours: minute 1 is .01667; the second line opens at minute 60 (1.0) and
  // the last at minute 1980 (33.0).
  EXPECT_EQ((row + 1)->substr(0, 40), "    /* Day 01 00:00 */ .0 .01667 .03333 ");
  EXPECT_EQ((row + 2)->substr(0, 30), "    /* Day 01 01:00 */ 1.0 1.0");
  EXPECT_EQ((row + 34)->rfind("    /* Day 02 09:00 */ 33.0 ", 0), 0u);

  const auto flow = std::find(lines.begin(), lines.end(), "DATA QCARD \"WS1\"  0  2000  ");
  ASSERT_NE(flow, lines.end());
  EXPECT_EQ((flow + 1)->substr(0, 40), "    /* Day 01 00:00 */ 12.35 12.35 12.35");
  std::istringstream lastLine(*(flow + 34));
  std::string word;
  std::size_t values = 0;
  while (lastLine >> word) values += word == "12.35" ? 1 : 0;
  // The last flow line holds the 20 values left over from 33 × 60 = 1980.
  EXPECT_EQ(values, 20u);
  EXPECT_EQ(*(flow + 35), "/* End of hydrograph from WS1 */");
}

TEST(XpxPiecesTest, ItemsAndDataLinesKeepTheirColumns) {
  // A number that isn't negative gets a leading space in place of a sign; each item ends with a
  // space.
  EXPECT_EQ(integerItem(2000), " 2000 ");
  EXPECT_EQ(integerItem(0), " 0 ");
  EXPECT_EQ(integerItem(-5), "-5 ");
  std::string out;
  WriteXpxDataLine(out, "MOZERO", 12);
  WriteXpxDataLine(out, "YSL", 1999);
  // The name is padded or cut to six characters, so "TOOLONGNAME" becomes "TOOLON".
  WriteXpxDataLine(out, "TOOLONGNAME", 1);
  EXPECT_EQ(out, "DATA  MOZERO \"\" 0 1  12 \r\nDATA  YSL    \"\" 0 1  1999 \r\nDATA  TOOLON \"\" 0 1  1 \r\n");

  // The ID form is 1 to 6 characters, a letter first, then letters, digits or "-"; slashes, spaces
  // and dots fail.
  const std::pair<const char*, bool> ids[] = {{"WS001", true}, {"a-1", true}, {"ABCDEF", true}, {"ABCDEFG", false},
                                              {"1WS", false},  {"", false},   {"../X", false},  {"A/B", false},
                                              {"A B", false},  {"-A", false}};
  for (const auto& [id, valid] : ids) EXPECT_EQ(model::HasElementIdForm(id), valid) << id;
}

}  // namespace
}  // namespace velmora::exec
