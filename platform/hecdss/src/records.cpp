#include "platform/hecdss/src/records.h"

#include <bit>
#include <cstring>
#include <map>
#include <utility>

#include "platform/hecdss/src/library_state.h"

namespace velmora::hecdss {
namespace {

constexpr size_t kPresentBytes = kBlockSlots / 8;

void putLittle32(unsigned char* out, uint32_t bits) {
  out[0] = static_cast<unsigned char>(bits);
  out[1] = static_cast<unsigned char>(bits >> 8);
  out[2] = static_cast<unsigned char>(bits >> 16);
  out[3] = static_cast<unsigned char>(bits >> 24);
}

uint32_t getLittle32(const unsigned char* in) {
  return uint32_t{in[0]} | (uint32_t{in[1]} << 8) | (uint32_t{in[2]} << 16) | (uint32_t{in[3]} << 24);
}

RecordRow rowFrom(const Query& query) {
  RecordRow row;
  row.id = query.integer(0);
  row.pathname = query.text(1);
  row.kind = static_cast<RecordKind>(query.integer(2));
  row.step = static_cast<int32_t>(query.integer(3));
  row.units = query.text(4);
  row.type = query.text(5);
  row.tag = query.text(6);
  row.program = query.text(7);
  row.written = query.text(8);
  row.version = query.integer(9);
  return row;
}

std::string cut(std::string_view text, size_t width) { return std::string(text.substr(0, width)); }

// One block of a regular record in memory, always whole.
struct Block {
  unsigned char vals[kBlockSlots * 4];
  unsigned char present[kPresentBytes];

  void clear() {
    clearValues();
    std::memset(present, 0, sizeof present);
  }
  void clearValues() {
    for (int k = 0; k < kBlockSlots; ++k) putLittle32(vals + 4 * k, floatBits(kMissingValue));
  }
  bool has(int k) const { return (present[k / 8] >> (k % 8)) & 1; }
  float value(int k) const { return floatFromBits(getLittle32(vals + 4 * k)); }
  void set(int k, float v) {
    putLittle32(vals + 4 * k, floatBits(v));
    present[k / 8] = static_cast<unsigned char>(present[k / 8] | (1 << (k % 8)));
  }
  int64_t storedCount() const {
    int64_t n = 0;
    for (unsigned char byte : present) n += std::popcount(static_cast<unsigned>(byte));
    return n;
  }
  // The first and the last stored position; -1 for both when none is stored.
  std::pair<int, int> storedRange() const {
    int low = -1, high = -1;
    for (int k = 0; k < static_cast<int>(kPresentBytes); ++k) {
      if (present[k] == 0) continue;
      if (low < 0) low = 8 * k + std::countr_zero(static_cast<unsigned>(present[k]));
      high = 8 * k + 7 - std::countl_zero(static_cast<unsigned char>(present[k]));
    }
    return {low, high};
  }
};

[[noreturn]] void damagedBlock() { throw StorageError(SQLITE_CORRUPT, "damaged block of a regular series"); }

// Reads a stored block: its present bits always whole; its values whole, or
// trimmed to the positions from the first to the last stored one.
void loadBlock(const Query& query, int valsColumn, Block& block) {
  const size_t bytes = query.blobBytes(valsColumn);
  if (query.blobBytes(valsColumn + 1) != sizeof block.present || bytes % 4 != 0 || bytes > sizeof block.vals) {
    damagedBlock();
  }
  std::memcpy(block.present, query.blob(valsColumn + 1), sizeof block.present);
  if (bytes == sizeof block.vals) {
    std::memcpy(block.vals, query.blob(valsColumn), sizeof block.vals);
    return;
  }
  const auto [low, high] = block.storedRange();
  if (low < 0 || static_cast<size_t>(high - low + 1) * 4 != bytes) damagedBlock();
  block.clearValues();
  std::memcpy(block.vals + 4 * low, query.blob(valsColumn), bytes);
}

// The value bytes a block is stored with in the layout.
std::string_view storedValues(const Block& block, BlockLayout layout) {
  const auto* bytes = reinterpret_cast<const char*>(block.vals);
  if (layout == BlockLayout::Whole) return {bytes, sizeof block.vals};
  const auto [low, high] = block.storedRange();
  if (low < 0) return {bytes, 0};
  return {bytes + 4 * low, static_cast<size_t>(high - low + 1) * 4};
}

void insertBlock(Connection& db, int64_t id, int64_t phase, int64_t number, const Block& block, BlockLayout layout) {
  const std::string_view vals = storedValues(block, layout);
  Query(db, "INSERT INTO rts_block(record_id, phase, block, n, vals, present) VALUES(?, ?, ?, ?, ?, ?)")
      .bind(1, id)
      .bind(2, phase)
      .bind(3, number)
      .bind(4, block.storedCount())
      .bindBlob(5, vals.data(), vals.size())
      .bindBlob(6, block.present, sizeof block.present)
      .run();
}

}  // namespace

uint32_t floatBits(float value) { return std::bit_cast<uint32_t>(value); }
float floatFromBits(uint32_t bits) { return std::bit_cast<float>(bits); }

std::optional<RecordRow> findRecord(Connection& db, std::string_view pathname, bool deleted) {
  // The conditions on deleted are literal: each statement then uses its
  // partial index, and SQLite never has to prepare it again for a binding.
  Query query(db, deleted ? "SELECT id, pathname, kind, step, units, type, tag, program, written, version "
                            "FROM record WHERE pathname = ? AND deleted = 1"
                          : "SELECT id, pathname, kind, step, units, type, tag, program, written, version "
                            "FROM record WHERE pathname = ? AND deleted = 0");
  query.bind(1, pathname);
  if (!query.step()) return std::nullopt;
  return rowFrom(query);
}

std::optional<RecordRow> lookupRecord(Connection& db, const RecordName& name, bool deleted) {
  if (auto exact = findRecord(db, name.text, deleted)) return exact;
  if (name.interval.kind == IntervalKind::Regular && !name.parts[3].empty()) {
    auto canonical = findRecord(db, name.canonical(), deleted);
    if (canonical && canonical->kind == RecordKind::Regular) return canonical;
  }
  return std::nullopt;
}

void discardRecord(Connection& db, int64_t id) {
  Query(db, "DELETE FROM rts_block WHERE record_id = ?").bind(1, id).run();
  Query(db, "DELETE FROM its_point WHERE record_id = ?").bind(1, id).run();
  Query(db, "DELETE FROM pd WHERE record_id = ?").bind(1, id).run();
  Query(db, "DELETE FROM record WHERE id = ?").bind(1, id).run();
}

int64_t createRecord(Connection& db, std::string_view pathname, RecordKind kind, int32_t step, std::string_view units,
                     std::string_view type) {
  if (auto deleted = findRecord(db, pathname, true)) discardRecord(db, deleted->id);
  // SQLite gives the row the id after the largest one, as a tag "T" + id expects.
  Query insert(db,
               "INSERT INTO record(id, pathname, kind, step, units, type, tag, program, written, version, deleted) "
               "VALUES(NULL, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)");
  insert.bind(1, pathname)
      .bind(2, static_cast<int64_t>(kind))
      .bind(3, int64_t{step})
      .bind(4, cut(units, 8))
      .bind(5, cut(type, 8))
      .bind(6, state().pendingTag ? *state().pendingTag : std::string())
      .bind(7, state().programName)
      .bind(8, localTimestamp())
      .run();
  const int64_t id = db.lastInsertedRow();
  if (id > kMaxLiveRecords && liveRecordCount(db) > kMaxLiveRecords) {
    throw StorageError(SQLITE_FULL, "the file holds the most records it can");
  }
  if (!state().pendingTag) {
    Query(db, "UPDATE record SET tag = ? WHERE id = ?").bind(1, cut("T" + std::to_string(id), 8)).bind(2, id).run();
  }
  return id;
}

void updateRecordAfterStore(Connection& db, int64_t id, std::string_view units, std::string_view type) {
  Query query(db,
              "UPDATE record SET units = ?, type = ?, program = ?, written = ?, version = version + 1, "
              "tag = coalesce(?, tag) WHERE id = ?");
  query.bind(1, cut(units, 8)).bind(2, cut(type, 8)).bind(3, state().programName).bind(4, localTimestamp());
  if (state().pendingTag) query.bind(5, *state().pendingTag);
  query.bind(6, id).run();
}

int64_t liveRecordCount(Connection& db) {
  Query query(db, "SELECT count(*) FROM record WHERE deleted = 0");
  return query.step() ? query.integer(0) : 0;
}

int64_t deletedRecordCount(Connection& db) {
  Query query(db, "SELECT count(*) FROM record WHERE deleted = 1");
  return query.step() ? query.integer(0) : 0;
}

int64_t readRegularWindow(Connection& db, int64_t id, const SlotRange& slots, int32_t count, float* values) {
  for (int32_t i = 0; i < count; ++i) values[i] = kMissingValue;
  const int64_t first = slots.firstSlot;
  const int64_t last = first + count - 1;
  Query query(db,
              "SELECT block, vals, present FROM rts_block "
              "WHERE record_id = ? AND phase = ? AND block BETWEEN ? AND ?");
  query.bind(1, id).bind(2, slots.phase).bind(3, floorDiv(first, kBlockSlots)).bind(4, floorDiv(last, kBlockSlots));
  int64_t stored = 0;
  Block block;
  while (query.step()) {
    loadBlock(query, 1, block);
    const int64_t base = query.integer(0) * kBlockSlots;
    const int64_t from = std::max(first, base);
    const int64_t to = std::min(last, base + kBlockSlots - 1);
    for (int64_t slot = from; slot <= to; ++slot) {
      const int k = static_cast<int>(slot - base);
      if (block.has(k)) {
        values[slot - first] = block.value(k);
        ++stored;
      }
    }
  }
  return stored;
}

void writeRegularWindow(Connection& db, int64_t id, const SlotRange& slots, int32_t count, const float* values,
                        bool preserveMissing, BlockLayout layout, bool newRecord) {
  const int64_t first = slots.firstSlot;
  const int64_t last = first + count - 1;
  const int64_t firstBlock = floorDiv(first, kBlockSlots);
  const int64_t lastBlock = floorDiv(last, kBlockSlots);
  // A block the window covers whole takes only new values, unless missing
  // values must keep what is stored.
  const auto coveredWhole = [&](int64_t b) {
    return !preserveMissing && first <= b * kBlockSlots && b * kBlockSlots + kBlockSlots - 1 <= last;
  };

  // One read of the stored blocks the window touches: their rows, and the
  // contents of those the window only patches.
  std::map<int64_t, int64_t> rows;
  std::map<int64_t, Block> patched;
  if (!newRecord) {
    Query query(db,
                "SELECT block, id, vals, present FROM rts_block "
                "WHERE record_id = ? AND phase = ? AND block BETWEEN ? AND ?");
    query.bind(1, id).bind(2, slots.phase).bind(3, firstBlock).bind(4, lastBlock);
    while (query.step()) {
      const int64_t b = query.integer(0);
      rows[b] = query.integer(1);
      if (!coveredWhole(b)) loadBlock(query, 2, patched[b]);
    }
  }

  Block fresh;
  for (int64_t b = firstBlock; b <= lastBlock; ++b) {
    const auto stored = patched.find(b);
    Block& block = stored != patched.end() ? stored->second : fresh;
    if (stored == patched.end()) block.clear();
    const int64_t base = b * kBlockSlots;
    const int64_t from = std::max(first, base);
    const int64_t to = std::min(last, base + kBlockSlots - 1);
    for (int64_t slot = from; slot <= to; ++slot) {
      const int k = static_cast<int>(slot - base);
      const float value = values[slot - first];
      if (preserveMissing && value < -900.0f && block.has(k) && block.value(k) >= -900.0f) continue;
      block.set(k, value);
    }
    const auto row = rows.find(b);
    if (row == rows.end()) {
      insertBlock(db, id, slots.phase, b, block, layout);
      continue;
    }
    const std::string_view vals = storedValues(block, layout);
    Query(db, "UPDATE rts_block SET n = ?, vals = ?, present = ? WHERE id = ?")
        .bind(1, block.storedCount())
        .bindBlob(2, vals.data(), vals.size())
        .bindBlob(3, block.present, sizeof block.present)
        .bind(4, row->second)
        .run();
  }
}

int64_t storedValueCount(Connection& db, const RecordRow& record) {
  switch (record.kind) {
    case RecordKind::Regular: {
      Query query(db, "SELECT coalesce(sum(n), 0) FROM rts_block WHERE record_id = ?");
      query.bind(1, record.id);
      return query.step() ? query.integer(0) : 0;
    }
    case RecordKind::Irregular: {
      Query query(db, "SELECT count(*) FROM its_point WHERE record_id = ?");
      query.bind(1, record.id);
      return query.step() ? query.integer(0) : 0;
    }
    case RecordKind::Paired: {
      Query query(db, "SELECT nord * (ncurve + 1) FROM pd WHERE record_id = ?");
      query.bind(1, record.id);
      return query.step() ? query.integer(0) : 0;
    }
  }
  return 0;
}

std::vector<IrregularPoint> readIrregularPoints(Connection& db, int64_t id, int64_t from, int64_t to, int64_t limit) {
  std::vector<IrregularPoint> points;
  Query query(db,
              "SELECT minute, bits FROM its_point WHERE record_id = ? AND minute BETWEEN ? AND ? "
              "ORDER BY minute LIMIT ?");
  query.bind(1, id).bind(2, from).bind(3, to).bind(4, limit);
  while (query.step()) {
    points.push_back({query.integer(0), static_cast<uint32_t>(query.integer(1))});
  }
  return points;
}

void writeIrregularPoints(Connection& db, int64_t id, const std::vector<IrregularPoint>& points, bool replace) {
  if (points.empty()) return;
  if (replace) {
    Query(db, "DELETE FROM its_point WHERE record_id = ? AND minute BETWEEN ? AND ?")
        .bind(1, id)
        .bind(2, points.front().minute)
        .bind(3, points.back().minute)
        .run();
  }
  for (const auto& point : points) {
    Query(db, "INSERT OR REPLACE INTO its_point(record_id, minute, bits) VALUES(?, ?, ?)")
        .bind(1, id)
        .bind(2, point.minute)
        .bind(3, static_cast<int64_t>(static_cast<int32_t>(point.bits)))
        .run();
  }
}

std::optional<PairedContent> readPaired(Connection& db, int64_t id) {
  Query query(db, "SELECT nord, ncurve, ihoriz, u1, t1, u2, t2, vals, labels FROM pd WHERE record_id = ?");
  query.bind(1, id);
  if (!query.step()) return std::nullopt;
  PairedContent content;
  content.nord = static_cast<int32_t>(query.integer(0));
  content.ncurve = static_cast<int32_t>(query.integer(1));
  content.ihoriz = static_cast<int32_t>(query.integer(2));
  content.u1 = query.text(3);
  content.t1 = query.text(4);
  content.u2 = query.text(5);
  content.t2 = query.text(6);
  const size_t bytes = query.blobBytes(7);
  const auto* data = static_cast<const unsigned char*>(query.blob(7));
  content.bits.resize(bytes / 4);
  for (size_t k = 0; k < content.bits.size(); ++k) content.bits[k] = getLittle32(data + 4 * k);
  if (!query.isNull(8)) {
    content.labels = std::string(static_cast<const char*>(query.blob(8)), query.blobBytes(8));
  }
  return content;
}

void writePaired(Connection& db, int64_t id, const PairedContent& content) {
  std::vector<unsigned char> bytes(content.bits.size() * 4);
  for (size_t k = 0; k < content.bits.size(); ++k) putLittle32(bytes.data() + 4 * k, content.bits[k]);
  Query query(db,
              "INSERT OR REPLACE INTO pd(record_id, nord, ncurve, ihoriz, u1, t1, u2, t2, vals, labels) "
              "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  query.bind(1, id)
      .bind(2, int64_t{content.nord})
      .bind(3, int64_t{content.ncurve})
      .bind(4, int64_t{content.ihoriz})
      .bind(5, content.u1)
      .bind(6, content.t1)
      .bind(7, content.u2)
      .bind(8, content.t2)
      .bindBlob(9, bytes.data(), bytes.size());
  if (content.labels) query.bindBlob(10, content.labels->data(), content.labels->size());
  query.run();
}

RecordData readRecordData(Connection& db, const RecordRow& record) {
  RecordData data;
  switch (record.kind) {
    case RecordKind::Regular: {
      Query query(db, "SELECT phase, block, vals, present FROM rts_block WHERE record_id = ?");
      query.bind(1, record.id);
      Block block;
      while (query.step()) {
        loadBlock(query, 2, block);
        data.blocks.push_back({query.integer(0), query.integer(1),
                               std::string(reinterpret_cast<const char*>(block.vals), sizeof block.vals),
                               std::string(reinterpret_cast<const char*>(block.present), sizeof block.present)});
      }
      break;
    }
    case RecordKind::Irregular: data.points = readIrregularPoints(db, record.id, INT64_MIN, INT64_MAX, -1); break;
    case RecordKind::Paired: data.paired = readPaired(db, record.id); break;
  }
  return data;
}

void writeRecordData(Connection& db, int64_t id, const RecordData& data, BlockLayout layout) {
  Block block;
  for (const auto& stored : data.blocks) {
    std::memcpy(block.vals, stored.vals.data(), sizeof block.vals);
    std::memcpy(block.present, stored.present.data(), sizeof block.present);
    insertBlock(db, id, stored.phase, stored.block, block, layout);
  }
  writeIrregularPoints(db, id, data.points, false);
  if (data.paired) writePaired(db, id, *data.paired);
}

}  // namespace velmora::hecdss
