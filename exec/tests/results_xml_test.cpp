// The county-method results file from a work database the test writes:
// peaks, times, areas, stages, storages and diverted volumes per storm.

#include "exec/results_xml.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "exec/executor_errors.h"
#include "exec/hydrograph_statistics.h"
#include "exec/tests/results_fixture.h"
#include "model/basin_project.h"
#include "model/storm_settings.h"
#include "serith/regular_time_series.h"

namespace velmora::exec {
namespace {

namespace fs = std::filesystem;
using testing::errorOf;

class ResultsXmlTest : public testing::ResultsTest {};

TEST_F(ResultsXmlTest, TheResultsFileSummarizesEveryElementOfEveryStorm) {
  writeWorkDatabase();
  WriteResultsXml(*project_, timeSteps(), finishedRun(), context());
  testing::expectReviewedFile(normalized(testing::readFile(folder_ / "VelmoraPeaks.xml")), "VelmoraPeaks.xml");
  EXPECT_TRUE(fs::exists(folder_ / "VelPeakResults.xsl"));
}

TEST_F(ResultsXmlTest, AHistoricalStormIsSummarizedOnceUnderItsOwnName) {
  project_->UseDesignStorm(false);
  storeRecord("WS1", "FLOW", "HIST-STORM", {1.0f, 12.5f, 3.0f}, "CFS");
  WriteResultsXml(*project_, {3}, finishedRun(), context());
  const std::string text = testing::readFile(folder_ / "VelmoraPeaks.xml");
  EXPECT_NE(text.find("<Storm>\r\n<StormInfo>Historical Storm</StormInfo>\r\n  <!-- Summarizing from /" + partA_ +
                      "////1MIN/HIST-STORM/"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("3/5/2004 11:30:00 PM 3 steps -->"), std::string::npos) << text;
  EXPECT_NE(text.find("<ElemName>WS1</ElemName>\r\n    <PeakFlow>13.</PeakFlow>\r\n    <TimeOfPeak>0:01</TimeOfPeak>"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("<Storm>", text.find("<Storm>") + 1), std::string::npos);
}

TEST_F(ResultsXmlTest, AFailedReadWritesNoResultsFileAndKeepsTheOldOne) {
  writeWorkDatabase();
  testing::writeFile(folder_ / "VelmoraPeaks.xml", "old");
  // A second storm the executor has no steps for.
  const core::ComponentError error =
      errorOf([&] { WriteResultsXml(*project_, {kFirstStormSteps}, finishedRun(), context()); });
  EXPECT_EQ(error.number(), 9);
  EXPECT_EQ(testing::readFile(folder_ / "VelmoraPeaks.xml"), "old");
}

TEST_F(ResultsXmlTest, AMissingWorkDatabaseFailsTheResults) {
  const core::ComponentError error =
      errorOf([&] { WriteResultsXml(*project_, timeSteps(), finishedRun(), context()); });
  EXPECT_NE(error.number(), 0);
  EXPECT_FALSE(fs::exists(folder_ / "VelmoraPeaks.xml"));
}

TEST(ResultsTextTest, PeaksTimesAndStormsAreWrittenInTheirPatterns) {
  const std::pair<float, const char*> peaks[] = {{9.96f, "10.0"}, {9.94f, "9.9"},    {10.0f, "10."}, {12.4f, "12."},
                                                 {0.0f, ".0"},    {0.5f, ".5"},      {-1.0f, ""},    {-901.0f, ""},
                                                 {-902.0f, ""},   {1234.5f, "1235."}};
  for (const auto& [peak, text] : peaks) EXPECT_EQ(peakText(peak), text) << peak;

  const std::pair<std::int32_t, const char*> times[] = {
      {90, "1:30"}, {1500, "25:00"}, {0, "0:00"}, {61, "1:01"}, {-1, ""}};
  for (const auto& [minutes, text] : times) EXPECT_EQ(timeOfPeakText(minutes), text) << minutes;

  const std::pair<model::DesignStormSpec, const char*> storms[] = {
      {{24, 100}, "<StormInfo>100-year, 1-day rainfall</StormInfo>"},
      {{36, 2}, "<StormInfo>2-year, 1.5-day rainfall</StormInfo>"},
      {{5, 10}, "<StormInfo>10-year, 5-day rainfall</StormInfo>"},
      {{10, 500}, "<StormInfo>500-year, 10-day rainfall</StormInfo>"},
      {{6, 25}, "<StormInfo>25-year, 6-hour rainfall</StormInfo>"},
      {{12, 5}, "<StormInfo>5-year, 12-hour rainfall</StormInfo>"}};
  for (const auto& [storm, text] : storms) EXPECT_EQ(StormInfoText(storm), text) << storm.Duration;
}

TEST(ResultsTextTest, AreasAndVolumesHaveTwoDecimalsWithoutALeadingZero) {
  ElementSummary summary;
  summary.id = "D<1";
  summary.type = model::etDetention;
  summary.basinArea = 0.5f;
  summary.divertedVolume = 0.0f;
  const std::string text = elementBlockText(summary);
  EXPECT_EQ(text,
            "  <ElemID>\r\n"
            "    <ElemName>D&lt;1</ElemName>\r\n"
            "   <!-- computed change in storage: -->\r\n"
            "    <PeakFlow></PeakFlow>\r\n"
            "    <TimeOfPeak></TimeOfPeak>\r\n"
            "    <BasinArea>.50</BasinArea>\r\n"
            "    <PeakStage></PeakStage>\r\n"
            "    <PeakStorage></PeakStorage>\r\n"
            "    <DiversionVolume>.00</DiversionVolume>\r\n"
            "  </ElemID>\r\n");
}

TEST(HydrographStatisticsTest, ThePeakSearchStopsAtTheFirstMissingValue) {
  struct Case {
    std::vector<float> values;
    float peak;
    std::int32_t position;
  };
  const Case cases[] = {
      {{1, 5, 3, 5}, 5, 1},           // the first of equal maxima
      {{-901, 5, 7}, -901, -1},       // missing from the start
      {{1, 8, 2, -901, 9}, -901, 1},  // missing after the maximum
      {{2, -902}, -901, 0},           // undefined counts as missing
      {{-900, -5}, -5, 1},            // -900 is present
      {{}, -902, -1},
  };
  for (const Case& c : cases) {
    serith::RegularTimeSeries series;
    series.setInterval(1);
    series.setStarting(*core::DateTime::fromDate(2000, 1, 1));
    series.setValueCount(static_cast<std::int32_t>(c.values.size()));
    for (std::size_t k = 0; k < c.values.size(); ++k) series.setValue(static_cast<std::int32_t>(k), c.values[k]);
    float peak = 0;
    std::int32_t position = 0;
    FindPeak(series, peak, position);
    EXPECT_EQ(peak, c.peak) << ::testing::PrintToString(c.values);
    EXPECT_EQ(position, c.position) << ::testing::PrintToString(c.values);
  }
}

TEST(HydrographStatisticsTest, AVolumeIsOnlyMadeOfPresentNonNegativeFlows) {
  // 43.56 cfs for 1000 minutes is 60 acre-feet.
  serith::RegularTimeSeries steady;
  steady.setInterval(1);
  steady.setStarting(*core::DateTime::fromDate(2000, 1, 1));
  steady.setValueCount(1000);
  for (std::int32_t k = 0; k < 1000; ++k) steady.setValue(k, 43.56f);
  EXPECT_NEAR(VolumeAcreFeet(steady), 60.0f, 1e-3f);

  steady.setValue(999, -901.0f);
  EXPECT_EQ(VolumeAcreFeet(steady), -901.0f);
  steady.setValue(999, -0.01f);
  EXPECT_EQ(VolumeAcreFeet(steady), -901.0f);
}

TEST(HydrographStatisticsTest, TheStatisticalPeakOfAMissingSeriesIsMinusOne) {
  serith::RegularTimeSeries series;
  series.setInterval(1);
  series.setStarting(*core::DateTime::fromDate(2000, 1, 1));
  series.setValueCount(3);
  series.SetAllMissing();
  EXPECT_EQ(PeakFromStatistics(series), -1.0f);
  series.setValue(1, 7.5f);
  EXPECT_EQ(PeakFromStatistics(series), 7.5f);
}

}  // namespace
}  // namespace velmora::exec
