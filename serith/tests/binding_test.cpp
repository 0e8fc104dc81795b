// The HEC-DSS binding: pathname texts, dates, inquiry keys, calendar
// helpers, the message file and the catalogue file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/testing/child_part.h"
#include "serith/catalogue_file.h"
#include "serith/internal/hec_binding.h"
#include "serith/tests/serith_test_support.h"

namespace velmora::serith::testing {
namespace {

using namespace velmora::serith::internal;

TEST(MakePathname, CutsTrimsAndPadsEachPart) {
  EXPECT_EQ(MakePathname("", "", "", "", "", ""), padded("///////"));
  EXPECT_EQ(MakePathname(std::string(40, 'A'), "", "", "", "", ""), padded("/" + std::string(32, 'A') + "//////"));
  EXPECT_EQ(MakePathname("  X  ", "", "", "", "", ""), padded("/X//////"));
  const std::string part(32, 'P');
  const std::string all = MakePathname(part, part, part, part, part, part);
  EXPECT_EQ(all.size(), 80u);
  EXPECT_EQ(all, ("/" + part + "/" + part + "/" + part).substr(0, 80));
}

TEST(HecZupath, SplitsAnUpperCasedPathnameOrFailsWithEmptyParts) {
  std::array<std::string, 6> parts;
  hecZupath("/a/b/flow//1min/run/", parts);
  EXPECT_EQ(parts, (std::array<std::string, 6>{"A", "B", "FLOW", "", "1MIN", "RUN"}));
  const core::ComponentError error = errorOf([&] { hecZupath("/a/b/c", parts); });
  EXPECT_EQ(error.number(), 8197);
  EXPECT_EQ(error.source(), "hecZupath");
  EXPECT_EQ(error.description(), "Bad pathname: " + padded("/A/B/C"));
  EXPECT_EQ(error.helpContext(), 514);
  EXPECT_EQ(parts, (std::array<std::string, 6>{}));
}

TEST(HecDatJul, ReadsDatesAndQuotesThirtyCharactersOfABadOne) {
  EXPECT_EQ(hecDatJul("3/5/2004"), 38050);
  const std::string bad = "not a date at all, not even close to one";
  const core::ComponentError error = errorOf([&] { hecDatJul(bad); });
  EXPECT_EQ(error.number(), 8196);
  EXPECT_EQ(error.source(), "hecDatJul");
  EXPECT_EQ(error.description(), "Bad date: " + bad.substr(0, 30));
  EXPECT_EQ(error.helpContext(), 517);
  EXPECT_EQ(hecJulDat(38050, 8), "3/5/2004");
  std::int32_t day = 0, minutes = 0;
  hecDatCll(100, -1, day, minutes);
  EXPECT_EQ(day, 99);
  EXPECT_EQ(minutes, 1439);
}

TEST(ValidateInquiryItem, AcceptsTheThirtyFiveKeysInAnyCase) {
  EXPECT_EQ(ValidateInquiryItem(" vers "), "VERS");
  EXPECT_EQ(ValidateInquiryItem("tag"), "TAG");
  const core::ComponentError error = errorOf([] { ValidateInquiryItem("VERSION"); });
  EXPECT_EQ(error.number(), 5009);
  EXPECT_EQ(error.description(), "Error: Invalid Inqir -- VERSION");
  EXPECT_EQ(inquiryTable().size(), 35u);
  EXPECT_EQ(std::string(inquiryTable()[24].key), "TAG");
  EXPECT_EQ(settingsTable().size(), 41u);
  EXPECT_EQ(std::string(settingsTable()[10].key), "MAP ");
}

TEST(Calendar, DaysInMonthAndYear) {
  struct Case {
    std::int16_t month, year, days;
  };
  for (const Case& c : {Case{2, 1900, 28}, Case{2, 2000, 29}, Case{2, 2004, 29}, Case{13, 2000, 0}, Case{0, 2000, 0},
                        Case{4, 2001, 30}, Case{12, 2001, 31}}) {
    EXPECT_EQ(DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
  }
  EXPECT_EQ(DaysInYear(1900), 365);
  EXPECT_EQ(DaysInYear(2000), 366);
}

TEST(Calendar, SplitDateTimeWritesMonthDayYearAndFourDigitTime) {
  std::string date, time;
  SplitDateTime(*core::DateTime::fromCivil({2004, 3, 5, 7, 5, 0}), date, time);
  EXPECT_EQ(date, "3/5/2004");
  EXPECT_EQ(time, "0705");
  SplitDateTime(*core::DateTime::fromCivil({1999, 12, 31, 23, 59, 0}), date, time);
  EXPECT_EQ(date, "12/31/1999");
  EXPECT_EQ(time, "2359");
}

class MessageFile : public SerithTest {};

TEST_F(MessageFile, ANumberHeldByAnotherHolderIsSkippedAndOnlyOurOwnFileDeleted) {
  FileTable table{};
  std::filesystem::create_directories(messageFolder());
  ::chmod(messageFolder().c_str(), 0700);
  const std::filesystem::path first = messageFolder() / "~HECDSS_messages_0.txt";
  { std::ofstream(first) << "held\n"; }
  const int fd = ::open(first.c_str(), O_RDWR);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  ASSERT_EQ(hecZopen(table, file("a.dss")), 0);
  EXPECT_EQ(messageFileName(), (messageFolder() / "~HECDSS_messages_1.txt").string());
  EXPECT_EQ(fileText(first), "held\n");
  FileTable second{};
  ASSERT_EQ(hecZopen(second, file("b.dss")), 0);
  EXPECT_EQ(messageFileName(), (messageFolder() / "~HECDSS_messages_1.txt").string());
  hecZclose(second);
  hecZclose(table);
  CloseMessageFile();
  EXPECT_EQ(messageFileName(), "");
  EXPECT_FALSE(std::filesystem::exists(messageFolder() / "~HECDSS_messages_1.txt"));
  EXPECT_TRUE(std::filesystem::exists(first));
  ::close(fd);
  ASSERT_EQ(hecZopen(table, file("a.dss")), 0);
  EXPECT_EQ(messageFileName(), first.string());
  hecZclose(table);
  CloseMessageFile();
}

// The end of a process that opened the message file, in a child of the
// test (which ends with exit, as a program does).
void endTheProcess() {
  std::fflush(stdout);
  std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

TEST_F(MessageFile, AnEmptyMessageFileGoesWhenTheProcessThatOpenedItEnds) {
  const std::filesystem::path message = messageFolder() / "~HECDSS_messages_0.txt";
  const auto openAndEnd = [&] {
    FileTable table{};
    ASSERT_EQ(hecZopen(table, file("a.dss")), 0);
    hecZclose(table);
    ASSERT_TRUE(std::filesystem::exists(message));
    // A forked copy that ends leaves the file to the process that opened it.
    const pid_t copy = ::fork();
    if (copy == 0) std::exit(0);
    ::waitpid(copy, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(message));
    endTheProcess();
  };
  base::testing::runInChild([] { return true; }, openAndEnd);
  EXPECT_FALSE(std::filesystem::exists(message));
  EXPECT_TRUE(std::filesystem::exists(file("a.dss")));
}

TEST_F(MessageFile, AMessageFileThatHoldsMessagesStaysWhenTheProcessEnds) {
  const std::filesystem::path message = messageFolder() / "~HECDSS_messages_0.txt";
  const auto failAndEnd = [&] {
    FileTable table{};
    // A folder is no HEC-DSS file: the library says so in its message file.
    EXPECT_NE(hecZopen(table, folder.string()), 0);
    endTheProcess();
  };
  base::testing::runInChild([] { return true; }, failAndEnd);
  ASSERT_TRUE(std::filesystem::exists(message));
  EXPECT_NE(fileText(message).find("Could not open " + folder.string() + ", status "), std::string::npos)
      << fileText(message);
}

TEST(CatalogueName, OnlyTheFinalExtensionChanges) {
  struct Case {
    const char* database;
    const char* catalogue;
  };
  for (const Case& c : {Case{"/data/run.dss", "/data/run.dsc"}, Case{"/data/RUN.DSS", "/data/RUN.dsc"},
                        Case{"/a.dss/b.dss", "/a.dss/b.dsc"}, Case{"/a.dss/b.DsS", "/a.dss/b.dsc"},
                        Case{"/data/run.dsc", "/data/run.dsc"}, Case{"/data/run", "/data/run.dsc"},
                        Case{"/data/run.dss.bak", "/data/run.dss.bak.dsc"}}) {
    EXPECT_EQ(catalogueNameFor(c.database), c.catalogue) << c.database;
  }
}

class Catalogue : public SerithTest {};

TEST_F(Catalogue, IsNeverWrittenOverTheDatabase) {
  FileTable table{};
  const std::string database = file("x.dsc");
  ASSERT_EQ(hecZopen(table, database), 0);
  const std::string before = fileText(database);
  const core::ComponentError error = errorOf([&] { hecZcat(table, database, database); });
  EXPECT_EQ(error.code(), 8198);
  EXPECT_EQ(error.description(), "The catalogue file would be the database file: " + database);
  hecZclose(table);
  EXPECT_EQ(fileText(database), before);
}

TEST_F(Catalogue, AnUnopenableCatalogueFailsWithTheIoStatus) {
  FileTable table{};
  ASSERT_EQ(hecZopen(table, file("x.dss")), 0);
  const core::ComponentError error = errorOf([&] { hecZcat(table, file("missing/y.dss"), file("x.dss")); });
  EXPECT_EQ(error.number(), 16384 + ENOENT);
  hecZclose(table);
}

class PairedLabels : public SerithTest {};

TEST_F(PairedLabels, StoreAndReadKeepTheCurveLabels) {
  FileTable table{};
  ASSERT_EQ(hecZopen(table, file("pd.dss")), 0);
  const std::vector<float> values = {1, 2, 10, 20, 100, 200};
  std::int32_t status = -1;
  hecZspd(table, padded("/A/B/C///F/"), 2, 2, 1, "FEET", "UNT", "CFS", "UNT", values.data(), {"UPSTREAM", "DOWNSTREAM"},
          0, status);
  ASSERT_EQ(status, 0);
  std::vector<float> back(10);
  PairedDataRead read;
  hecZrpd(table, padded("/A/B/C///F/"), back.data(), 10, read, status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(read.hasLabels);
  EXPECT_EQ(read.labels, (std::vector<std::string>{"UPSTREAM", "DOWNSTREAM"}));
  EXPECT_EQ(read.units[0], "FEET");
  EXPECT_EQ(read.types[1], "UNT");

  hecZspd(table, padded("/A/B/C///G/"), 2, 1, 1, "FEET", "UNT", "CFS", "UNT", values.data(), {"ONLY"}, 0, status);
  PairedDataRead single;
  hecZrpd(table, padded("/A/B/C///G/"), back.data(), 10, single, status);
  EXPECT_TRUE(single.hasLabels);
  EXPECT_EQ(single.labels, (std::vector<std::string>{"ONLY"}));
  hecZspd(table, padded("/A/B/C///H/"), 2, 1, 1, "FEET", "UNT", "CFS", "UNT", values.data(), {}, 0, status);
  PairedDataRead none;
  hecZrpd(table, padded("/A/B/C///H/"), back.data(), 10, none, status);
  EXPECT_FALSE(none.hasLabels);
  hecZclose(table);
}

}  // namespace
}  // namespace velmora::serith::testing
