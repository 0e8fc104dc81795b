// Record rows and their data in one of our files. Every function here runs
// inside a transaction that its caller opened; none commits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hecdss/src/calendar.h"
#include "platform/hecdss/src/pathname_rules.h"
#include "platform/hecdss/src/sqlite_connection.h"

namespace velmora::hecdss {

enum class RecordKind : int { Regular = 1, Irregular = 2, Paired = 3 };

constexpr float kMissingValue = -901.0f;
constexpr int64_t kMaxLiveRecords = 9999999;
constexpr int kBlockSlots = 960;

// How a file keeps the values of a regular-series block. Both read alike;
// a writer keeps a file's own layout, so an older library still reads a
// file of format 1 after this one wrote to it.
enum class BlockLayout {
  Whole,    // format 1: all 960 values, -901 where nothing is stored
  Trimmed,  // format 2: the values from the first to the last stored position
};
inline BlockLayout blockLayoutOfFormat(int32_t format) {
  return format <= 1 ? BlockLayout::Whole : BlockLayout::Trimmed;
}

struct RecordRow {
  int64_t id = 0;
  std::string pathname;
  RecordKind kind = RecordKind::Regular;
  int32_t step = 0;
  std::string units;
  std::string type;
  std::string tag;
  std::string program;
  std::string written;
  int64_t version = 0;
};

// The record named exactly pathname, live or deleted.
std::optional<RecordRow> findRecord(Connection& db, std::string_view pathname, bool deleted);

// Exact name first; else, for a regular E part with a D part, the regular
// record under the canonical name.
std::optional<RecordRow> lookupRecord(Connection& db, const RecordName& name, bool deleted);

// Removes a record row with all its data.
void discardRecord(Connection& db, int64_t id);

// A new live record (discarding a deleted copy of the name) with a fresh tag,
// or the pending tag when one is set. Returns its id.
int64_t createRecord(Connection& db, std::string_view pathname, RecordKind kind, int32_t step, std::string_view units,
                     std::string_view type);

// After a store into an existing record: units, type, program, time, version + 1
// and the pending tag.
void updateRecordAfterStore(Connection& db, int64_t id, std::string_view units, std::string_view type);

int64_t liveRecordCount(Connection& db);
int64_t deletedRecordCount(Connection& db);

// Regular series: values of a window; returns how many positions are stored.
int64_t readRegularWindow(Connection& db, int64_t id, const SlotRange& slots, int32_t count, float* values);
// Stores a window; with preserveMissing a value below -900 does not replace a
// stored value of -900 or more. newRecord: the record was created in this
// transaction and has no blocks yet.
void writeRegularWindow(Connection& db, int64_t id, const SlotRange& slots, int32_t count, const float* values,
                        bool preserveMissing, BlockLayout layout, bool newRecord);

// Number of data values: stored positions, points, or paired values.
int64_t storedValueCount(Connection& db, const RecordRow& record);

// Irregular points: minute (julian x 1440 + minute of day) and 32-bit pattern.
struct IrregularPoint {
  int64_t minute;
  uint32_t bits;
};
std::vector<IrregularPoint> readIrregularPoints(Connection& db, int64_t id, int64_t from, int64_t to, int64_t limit);
void writeIrregularPoints(Connection& db, int64_t id, const std::vector<IrregularPoint>& points, bool replace);

struct PairedContent {
  int32_t nord = 0;
  int32_t ncurve = 0;
  int32_t ihoriz = 0;
  std::string u1, t1, u2, t2;
  std::vector<uint32_t> bits;         // nord x (ncurve + 1) values
  std::optional<std::string> labels;  // ncurve fields of 12 bytes
};
std::optional<PairedContent> readPaired(Connection& db, int64_t id);
void writePaired(Connection& db, int64_t id, const PairedContent& content);

// The whole data of a record, for copies between files. Blocks are held
// whole (960 values), whatever the layout of the file they came from.
struct RecordData {
  struct Block {
    int64_t phase, block;
    std::string vals, present;
  };
  std::vector<Block> blocks;
  std::vector<IrregularPoint> points;
  std::optional<PairedContent> paired;
};
RecordData readRecordData(Connection& db, const RecordRow& record);
void writeRecordData(Connection& db, int64_t id, const RecordData& data, BlockLayout layout);

// Little-endian 32-bit patterns of floats.
uint32_t floatBits(float value);
float floatFromBits(uint32_t bits);

}  // namespace velmora::hecdss
