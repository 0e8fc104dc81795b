// Units and the message file, pathname texts and dates.
#include <fcntl.h>
#include <sys/file.h>

#include "platform/hecdss/tests/dss_test_support.h"

namespace velmora::hecdss::testing {
namespace {

using Units = DssTest;

int32_t openUnit(const std::string& name, int32_t unit) {
  return FORTRANOPEN_(name.data(), static_cast<int32_t>(name.size()), &unit);
}

TEST_F(Units, AMessageFileHeldByAnotherHolderIsRefusedUntouched) {
  const std::string name = file("~HECDSS_messages_0.txt");
  writeBytes(name, "theirs\n");
  const int fd = ::open(name.c_str(), O_RDWR);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(openUnit(name, 6), 11);
  EXPECT_EQ(fileBytes(name), "theirs\n");
  ::close(fd);
  EXPECT_EQ(openUnit(name, 6), 0);
  EXPECT_EQ(fileBytes(name), "");
}

TEST_F(Units, ADatabaseIsNeverOpenedAsAUnit) {
  Table table;
  const std::string database = file("open.dss");
  ASSERT_EQ(table.open(database), 0);
  const std::string before = fileBytes(database);
  EXPECT_EQ(openUnit(database, 13), 17);
  table.close();
  EXPECT_EQ(openUnit(database, 13), 17);
  EXPECT_EQ(fileBytes(database), before);
  int32_t notOpen = 42;
  EXPECT_EQ(FORTRANCLOSE_(&notOpen), 0);
  EXPECT_EQ(openUnit("", 13), 22);
  EXPECT_EQ(openUnit(file("x.txt"), 100), 22);
}

TEST_F(Units, MessagesGoToUnitSixByLevel) {
  const std::string name = file("messages.txt");
  ASSERT_EQ(openUnit(name, 6), 0);
  setOption("MLEV", "", 2);
  Table table;
  ASSERT_EQ(table.open(file("m.dss")), 0);
  table.close();
  EXPECT_NE(fileBytes(name).find("Created"), std::string::npos);
  closedssoutput_();
  const size_t size = fileBytes(name).size();
  ASSERT_EQ(table.open(file("m.dss")), 0);
  EXPECT_EQ(fileBytes(name).size(), size);
}

// At level 1 a call reports its failures only: the type number ZDTYPE
// answers for a record it finds is none, and neither are the statuses of
// calls that succeed.
TEST_F(Units, LevelOneReportsFailuresNotTheTypesOfRecordsFound) {
  const std::string name = file("messages.txt");
  ASSERT_EQ(openUnit(name, 6), 0);
  setOption("MLEV", "", 1);
  Table table;
  ASSERT_EQ(table.open(file("m.dss")), 0);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {1, 2}), 0);
  for (const char* path : {"/A/B/FLOW//1HOUR/F/", "/A/B/FLOW//1HOUR/NONE/"}) {
    const std::string pathname = field(path, 80);
    int32_t nvals = 0, found = 0, typeNo = 0;
    char dtype[3];
    ZDTYPE_(table.positions, pathname.data(), 80, &nvals, &found, dtype, 3, &typeNo);
  }
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", 2).values, (std::vector<float>{1, 2}));
  table.close();
  EXPECT_EQ(fileBytes(name), "");

  // A table that is not open is a failure, and said.
  const std::string pathname = field("/A/B/FLOW//1HOUR/F/", 80);
  int32_t nvals = 0, found = 0, typeNo = 0;
  char dtype[3];
  ZDTYPE_(table.positions, pathname.data(), 80, &nvals, &found, dtype, 3, &typeNo);
  EXPECT_NE(fileBytes(name).find(" ZDTYPE: file table not open\n"), std::string::npos) << fileBytes(name);
  closedssoutput_();
}

struct PathCase {
  std::string text;
  int32_t status;
};

class PathnameChecks : public DssTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathnameChecks, ZupathAndZchkpnAgree) {
  const std::string text = field(GetParam().text, std::max<size_t>(80, GetParam().text.size()));
  int32_t begin[6], end[6], length[6], status = -1;
  ZUPATH_(text.data(), static_cast<int32_t>(text.size()), begin, end, length, &status);
  EXPECT_EQ(status, GetParam().status) << GetParam().text;
  int32_t n = static_cast<int32_t>(text.size()), check = -1;
  ZCHKPN_(text.data(), n, &n, &check);
  EXPECT_EQ(check, GetParam().status) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathnameChecks,
    ::testing::Values(
        PathCase{"/A/B/FLOW//1MIN/RUN/", 0}, PathCase{"///////", 0}, PathCase{"", 1}, PathCase{"A/B/C/D/E/F/", 1},
        PathCase{"/A/B/C/", 2}, PathCase{"/A/B/C/D/E/F", 2}, PathCase{"/" + std::string(33, 'X') + "/B/C/D/E/F/", 3},
        PathCase{"/" + std::string(30, 'X') + "/" + std::string(30, 'Y') + "/" + std::string(30, 'Z') + "////", 3},
        PathCase{"/A/B\t/C/D/E/F/", 4}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PathnameTexts, ZupathGivesThePartPositions) {
  const std::string text = field("/A/B/FLOW//1MIN/RUN/", 80);
  int32_t begin[6], end[6], length[6], status = -1;
  ZUPATH_(text.data(), 80, begin, end, length, &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(std::vector<int32_t>(length, length + 6), (std::vector<int32_t>{1, 1, 4, 0, 4, 3}));
  EXPECT_EQ(begin[3], 11);
  EXPECT_EQ(end[3], 10);
  EXPECT_EQ(begin[2], 6);
  EXPECT_EQ(end[2], 9);
}

struct PartsCase {
  std::string line;
  std::vector<int32_t> lengths;
  std::string a, f;
};

class PartParser : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PartParser, ZgpnpSetsOnlyTheNamedParts) {
  const std::string line = field(GetParam().line, 80);
  std::string parts[6];
  for (auto& part : parts) part = std::string(32, '#');
  int32_t lengths[6];
  ZGPNP_(line.data(), 80, parts[0].data(), 32, parts[1].data(), 32, parts[2].data(), 32, parts[3].data(), 32,
         parts[4].data(), 32, parts[5].data(), 32, lengths);
  EXPECT_EQ(std::vector<int32_t>(lengths, lengths + 6), GetParam().lengths);
  EXPECT_EQ(parts[0], GetParam().a);
  EXPECT_EQ(parts[5], GetParam().f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartParser,
    ::testing::Values(PartsCase{"C=FLOW", {-1, -1, 4, -1, -1, -1}, std::string(32, '#'), std::string(32, '#')},
                      PartsCase{
                          "A=PROJ, F=100YR 24HR", {4, -1, -1, -1, -1, 10}, field("PROJ", 32), field("100YR 24HR", 32)},
                      PartsCase{"a=x,a=y", {1, -1, -1, -1, -1, -1}, field("y", 32), std::string(32, '#')},
                      PartsCase{"junk", {-10, -1, -1, -1, -1, -1}, std::string(32, '#'), std::string(32, '#')},
                      PartsCase{"   ", {-10, -1, -1, -1, -1, -1}, std::string(32, '#'), std::string(32, '#')}),
    [](const ::testing::TestParamInfo<PartsCase>& info) { return "Case" + std::to_string(info.index); });

int32_t julianOf(const std::string& date, int32_t* error) {
  const std::string text = field(date, 20);
  int32_t julian = -12345;
  DATJUL_(text.data(), 20, &julian, error);
  return julian;
}

TEST(Dates, DatjulReadsTheDateTexts) {
  int32_t error = -1;
  EXPECT_EQ(julianOf("1/1/1900", &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(julianOf(" 3/5/2004", &error), 38050);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(julianOf("12/31/1899", &error), 0);
  julianOf("2/29/2000", &error);
  EXPECT_EQ(error, 0);
  for (const char* bad : {"2/29/1900", "13/1/2004", "1/1/10000", "1/1/0", "3-5-2004", "3/5/2004x", ""}) {
    EXPECT_EQ(julianOf(bad, &error), -12345) << bad;
    EXPECT_EQ(error, 1) << bad;
  }
}

TEST(Dates, JuldatStyleEightReadsBackAsTheSameDay) {
  for (int32_t day : {-693594, -1, 0, 1, 38050, 2958464}) {
    int32_t style = 8, nchars = 0;
    char text[20];
    JULDAT_(&day, &style, text, 20, &nchars);
    ASSERT_GT(nchars, 0) << day;
    int32_t error = -1;
    EXPECT_EQ(julianOf(std::string(text, 20), &error), day);
  }
  int32_t day = 38050, style = 8, nchars = 0;
  char text[20];
  JULDAT_(&day, &style, text, 20, &nchars);
  EXPECT_EQ(std::string(text, 20), field("3/5/2004", 20));
  style = 3;
  JULDAT_(&day, &style, text, 20, &nchars);
  EXPECT_EQ(nchars, 0);
  EXPECT_EQ(std::string(text, 20), std::string(20, ' '));
  day = 2958465 + 400;  // past 9999
  style = 8;
  JULDAT_(&day, &style, text, 20, &nchars);
  EXPECT_EQ(nchars, 0);
}

TEST(Dates, DatcllCarriesMinutesIntoDays) {
  int32_t day = 100, minutes = -1, outDay = 0, outMinutes = 0;
  DATCLL_(&day, &minutes, &outDay, &outMinutes);
  EXPECT_EQ(outDay, 99);
  EXPECT_EQ(outMinutes, 1439);
  minutes = 2880;
  DATCLL_(&day, &minutes, &outDay, &outMinutes);
  EXPECT_EQ(outDay, 102);
  EXPECT_EQ(outMinutes, 0);
}

}  // namespace
}  // namespace velmora::hecdss::testing
