// Opening, creating and closing files; foreign files refused and untouched;
// creation on a nearly full disk; options and inquiries; stale tables; a
// stale journal beside a new file.
#include <elf.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "platform/core/testing/file_size_limit.h"
#include "platform/core/testing/unprivileged_user.h"
#include "platform/hecdss/tests/dss_test_support.h"

namespace velmora::hecdss::testing {
namespace {

using Files = DssTest;

TEST_F(Files, AMissingFileIsCreatedAndTheTableFilled) {
  Table table;
  const std::string name = file("new.dss");
  ASSERT_EQ(table.open(name), 0);
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_EQ(table.positions[0], 6);
  EXPECT_GE(table.positions[1], 1);
  table.close();
  for (int32_t position : table.positions) ASSERT_EQ(position, 0);
  EXPECT_EQ(table.open(name), 0);
}

TEST_F(Files, OpenRefusalsLeaveEverythingAsItWas) {
  Table table;
  ASSERT_EQ(table.open(file("a.dss")), 0);
  EXPECT_EQ(table.open(file("b.dss")), -4);
  EXPECT_FALSE(std::filesystem::exists(file("b.dss")));

  Table other;
  EXPECT_EQ(other.open("   "), -10);
  EXPECT_EQ(other.open(file("no-such-folder/x.dss")), -1);
  EXPECT_FALSE(std::filesystem::exists(file("no-such-folder")));
  std::filesystem::create_directory(file("folder.dss"));
  EXPECT_EQ(other.open(file("folder.dss")), -2);
  EXPECT_EQ(other.positions[0], 0);
}

struct ForeignFixture {
  const char* what;
  void (*make)(const std::string& path);
};

void makeText(const std::string& path) { writeBytes(path, "Station flows\n1 2 3\n"); }
void makeOtherDss(const std::string& path) { writeBytes(path, "ZDSS" + std::string(196, '\x01')); }
void makeSqlite(const std::string& path, const char* extra) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA page_size=4096; CREATE TABLE t(x);", nullptr, nullptr, nullptr);
  if (extra != nullptr) sqlite3_exec(db, extra, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
void makePlainSqlite(const std::string& path) { makeSqlite(path, nullptr); }
void makeOursThen(const std::string& path, const char* sql) {
  {
    Table table;
    table.open(path);
    storeRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {1, 2});
  }
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}
void makeNewerFormat(const std::string& path) { makeOursThen(path, "PRAGMA user_version=3"); }
void makeWithTrigger(const std::string& path) {
  makeOursThen(path, "CREATE TRIGGER t AFTER INSERT ON meta BEGIN SELECT 1; END");
}
void makeTruncated(const std::string& path) {
  makeOursThen(path, "SELECT 1");
  std::filesystem::resize_file(path, 60);
}

class ForeignFiles : public DssTest, public ::testing::WithParamInterface<ForeignFixture> {};

TEST_P(ForeignFiles, AreRefusedAndLeftByteForByteUnchanged) {
  const std::string path = file("foreign.dss");
  GetParam().make(path);
  const std::string before = fileBytes(path);
  const int64_t modified = modificationNanoseconds(path);
  Table table;
  EXPECT_EQ(table.open(path), -3) << GetParam().what;
  EXPECT_EQ(table.positions[0], 0);
  char version[4];
  int32_t number = 0;
  ZFVER_(path.data(), static_cast<int32_t>(path.size()), version, 4, &number);
  EXPECT_EQ(number, -3) << GetParam().what;
  EXPECT_EQ(fileBytes(path), before) << GetParam().what;
  EXPECT_EQ(modificationNanoseconds(path), modified) << GetParam().what;
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Table, ForeignFiles,
                         ::testing::Values(ForeignFixture{"a text file", makeText},
                                           ForeignFixture{"another DSS format", makeOtherDss},
                                           ForeignFixture{"an SQLite file of another program", makePlainSqlite},
                                           ForeignFixture{"a newer format of ours", makeNewerFormat},
                                           ForeignFixture{"ours with a trigger added", makeWithTrigger},
                                           ForeignFixture{"ours cut short", makeTruncated}),
                         [](const ::testing::TestParamInfo<ForeignFixture>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A file that cannot be initialised for lack of room: -1, ERRO on the table
// gives the system's reason, and neither the file (unless it was there,
// empty) nor a journal is left.
struct FullDiskCreation {
  const char* what;
  rlim_t room;  // bytes a file may hold
  bool empty;   // the file is there already, with 0 bytes
};

class FullDiskCreations : public DssTest, public ::testing::WithParamInterface<FullDiskCreation> {};

TEST_P(FullDiskCreations, FailWithTheReasonAndLeaveNothingBehind) {
  const std::string path = file("tessel.dss");
  if (GetParam().empty) writeBytes(path, "");
  const bool ran = core::testing::runWithFileSizeLimit(GetParam().room, [&] {
    Table table;
    EXPECT_EQ(table.open(path), -1);
    EXPECT_EQ(trimmed(inquireText(table, "ERRO")), std::string("disk I/O error: ") + std::strerror(EFBIG));
  });
  if (!ran) return;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, GetParam().empty ? std::vector<std::string>{"tessel.dss"} : std::vector<std::string>{});
  if (GetParam().empty) {
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
  }
  // A table whose open did not fail answers no reason.
  Table other;
  EXPECT_EQ(trimmed(inquireText(other, "ERRO")), "");
}

INSTANTIATE_TEST_SUITE_P(Table, FullDiskCreations,
                         ::testing::Values(FullDiskCreation{"NoRoomAtAll", 0, false},
                                           FullDiskCreation{"RoomForPartOfTheJournalHeader", 100, false},
                                           FullDiskCreation{"RoomForPartOfTheSchema", 16384, false},
                                           FullDiskCreation{"RoomForPartOfTheSchemaOfAnEmptyFile", 16384, true}),
                         [](const ::testing::TestParamInfo<FullDiskCreation>& info) {
                           return std::string(info.param.what);
                         });

TEST_F(Files, AnEmptyFileBecomesOursAndVersionsAreReported) {
  const std::string empty = file("empty.dss");
  writeBytes(empty, "");
  Table table;
  ASSERT_EQ(table.open(empty), 0);
  table.close();
  char version[4];
  int32_t number = 0;
  ZFVER_(empty.data(), static_cast<int32_t>(empty.size()), version, 4, &number);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(std::string(version, 4), "SQ02");
  const std::string missing = file("missing.dss");
  ZFVER_(missing.data(), static_cast<int32_t>(missing.size()), version, 4, &number);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(std::string(version, 4), "    ");
}

TEST_F(Files, AReadOnlyFileOpensButRefusesWrites) {
  const std::string path = file("ro.dss");
  {
    Table table;
    ASSERT_EQ(table.open(path), 0);
    ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {1}), 0);
  }
  const std::string before = fileBytes(path);
  // Root can write any file: the file is opened by a user without
  // privileges.
  core::testing::runUnprivileged({folder}, [&] {
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    Table table;
    ASSERT_EQ(table.open(path), 0);
    EXPECT_EQ(trimmed(inquireText(table, "READ")), "ON");
    EXPECT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {2}), 40);
    table.close();
  });
  EXPECT_EQ(fileBytes(path), before);
}

TEST_F(Files, InquiriesAndOptions) {
  Table table;
  ASSERT_EQ(table.open(file("q.dss")), 0);
  const std::string vers = inquireText(table, "VERS");
  EXPECT_EQ(vers, field("SQ-2.0", 512));
  EXPECT_EQ(inquireNumber(table, "VERS"), -903);
  for (const char* path : {"/A/B/FLOW//1HOUR/F1/", "/A/B/FLOW//1HOUR/F2/"}) {
    ASSERT_EQ(storeRegular(table, path, "3/5/2004", "0700", {1}), 0);
  }
  setOption("TAG", "PEAK", 0);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F3/", "3/5/2004", "0700", {1}), 0);
  EXPECT_EQ(trimmed(inquireText(table, "TAG")), "PEAK");
  setOption("PROG", "HEC1", 0);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F4/", "3/5/2004", "0700", {1}), 0);
  EXPECT_EQ(trimmed(inquireText(table, "TAG")), "T4");
  EXPECT_EQ(trimmed(inquireText(table, "PROG")), "HEC1");
  EXPECT_EQ(trimmed(inquireText(table, "TYPE")), "RTS");
  EXPECT_EQ(inquireNumber(table, "NREC"), 4);
  EXPECT_EQ(inquireNumber(table, "MUNI"), 6);
  EXPECT_EQ(trimmed(inquireText(table, "NAME")), file("q.dss"));

  EXPECT_EQ(storeRegular(table, "/A/B/FLOW//7MIN/F/", "3/5/2004", "0700", {1}), 12);
  EXPECT_EQ(inquireNumber(table, "STAT"), 12);
  inquireText(table, "CLEA");
  EXPECT_EQ(inquireNumber(table, "STAT"), 0);
  EXPECT_EQ(trimmed(inquireText(table, "XXXX")), "");
  EXPECT_EQ(inquireNumber(table, "XXXX"), -903);

  table.close();
  EXPECT_EQ(trimmed(inquireText(table, "VERS")), "");
  EXPECT_EQ(inquireNumber(table, "NREC"), 0);
}

TEST_F(Files, AStaleOrForgedTableIsRecognisedByEveryFunction) {
  Table table;
  ASSERT_EQ(table.open(file("t.dss")), 0);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {1}), 0);
  Table stale;
  std::copy(std::begin(table.positions), std::end(table.positions), stale.positions);
  table.close();
  Table reopened;
  ASSERT_EQ(reopened.open(file("t.dss")), 0);  // reuses the handle, with a new serial
  Table forged;
  forged.positions[0] = 6;
  forged.positions[1] = 77;
  for (Table* bad : {&stale, &forged}) {
    EXPECT_EQ(storeRegular(*bad, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {2}), 43);
    EXPECT_EQ(readRegular(*bad, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", 1).status, 43);
    const std::string path = field("/A/B/FLOW//1HOUR/F/", 80);
    int32_t npath = 80, found = 5, nvals = 0, typeNo = 0, status = 0;
    char dtype[3];
    ZDELET_(bad->positions, path.data(), 80, &npath, &found);
    EXPECT_EQ(found, -43);
    ZDTYPE_(bad->positions, path.data(), 80, &nvals, &found, dtype, 3, &typeNo);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(typeNo, -43);
    ZUNDEL_(bad->positions, path.data(), 80, &npath, &status);
    EXPECT_EQ(status, 43);
    ZRENAM_(bad->positions, path.data(), 80, &npath, path.data(), 80, &npath, &found);
    EXPECT_EQ(found, -43);
    ZCOREC_(bad->positions, reopened.positions, path.data(), 80, path.data(), 80, nullptr, &npath, nullptr, &npath,
            &status);
    EXPECT_EQ(status, 43);
    int32_t unit = 13, zero = 0, nrecs = 0;
    ZCAT_(bad->positions, &unit, &zero, &zero, " ", 1, &zero, &zero, &zero, &nrecs);
    EXPECT_EQ(nrecs, -43);
    ZCLOSE_(bad->positions);
    EXPECT_EQ(bad->positions[0], 0);
  }
  EXPECT_EQ(readRegular(reopened, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", 1).values[0], 1.0f);
}

TEST_F(Files, AStaleJournalBesideAMissingFileIsDiscarded) {
  const std::string path = file("tessel.dss");
  writeBytes(path + "-journal", std::string(4096, '\x5a'));
  Table table;
  ASSERT_EQ(table.open(path), 0);
  EXPECT_EQ(inquireNumber(table, "NREC"), 0);
  EXPECT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {1}), 0);
  table.close();
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST_F(Files, NoSideFileIsLeftOnceEveryTableOfTheFileIsClosed) {
  const std::string path = file("shared.dss");
  Table first, second;
  ASSERT_EQ(first.open(path), 0);
  ASSERT_EQ(second.open(path), 0);
  ASSERT_EQ(storeRegular(first, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", {1}), 0);
  ASSERT_EQ(storeRegular(second, "/A/B/FLOW//1HOUR/G/", "3/5/2004", "0700", {2}), 0);
  // Between calls the journal, if any, holds no transaction: its header is
  // zeroed, so no reader takes it for one to roll back.
  if (std::filesystem::exists(path + "-journal")) {
    const std::string journal = fileBytes(path + "-journal");
    EXPECT_EQ(journal.substr(0, 28), std::string(std::min<size_t>(journal.size(), 28), '\0'));
  }
  first.close();
  ASSERT_EQ(storeRegular(second, "/A/B/FLOW//1HOUR/H/", "3/5/2004", "0700", {3}), 0);
  EXPECT_EQ(readRegular(second, "/A/B/FLOW//1HOUR/F/", "3/5/2004", "0700", 1).values[0], 1.0f);
  second.close();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"shared.dss"});
}

// The defined symbols of the library's dynamic symbol table.
std::set<std::string> exportedFunctions(const std::string& library) {
  const std::string bytes = fileBytes(library);
  std::set<std::string> names;
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
  for (int k = 0; k < header->e_shnum; ++k) {
    if (sections[k].sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr& strings = sections[sections[k].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[k].sh_offset);
    const size_t count = sections[k].sh_size / sizeof(Elf64_Sym);
    for (size_t s = 0; s < count; ++s) {
      if (symbols[s].st_shndx == SHN_UNDEF || symbols[s].st_name == 0) continue;
      if (ELF64_ST_BIND(symbols[s].st_info) == STB_LOCAL) continue;
      names.insert(bytes.data() + strings.sh_offset + symbols[s].st_name);
    }
  }
  return names;
}

TEST_F(Files, TheLibraryExportsExactlyTheTwentySixFunctions) {
  const std::set<std::string> expected = {
      "FORTRANOPEN_", "FORTRANCLOSE_", "closedssoutput_", "ZOPEN_",  "ZCLOSE_", "ZSET_",  "ZINQIR_",
      "ZFVER_",       "ZDTYPE_",       "ZRRTS_",          "ZSRTS_",  "ZRITS_",  "ZSITS_", "ZSPD_",
      "ZRPD_",        "ZCOREC_",       "ZDELET_",         "ZUNDEL_", "ZRENAM_", "ZCAT_",  "ZCHKPN_",
      "ZUPATH_",      "ZGPNP_",        "DATJUL_",         "JULDAT_", "DATCLL_"};
  const std::set<std::string> found = exportedFunctions(HECDSS_LIBRARY);
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace velmora::hecdss::testing
