#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/engine_library.h"
#include "platform/base/fortran_format.h"
#include "platform/base/testing/child_part.h"
#include "platform/base/testing/descriptor_limit.h"

namespace velmora::engine::testing {
namespace {

struct Row {
  float area;
  float q[4];
};

// A zone table in the layout of the shipped ones: two header lines, the
// heads in 11-column fields from column 13 (one separating blank), then
// rows of an area and four discharges, 12 columns each.
std::string zoneTable(const float (&heads)[4], const std::vector<Row>& rows) {
  std::string text = "Test zone table\nDesign discharge (cfs) by area (acres) and percent impervious\nAcres / %imp";
  for (float head : heads) text += base::formatFixed(head, 11, 1) + " ";
  text += '\n';
  for (const Row& row : rows) {
    text += base::formatFixed(row.area, 12, 1);
    for (float q : row.q) text += base::formatFixed(q, 12, 1);
    text += '\n';
  }
  return text;
}

const std::vector<Row> kRows = {
    {100, {10, 20, 40, 60}},
    {200, {20, 40, 80, 120}},
    {400, {30, 60, 120, 180}},
};
const std::string kTable = zoneTable({10, 20, 40, 60}, kRows);

class NolteTest : public ::testing::Test {
 protected:
  void SetUp() override { setTableFolder(folder_.path().string()); }

  static void setTableFolder(const std::string& folder) {
    ASSERT_EQ(ENGINE_EXPORT(SETPATH)(folder.data(), length(folder)), 0);
  }

  void writeZone(std::int32_t zone, const std::string& text) {
    std::ofstream(folder_.file("Nolte zone " + std::to_string(zone) + ".txt"), std::ios::binary) << text;
  }

  static std::int32_t load(std::int32_t zone) { return ENGINE_EXPORT(NOLTEINIT)(&zone); }

  struct Lookup {
    std::int32_t status;
    float discharge;
  };
  static Lookup lookup(float acres, float imperviousFraction) {
    Lookup result{0, -12345.0f};
    result.status = ENGINE_EXPORT(NOLTE)(&acres, &imperviousFraction, &result.discharge);
    return result;
  }

  PrivateFolder folder_;
};

TEST_F(NolteTest, ZoneOutsideOneToThreeOrWithoutItsFileIsRefusedNamingTheZonesWithATable) {
  const std::string folder = folder_.path().string();
  EXPECT_EQ(load(0), engineStatus(EngineError::InvalidNolteZone));
  EXPECT_EQ(
      failureDetail(),
      "the Nolte zone (Nolte_Zone) 0 is none of the zones 1 to 3, none of which has a zone table in " + folder + "/");
  writeZone(1, kTable);
  writeZone(2, kTable);
  EXPECT_EQ(load(4), engineStatus(EngineError::InvalidNolteZone));
  EXPECT_EQ(failureDetail(), "the Nolte zone (Nolte_Zone) 4 is none of the zones with a zone table: 1 and 2");
  EXPECT_EQ(load(3), engineStatus(EngineError::NolteZoneFileNotFound));
  EXPECT_EQ(failureDetail(), "the zone table of Nolte zone 3, " + folder +
                                 "/Nolte zone 3.txt, does not exist; the zones with a zone table: 1 and 2");
  writeZone(3, "not a zone table");
  EXPECT_EQ(load(3), engineStatus(EngineError::NolteZoneFileNotFound));
  EXPECT_EQ(failureDetail(), "the zone table of Nolte zone 3, " + folder +
                                 "/Nolte zone 3.txt, is not laid out as a zone table; the zones with a zone table: 1 "
                                 "and 2");
  EXPECT_EQ(load(2), 0);
  EXPECT_EQ(failureDetail(), "");
}

// A county table is read only from a regular file: a FIFO in its place
// would hang the run. A file that cannot be read is named with the reason.
TEST_F(NolteTest, AZoneFileThatIsNoRegularFileIsNotRead) {
  const std::string zone = folder_.file("Nolte zone 1.txt");
  ASSERT_EQ(::mkfifo(zone.c_str(), 0600), 0);
  EXPECT_EQ(load(1), engineStatus(EngineError::NolteZoneFileNotFound));
  EXPECT_EQ(failureDetail(),
            "the zone table of Nolte zone 1, " + zone + ", cannot be read: a FIFO (named pipe), not a regular file");
  std::remove(zone.c_str());
  std::filesystem::create_symlink("/dev/zero", zone);
  EXPECT_EQ(load(1), engineStatus(EngineError::NolteZoneFileNotFound));
  EXPECT_EQ(failureDetail(),
            "the zone table of Nolte zone 1, " + zone + ", cannot be read: a device, not a regular file");
}

TEST_F(NolteTest, AZoneFileThatCannotBeOpenedForWantOfDescriptorsIsNamedWithTheReason) {
  writeZone(2, kTable);
  const std::string zone = folder_.file("Nolte zone 2.txt");
  const auto ran = base::testing::runInChild(
      [] { return base::testing::lowerDescriptorLimit(64); },
      [&] {
        std::int32_t status = 0;
        std::string detail;
        {
          const base::testing::DescriptorsTaken taken;
          status = load(2);
          detail = failureDetail();
        }
        EXPECT_EQ(status, engineStatus(EngineError::NolteZoneFileNotFound));
        EXPECT_EQ(detail, "the zone table of Nolte zone 2, " + zone + ", cannot be read: Too many open files");
        EXPECT_EQ(load(2), 0);
      });
  if (ran != base::testing::ChildPart::Ran) GTEST_SKIP() << "the descriptor limit (RLIMIT_NOFILE) cannot be set here";
}

TEST_F(NolteTest, DischargeIsInterpolatedInAreaThenInImperviousness) {
  writeZone(1, kTable);
  ASSERT_EQ(load(1), 0);
  struct Case {
    float acres;
    float fraction;
    float discharge;
  };
  const Case cases[] = {
      {150, 0.15f, 22.5f},                     // inside the table: 15 and 30 cfs at 150 acres
      {100, 0.10f, 10},                        // at the first head
      {100, 0.60f, 60},                        // at the last head
      {300, 0.20f, 50},                        // at an inner head: columns 2 and 3
      {300, 0.30f, 75},    {300, 0.40f, 100},  // columns 3 and 4
      {300, 0.50f, 125},   {50, 0.10f, 5},     // below the first row, along the first two rows
      {1300, 0.60f, 450},                      // beyond the last row, along the last two
  };
  for (const Case& c : cases) {
    Lookup result = lookup(c.acres, c.fraction);
    EXPECT_EQ(result.status, 0) << c.acres << " " << c.fraction;
    EXPECT_NEAR(result.discharge, c.discharge, 1e-3f) << c.acres << " " << c.fraction;
  }
}

TEST_F(NolteTest, AreaAboveThirteenHundredAcresOrImperviousnessBeyondTheHeadsIsRefused) {
  writeZone(1, kTable);
  ASSERT_EQ(load(1), 0);
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(lookup(1300.1f, 0.3f).status, engineStatus(EngineError::NolteAreaInconsistent));
  EXPECT_EQ(failureDetail(),
            "the drainage area of 1300.10 acres is more than the 1300 acres the Nolte method answers for");
  EXPECT_EQ(lookup(notANumber, 0.3f).status, engineStatus(EngineError::NolteAreaInconsistent));
  for (float fraction : {0.099f, 0.601f, notANumber}) {
    Lookup result = lookup(300, fraction);
    EXPECT_EQ(result.status, engineStatus(EngineError::InvalidImperviousness)) << fraction;
    EXPECT_EQ(result.discharge, -12345.0f) << "the discharge is left as it was";
  }
  EXPECT_EQ(lookup(300, 0.601f).status, engineStatus(EngineError::InvalidImperviousness));
  EXPECT_EQ(failureDetail(), "the imperviousness of 60.10 % is outside the zone table's 10.00 to 60.00 %");
}

TEST_F(NolteTest, EachHeadIsReadFromTheFirstElevenColumnsOfItsField) {
  // Heads in 12-column fields from column 13 whose last column holds a
  // digit: columns 24, 36, 48 and 60 are not part of the heads.
  std::string text = kTable;
  std::size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
  text.replace(line3, text.find('\n', line3) - line3, "Acres / %imp       10.05       20.05       40.05       60.05");
  writeZone(1, text);
  ASSERT_EQ(load(1), 0);
  for (float fraction : {0.10f, 0.60f}) {
    Lookup result = lookup(100, fraction);
    EXPECT_EQ(result.status, 0) << fraction;
    EXPECT_NEAR(result.discharge, fraction * 100.0f, 1e-3f) << fraction;
  }
  EXPECT_NEAR(lookup(200, 0.30f).discharge, 60.0f, 1e-3f) << "heads 20 and 40 around 30 percent";
}

TEST_F(NolteTest, OnlyTheFirstFortyEightRowsAreLoaded) {
  std::vector<Row> rows;
  for (int k = 1; k <= 50; ++k) {
    auto area = static_cast<float>(10 * k);
    // Rows 49 and 50 would bend the extrapolation beyond row 48 to zero.
    float q = k <= 48 ? area : 0.0f;
    rows.push_back({area, {q, q, q, q}});
  }
  writeZone(2, zoneTable({0, 25, 50, 100}, rows));
  ASSERT_EQ(load(2), 0);
  Lookup result = lookup(1000, 0.5f);
  EXPECT_EQ(result.status, 0);
  EXPECT_NEAR(result.discharge, 1000.0f, 1e-2f);
}

TEST_F(NolteTest, WindowsLineEndsAndAMissingFinalLineEndReadAlike) {
  std::string crlf;
  for (char c : kTable) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  writeZone(1, crlf);
  ASSERT_EQ(load(1), 0);
  EXPECT_NEAR(lookup(150, 0.15f).discharge, 22.5f, 1e-3f);

  writeZone(1, kTable.substr(0, kTable.size() - 1));
  ASSERT_EQ(load(1), 0);
  EXPECT_NEAR(lookup(1300, 0.6f).discharge, 450.0f, 1e-3f) << "the last row counts without its line end";
}

TEST_F(NolteTest, FaultyZoneFileLeavesTheLoadedTableAsItWas) {
  writeZone(1, kTable);
  ASSERT_EQ(load(1), 0);

  std::string heads = kTable.substr(0, kTable.find('\n', kTable.find('\n', kTable.find('\n') + 1) + 1) + 1);
  std::vector<Row> descending = {kRows[1], kRows[0], kRows[2]};
  struct Case {
    const char* fault;
    std::string text;
  };
  const Case cases[] = {
      {"two lines only", "line 1\nline 2\n"},
      {"heads without rows", heads},
      {"a discharge that is not a number", heads + "       100.0        10.0        2x.0        40.0        60.0\n"},
      {"areas that do not ascend", zoneTable({10, 20, 40, 60}, descending)},
      {"heads that do not ascend", zoneTable({10, 40, 20, 60}, kRows)},
      {"a blank line among the rows",
       heads + kTable.substr(heads.size(), 61) + "\n" + kTable.substr(heads.size() + 61)},
      {"a blank line after the last row", kTable + "\n"},
  };
  for (const Case& c : cases) {
    writeZone(2, c.text);
    EXPECT_EQ(load(2), engineStatus(EngineError::NolteZoneFileNotFound)) << c.fault;
    Lookup result = lookup(150, 0.15f);
    EXPECT_EQ(result.status, 0) << c.fault;
    EXPECT_NEAR(result.discharge, 22.5f, 1e-3f) << c.fault;
  }
}

TEST(NolteWithoutTable, LookupBeforeAnyZoneTableIsLoadedIsRefused) {
  // A fresh process: no zone table has been loaded there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        float acres = 100;
        float fraction = 0.5f;
        float discharge = 0;
        std::int32_t status = ENGINE_EXPORT(NOLTE)(&acres, &fraction, &discharge);
        std::exit(status == engineStatus(EngineError::NolteZoneFileNotFound) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ShippedNolteTables, ZoneTwoAtThirteenHundredAcresGivesItsLastRow) {
  std::string folder = VELMORA_BIN_DIR;
  ASSERT_EQ(ENGINE_EXPORT(SETPATH)(folder.data(), length(folder)), 0);
  for (std::int32_t zone : {1, 3, 2}) ASSERT_EQ(ENGINE_EXPORT(NOLTEINIT)(&zone), 0) << zone;
  struct Case {
    float fraction;
    float discharge;
  };
  for (Case c : {Case{0.0f, 128.0f}, Case{0.25f, 285.8f}, Case{0.5f, 478.7f}, Case{1.0f, 971.7f}}) {
    float acres = 1300;
    float discharge = 0;
    EXPECT_EQ(ENGINE_EXPORT(NOLTE)(&acres, &c.fraction, &discharge), 0);
    EXPECT_NEAR(discharge, c.discharge, 1e-3f) << c.fraction;
  }
}

struct Weighting {
  std::int32_t status;
  float result;
};

Weighting areaWeighting(const std::vector<float>& values, const std::vector<float>& weights, std::int32_t flags,
                        std::int32_t count = -100) {
  if (count == -100) count = static_cast<std::int32_t>(weights.size());
  Weighting w{0, -12345.0f};
  w.status = ENGINE_EXPORT(AREAWEIGHTING)(values.data(), weights.data(), &count, &flags, &w.result);
  return w;
}

std::vector<float> elevenClasses(std::vector<float> first) {
  first.resize(11, 0.0f);
  return first;
}

TEST(AreaWeighting, FractionsOrPercentagesMustTotalWithinTheirTolerance) {
  const std::vector<float> values = elevenClasses({0.2f, 0.9f});
  Weighting fractions = areaWeighting(values, elevenClasses({0.3f, 0.7f}), 0);
  EXPECT_EQ(fractions.status, 0);
  EXPECT_NEAR(fractions.result, 0.69f, 1e-6f);
  EXPECT_NEAR(areaWeighting(values, elevenClasses({30, 70}), 0).result, 0.69f, 1e-6f);
  EXPECT_EQ(areaWeighting(values, elevenClasses({0.3f, 0.7005f}), 0).status, 0);
  EXPECT_EQ(areaWeighting(values, elevenClasses({30, 69.95f}), 0).status, 0);

  const std::int32_t badTotal = engineStatus(EngineError::AreasDoNotTotal);
  for (const std::vector<float>& weights : {elevenClasses({0.3f, 0.698f}), elevenClasses({30, 70.2f})}) {
    Weighting checked = areaWeighting(values, weights, 0);
    EXPECT_EQ(checked.status, badTotal);
    EXPECT_EQ(checked.result, -12345.0f) << "the result is left as it was";
    // Bit 0 clear: still checked.
    EXPECT_EQ(areaWeighting(values, weights, 2).status, badTotal);
    EXPECT_EQ(areaWeighting(values, weights, -1).status, 0);
    EXPECT_EQ(areaWeighting(values, weights, 1).status, 0);
  }
}

TEST(AreaWeighting, AbsoluteAreasGiveTheSameMeanAsFractions) {
  Weighting acres = areaWeighting(elevenClasses({0.2f, 0.9f}), elevenClasses({3.0f, 7.0f}), -1);
  EXPECT_EQ(acres.status, 0);
  EXPECT_NEAR(acres.result, 0.69f, 1e-6f);
  // Only count entries are read.
  EXPECT_NEAR(areaWeighting({0.2f, 0.9f}, {3.0f, 7.0f}, -1, 1).result, 0.2f, 1e-7f);
}

TEST(AreaWeighting, WeightsTotallingZeroHaveNoMeanWhateverTheFlags) {
  const std::int32_t badTotal = engineStatus(EngineError::AreasDoNotTotal);
  EXPECT_EQ(areaWeighting(elevenClasses({0.5f}), elevenClasses({}), -1).status, badTotal);
  EXPECT_EQ(areaWeighting({0.5f}, {1.0f}, -1, -3).status, badTotal) << "a negative count reads as none";
}

}  // namespace
}  // namespace velmora::engine::testing
