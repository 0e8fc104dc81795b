// The two layouts of regular-series blocks: format 2 (new files) keeps a
// block's values from its first to its last stored position, format 1
// (files written before it) all 960. Both are read; a store keeps the
// file's own layout, and copies move records between them.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "platform/hecdss/tests/dss_test_support.h"

namespace velmora::hecdss::testing {
namespace {

constexpr int kBlockSlots = 960;

void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// An empty file of format 1, made as the library made it then.
void makeFirstFormatFile(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  exec(db, "PRAGMA page_size=4096");
  exec(db,
       "BEGIN;"
       "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
       "CREATE TABLE record(id INTEGER PRIMARY KEY, pathname TEXT NOT NULL, kind INTEGER NOT NULL,"
       "  step INTEGER NOT NULL, units TEXT NOT NULL, type TEXT NOT NULL, tag TEXT NOT NULL,"
       "  program TEXT NOT NULL, written TEXT NOT NULL, version INTEGER NOT NULL,"
       "  deleted INTEGER NOT NULL DEFAULT 0);"
       "CREATE UNIQUE INDEX record_live ON record(pathname) WHERE deleted = 0;"
       "CREATE UNIQUE INDEX record_deleted ON record(pathname) WHERE deleted = 1;"
       "CREATE TABLE rts_block(id INTEGER PRIMARY KEY, record_id INTEGER NOT NULL, phase INTEGER NOT NULL,"
       "  block INTEGER NOT NULL, n INTEGER NOT NULL, vals BLOB NOT NULL, present BLOB NOT NULL,"
       "  UNIQUE(record_id, phase, block));"
       "CREATE TABLE its_point(record_id INTEGER NOT NULL, minute INTEGER NOT NULL, bits INTEGER NOT NULL,"
       "  PRIMARY KEY(record_id, minute)) WITHOUT ROWID;"
       "CREATE TABLE pd(record_id INTEGER PRIMARY KEY, nord INTEGER NOT NULL, ncurve INTEGER NOT NULL,"
       "  ihoriz INTEGER NOT NULL, u1 TEXT NOT NULL, t1 TEXT NOT NULL, u2 TEXT NOT NULL,"
       "  t2 TEXT NOT NULL, vals BLOB NOT NULL, labels BLOB);"
       "PRAGMA application_id=1212437329;"
       "PRAGMA user_version=1;"
       "INSERT INTO meta VALUES('format', 'SQ01'), ('created', '2024-01-02 03:04:05'), ('creator', 'OLD');"
       "COMMIT;");
  sqlite3_close(db);
}

// Slot of an hourly value: hours from 1 January 1900 00:00 (day 1).
int64_t hourSlot(int64_t julian, int hour) { return (julian * 1440 + hour * 60) / 60; }
constexpr int64_t kMarch5th2004 = 38050;

// A whole block of format 1 with the values at their positions.
void insertWholeBlock(sqlite3* db, int64_t record, int64_t block, const std::map<int, float>& values) {
  std::string vals(kBlockSlots * 4, '\0'), present(kBlockSlots / 8, '\0');
  for (int k = 0; k < kBlockSlots; ++k) {
    const float value = values.count(k) ? values.at(k) : -901.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int b = 0; b < 4; ++b) vals[4 * k + b] = static_cast<char>(bits >> (8 * b));
    if (values.count(k)) present[k / 8] = static_cast<char>(present[k / 8] | (1 << (k % 8)));
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO rts_block(record_id, phase, block, n, vals, present) VALUES(?, 0, ?, ?, ?, ?)",
                     -1, &statement, nullptr);
  sqlite3_bind_int64(statement, 1, record);
  sqlite3_bind_int64(statement, 2, block);
  sqlite3_bind_int64(statement, 3, static_cast<int64_t>(values.size()));
  sqlite3_bind_blob(statement, 4, vals.data(), static_cast<int>(vals.size()), SQLITE_TRANSIENT);
  sqlite3_bind_blob(statement, 5, present.data(), static_cast<int>(present.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
  sqlite3_finalize(statement);
}

// The file's format version and the sizes of its blocks' values.
struct Layout {
  int version = 0;
  std::vector<int> valueBytes;
};

Layout layoutOf(const std::string& path) {
  Layout layout;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
  if (sqlite3_step(statement) == SQLITE_ROW) layout.version = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_prepare_v2(db, "SELECT length(vals) FROM rts_block ORDER BY record_id, phase, block", -1, &statement,
                     nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) layout.valueBytes.push_back(sqlite3_column_int(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return layout;
}

std::string formatOf(const std::string& path) {
  char version[4];
  int32_t number = 0;
  ZFVER_(path.data(), static_cast<int32_t>(path.size()), version, 4, &number);
  return std::string(version, 4) + " " + std::to_string(number);
}

using Formats = DssTest;

TEST_F(Formats, AFileOfTheFirstFormatIsReadWrittenInItsOwnLayoutAndCopiedBothWays) {
  const std::string old = file("old.dss");
  makeFirstFormatFile(old);
  {
    sqlite3* db = nullptr;
    sqlite3_open(old.c_str(), &db);
    exec(db,
         "INSERT INTO record VALUES(1, '/A/B/FLOW//1HOUR/OLD/', 1, 60, 'CFS', 'INST-VAL', 'T1', 'OLD', "
         "'2024-01-02 03:04:05', 1, 0)");
    // 3/5/2004 07:00 to 11:00, in the middle of one block.
    const int64_t first = hourSlot(kMarch5th2004, 7);
    const int position = static_cast<int>(first % kBlockSlots);
    ASSERT_LT(position + 5, kBlockSlots);
    insertWholeBlock(db, 1, first / kBlockSlots,
                     {{position, 1}, {position + 1, 2}, {position + 2, 3}, {position + 3, 4}, {position + 4, 5}});
    sqlite3_close(db);
  }
  EXPECT_EQ(formatOf(old), "SQ01 1");
  Table table;
  ASSERT_EQ(table.open(old), 0);
  EXPECT_EQ(trimmed(inquireText(table, "FVER")), "SQ01");
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/OLD/", "3/5/2004", "0600", 7).values,
            (std::vector<float>{-901, 1, 2, 3, 4, 5, -901}));
  EXPECT_EQ(trimmed(inquireText(table, "TAG")), "T1");

  // Stores keep whole blocks, so an older library still reads the file.
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/OLD/", "3/5/2004", "1200", {6, 7}), 0);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/NEW/", "3/5/2004", "0000", {8}), 0);
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/OLD/", "3/5/2004", "0700", 7).values,
            (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));

  // Copies to a new file (format 2) and back.
  const std::string current = file("current.dss");
  Table other;
  ASSERT_EQ(other.open(current), 0);
  const std::string from = field("/A/B/FLOW//1HOUR/OLD/", 80), back = field("/A/B/FLOW//1HOUR/BACK/", 80);
  int32_t status = -1, zero = 0;
  ZCOREC_(table.positions, other.positions, from.data(), 80, from.data(), 80, nullptr, &zero, nullptr, &zero, &status);
  ASSERT_EQ(status, 0);
  ZCOREC_(other.positions, table.positions, from.data(), 80, back.data(), 80, nullptr, &zero, nullptr, &zero, &status);
  ASSERT_EQ(status, 0);
  for (Table* t : {&other, &table}) {
    EXPECT_EQ(readRegular(*t, "/A/B/FLOW//1HOUR/OLD/", "3/5/2004", "0600", 9).values,
              (std::vector<float>{-901, 1, 2, 3, 4, 5, 6, 7, -901}));
  }
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/BACK/", "3/5/2004", "0700", 7).values,
            (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
  table.close();
  other.close();

  const Layout oldLayout = layoutOf(old);
  EXPECT_EQ(oldLayout.version, 1);
  for (int bytes : oldLayout.valueBytes) EXPECT_EQ(bytes, kBlockSlots * 4);
  const Layout currentLayout = layoutOf(current);
  EXPECT_EQ(currentLayout.version, 2);
  int stored = 0;
  for (int bytes : currentLayout.valueBytes) stored += bytes / 4;
  EXPECT_EQ(stored, 7);  // seven hours, nothing around them
  EXPECT_EQ(formatOf(current), "SQ02 2");
}

// The date and time texts of an hour after 3/5/2004 00:00.
std::pair<std::string, std::string> hourTexts(int hoursAfter) {
  using namespace std::chrono;
  const year_month_day day{sys_days{2004y / March / 5} + days{hoursAfter / 24}};
  char date[32], time[8];
  std::snprintf(date, sizeof date, "%u/%u/%d", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                static_cast<int>(day.year()));
  std::snprintf(time, sizeof time, "%02d00", hoursAfter % 24);
  return {date, time};
}

// Stores into one hourly record, each checked against what it should hold.
struct Store {
  int hour;  // hours after 3/5/2004 00:00
  std::vector<float> values;
  int32_t plan;
};

class BlockPatches : public DssTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlockPatches, KeepEveryStoredValueInEitherLayout) {
  const bool firstFormat = GetParam();
  const std::string path = file("patches.dss");
  if (firstFormat) makeFirstFormatFile(path);
  Table table;
  ASSERT_EQ(table.open(path), 0);
  // Block edges fall every 960 hours; the record starts in the middle of one.
  const int64_t base = hourSlot(kMarch5th2004, 0);
  const int edge = static_cast<int>(kBlockSlots - base % kBlockSlots);
  const std::vector<Store> stores = {
      {edge - 300, {1, 2, 3}, 0},                        // the middle of a block
      {edge - 310, {4, 5}, 0},                           // before it, with a gap
      {edge - 2, {6, 7, 8, 9, 10}, 0},                   // across the edge
      {edge - 301, {-901, -902, 11}, 4},                 // missing values keep stored ones
      {edge + kBlockSlots - 1, {12, 13}, 0},             // across the next edge
      {edge, std::vector<float>(kBlockSlots, 14.5f), 0}  // a whole block
  };
  std::map<int, float> expected;
  const int from = edge - 320, to = edge + 2 * kBlockSlots + 10;
  for (const Store& store : stores) {
    const auto [date, time] = hourTexts(store.hour);
    ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/P/", date, time, store.values, store.plan), 0);
    for (size_t i = 0; i < store.values.size(); ++i) {
      const int at = store.hour + static_cast<int>(i);
      const float value = store.values[i];
      if (store.plan == 4 && value < -900.0f && expected.count(at) && expected[at] >= -900.0f) continue;
      expected[at] = value;
    }
    std::vector<float> wanted;
    for (int at = from; at <= to; ++at) wanted.push_back(expected.count(at) ? expected[at] : -901.0f);
    const auto [fromDate, fromTime] = hourTexts(from);
    EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/P/", fromDate, fromTime, to - from + 1).values, wanted)
        << "after the store at hour " << store.hour;
  }
  table.close();
  const Layout layout = layoutOf(path);
  EXPECT_EQ(layout.version, firstFormat ? 1 : 2);
  ASSERT_EQ(layout.valueBytes.size(), 3u);
  if (firstFormat) {
    EXPECT_EQ(layout.valueBytes, (std::vector<int>{kBlockSlots * 4, kBlockSlots * 4, kBlockSlots * 4}));
  } else {
    // From the first stored hour to the edge; the whole block; the first hour of the third.
    EXPECT_EQ(layout.valueBytes, (std::vector<int>{4 * 310, kBlockSlots * 4, 4}));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BlockPatches, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "FirstFormat" : "CurrentFormat");
                         });

}  // namespace
}  // namespace velmora::hecdss::testing
