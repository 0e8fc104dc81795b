// Exported functions for regular and irregular series and paired data.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/base/ascii_text.h"
#include "platform/hecdss/include/heclib60.h"
#include "platform/hecdss/src/calendar.h"
#include "platform/hecdss/src/export_support.h"
#include "platform/hecdss/src/pathname_rules.h"
#include "platform/hecdss/src/records.h"
#include "platform/hecdss/src/text_fields.h"

using namespace velmora::hecdss;
namespace base = velmora::base;

namespace {

// Width in bytes of one curve label, both in the caller's packed label buffer and in the stored
// labels text.
constexpr int32_t kLabelWidth = 12;

// Units, type and axis texts: trailing blanks removed, cut at 8 bytes.
std::string attributeText(const char* text, int32_t length) {
  // Trims before and after the cut, so blanks left at the cut are dropped too: "FEET    ABC" stays
  // "FEET    ABC" after the first trim, is cut to "FEET    ", and ends as "FEET".
  return std::string(base::trimmedEnd(base::trimmedEnd(argumentText(text, length)).substr(0, 8)));
}

// Each store calls this only after its transaction has committed. It marks the file written, so
// closeDssFile syncs it, records the id as the last record and drops any pendingTag.
void finishWrite(OpenFile& file, int64_t recordId) {
  file.written = true;
  file.lastRecord = recordId;
  state().pendingTag.reset();
}

// Filled by regularWindow only when it returns 0; startMinutes counts minutes from day 0.
struct RegularWindow {
  RecordName name;
  SlotRange slots{};
  int64_t startMinutes = 0;
};

// The checks shared by ZRRTS_ and ZSRTS_: 24 or 12, 15, 11. 0 when the window is usable.
int32_t regularWindow(const char* path, int32_t path_len, const char* date, int32_t date_len, const char* time,
                      int32_t time_len, int32_t count, RegularWindow& window) {
  auto name = recordName(argumentText(path, path_len));
  // An unparsable pathname and an irregular one both give 24; any other interval kind that is not
  // regular gives 12.
  if (!name || name->interval.kind == IntervalKind::Irregular) return 24;
  if (name->interval.kind != IntervalKind::Regular) return 12;
  const auto day = parseDateText(argumentText(date, date_len));
  const auto minute = parseTimeText(argumentText(time, time_len));
  if (!day || !minute) return 15;
  // The count is checked only after the pathname, date and time, so those errors take precedence
  // over a bad count.
  if (count < 1) return 11;
  window.name = std::move(*name);
  // Computed in 64 bits so large day numbers cannot overflow: day 10 at minute 90 gives 14490.
  window.startMinutes = int64_t{*day} * 1440 + *minute;
  window.slots = slotsOfWindow(window.startMinutes, window.name.interval.minutes);
  return 0;
}

// Start time within its step, measured from midnight; steps longer than a day give 0. For a step
// of 60 and startMinutes 14490, floorMod gives 90 and 90 % 60 gives 30. floorMod keeps the value
// in 0..1439 even for starts before day 0.
int32_t regularOffset(const RegularWindow& window) {
  const int32_t step = window.name.interval.minutes;
  if (step > 1440) return 0;
  return static_cast<int32_t>(floorMod(window.startMinutes, 1440) % step);
}

}  // namespace

extern "C" {

void ZRRTS_(int32_t* ifltab, const char* path, int32_t path_len, const char* date, int32_t date_len, const char* time,
            int32_t time_len, int32_t* nvals, float* values, char* units, int32_t units_len, char* type,
            int32_t type_len, int32_t* offset, int32_t* istat) {
  // Without istat no status can be reported, so the call returns without touching any argument.
  if (istat == nullptr) return;
  try {
    // The lock on state().mutex is held until the call returns, so only one exported call runs at
    // a time.
    CallLock lock(state().mutex);
    // These checks run before onTable, so a null output or unreadable text gives kStatusStorage
    // whatever ifltab holds.
    if (nvals == nullptr || values == nullptr || offset == nullptr || unreadable(path, path_len) ||
        unreadable(date, date_len) || unreadable(time, time_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, false, "ZRRTS", [&](OpenFile& file) -> int32_t {
      RegularWindow window;
      if (const int32_t status = regularWindow(path, path_len, date, date_len, time, time_len, *nvals, window)) {
        return status;
      }
      const std::string stored = window.name.canonical();
      Transaction transaction(*file.connection, false);
      const auto record = findRecord(*file.connection, stored, false);
      // A pathname stored as another kind of record gives 20 and leaves values and the text fields
      // unwritten.
      if (record && record->kind != RecordKind::Regular) return 20;
      int64_t present = 0;
      if (record) {
        present = readRegularWindow(*file.connection, record->id, window.slots, *nvals, values);
        writeField(units, units_len, record->units);
        writeField(type, type_len, record->type);
        // A read records the last record but does not mark the file written.
        file.lastRecord = record->id;
      } else {
        // With no record every requested slot gets kMissingValue and both fields are blanked;
        // present stays 0, so the status is 5.
        for (int32_t i = 0; i < *nvals; ++i) values[i] = kMissingValue;
        writeField(units, units_len, "");
        writeField(type, type_len, "");
      }
      transaction.commit();
      *offset = regularOffset(window);
      // 5 whenever no stored value fell inside the window, including when the record is absent.
      const int32_t status = present > 0 ? 0 : 5;
      message(3, "Read " + stored + " " + std::to_string(*nvals) + " values, status " + std::to_string(status));
      return status;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZSRTS_(int32_t* ifltab, const char* path, int32_t path_len, const char* date, int32_t date_len, const char* time,
            int32_t time_len, int32_t* nvals, const float* values, const char* units, int32_t units_len,
            const char* type, int32_t type_len, int32_t* plan, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (nvals == nullptr || values == nullptr || plan == nullptr || unreadable(path, path_len) ||
        unreadable(date, date_len) || unreadable(time, time_len) || unreadable(units, units_len) ||
        unreadable(type, type_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, true, "ZSRTS", [&](OpenFile& file) -> int32_t {
      RegularWindow window;
      if (const int32_t status = regularWindow(path, path_len, date, date_len, time, time_len, *nvals, window)) {
        return status;
      }
      // Only plans 0, 1, 2 and 4 are accepted. They are checked after the window, so a bad
      // pathname or date is reported first.
      if (*plan != 0 && *plan != 1 && *plan != 2 && *plan != 4) return 13;
      // A read-only file is refused before any transaction starts.
      if (file.readOnly) return kStatusUnwritable;
      const std::string stored = window.name.canonical();
      const std::string unitsText = attributeText(units, units_len);
      const std::string typeText = attributeText(type, type_len);
      Connection& db = *file.connection;
      Transaction transaction(db, true);
      const auto record = findRecord(db, stored, false);
      if (record && record->kind != RecordKind::Regular) return 20;
      // Plan 1 refuses to replace an existing record and plan 2 refuses to create a new one; both
      // return 6 before anything is written.
      if ((*plan == 1 && record) || (*plan == 2 && !record)) return 6;
      // A new record gets its units and type when it is created; an existing one has them replaced
      // by updateRecordAfterStore after the values are written.
      const int64_t id =
          record ? record->id
                 : createRecord(db, stored, RecordKind::Regular, window.name.interval.minutes, unitsText, typeText);
      // Plan 4 is passed on as a flag, the block layout follows the file's format, and the last
      // flag tells the writer that the record is new.
      writeRegularWindow(db, id, window.slots, *nvals, values, *plan == 4, blockLayoutOfFormat(file.format), !record);
      if (record) updateRecordAfterStore(db, id, unitsText, typeText);
      transaction.commit();
      // Comes after the commit, so a store that throws leaves lastRecord and pendingTag as they
      // were.
      finishWrite(file, id);
      message(3, "Stored " + stored + " " + std::to_string(*nvals) + " values");
      return 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZRITS_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* jstart, int32_t* mstart, int32_t* jend,
            int32_t* mend, int32_t* times, float* values, int32_t* capacity, int32_t* count, int32_t* basedate,
            char* units, int32_t units_len, char* type, int32_t type_len, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (jstart == nullptr || mstart == nullptr || jend == nullptr || mend == nullptr || times == nullptr ||
        values == nullptr || capacity == nullptr || count == nullptr || basedate == nullptr ||
        unreadable(path, path_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, false, "ZRITS", [&](OpenFile& file) -> int32_t {
      const auto name = recordName(argumentText(path, path_len));
      if (!name || name->interval.kind != IntervalKind::Irregular) return 24;
      // The window ends are minute counts in 64 bits, built as day * 1440 + minute.
      const int64_t from = int64_t{*jstart} * 1440 + *mstart;
      const int64_t to = int64_t{*jend} * 1440 + *mend;
      Transaction transaction(*file.connection, false);
      const auto record = findRecord(*file.connection, name->text, false);
      if (record && record->kind != RecordKind::Irregular) return 20;
      // A negative capacity is treated as 0.
      const int64_t room = std::max<int32_t>(0, *capacity);
      std::vector<IrregularPoint> points;
      if (record) {
        file.lastRecord = record->id;
        writeField(units, units_len, record->units);
        writeField(type, type_len, record->type);
        // One point more than fits is asked for, so an overfull window can be detected. A reversed
        // window (from > to) reads nothing and ends with status 5.
        if (from <= to) points = readIrregularPoints(*file.connection, record->id, from, to, room + 1);
      } else {
        writeField(units, units_len, "");
        writeField(type, type_len, "");
      }
      transaction.commit();
      // With capacity 3 and 4 points returned, count is 3 and the status is 1; with capacity 0 and
      // any points returned, nothing is delivered, basedate is jstart and the status is 1.
      const int64_t delivered = std::min<int64_t>(room, static_cast<int64_t>(points.size()));
      *count = static_cast<int32_t>(delivered);
      *basedate = delivered > 0 ? static_cast<int32_t>(floorDiv(points[0].minute, 1440)) : *jstart;
      for (int64_t i = 0; i < delivered; ++i) {
        times[i] = static_cast<int32_t>(points[i].minute - int64_t{*basedate} * 1440);
        values[i] = floatFromBits(points[i].bits);
      }
      if (points.empty()) return 5;
      return static_cast<int64_t>(points.size()) > room ? 1 : 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZSITS_(int32_t* ifltab, const char* path, int32_t path_len, const int32_t* times, const float* values,
            int32_t* count, int32_t* basedate, const char* units, int32_t units_len, const char* type, int32_t type_len,
            int32_t* merge, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (times == nullptr || values == nullptr || count == nullptr || basedate == nullptr || merge == nullptr ||
        unreadable(path, path_len) || unreadable(units, units_len) || unreadable(type, type_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, true, "ZSITS", [&](OpenFile& file) -> int32_t {
      const auto name = recordName(argumentText(path, path_len));
      if (!name || name->interval.kind != IntervalKind::Irregular) return 24;
      if (*count < 1) return 11;
      if (*merge != 0 && *merge != 1) return 13;
      std::vector<IrregularPoint> points(static_cast<size_t>(*count));
      for (int32_t i = 0; i < *count; ++i) {
        // Each time becomes an absolute minute, basedate * 1440 + times[i]. Values are kept as bit
        // patterns.
        points[i] = {int64_t{*basedate} * 1440 + times[i], floatBits(values[i])};
        // Times must rise strictly, so a duplicate time also gives 30. This is checked before the
        // read-only test and before any transaction, so nothing is written.
        if (i > 0 && points[i].minute <= points[i - 1].minute) return 30;
      }
      if (file.readOnly) return kStatusUnwritable;
      const std::string unitsText = attributeText(units, units_len);
      const std::string typeText = attributeText(type, type_len);
      Connection& db = *file.connection;
      Transaction transaction(db, true);
      const auto record = findRecord(db, name->text, false);
      if (record && record->kind != RecordKind::Irregular) return 20;
      const int64_t id =
          record ? record->id
                 : createRecord(db, name->text, RecordKind::Irregular, name->interval.minutes, unitsText, typeText);
      // merge is 0 or 1 by the check above; 1 is passed on as the merge flag.
      writeIrregularPoints(db, id, points, *merge == 1);
      if (record) updateRecordAfterStore(db, id, unitsText, typeText);
      transaction.commit();
      finishWrite(file, id);
      return 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZSPD_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* nord, int32_t* ncurve, int32_t* ihoriz,
           const char* u1, int32_t u1_len, const char* t1, int32_t t1_len, const char* u2, int32_t u2_len,
           const char* t2, int32_t t2_len, const float* values, const char* labels, int32_t labels_len,
           int32_t* label_flag, int32_t* /*header*/, int32_t* /*nheader*/, int32_t* plan, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (nord == nullptr || ncurve == nullptr || ihoriz == nullptr || values == nullptr || plan == nullptr ||
        label_flag == nullptr || unreadable(path, path_len) || unreadable(u1, u1_len) || unreadable(t1, t1_len) ||
        unreadable(u2, u2_len) || unreadable(t2, t2_len) || unreadable(labels, labels_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, true, "ZSPD", [&](OpenFile& file) -> int32_t {
      const auto name = recordName(argumentText(path, path_len));
      if (!name) return 24;
      // One ordinate column plus ncurve curve columns: nord 10 with ncurve 3 reads 40 values. The
      // product is in 64 bits, so the limit check below cannot overflow.
      const int64_t total = int64_t{*nord} * (int64_t{*ncurve} + 1);
      if (*nord < 1 || *ncurve < 1 || total > std::numeric_limits<int32_t>::max()) return 11;
      if (*plan != 0 && *plan != 1 && *plan != 2 && *plan != 4) return 13;
      if (file.readOnly) return kStatusUnwritable;
      PairedContent content;
      content.nord = *nord;
      content.ncurve = *ncurve;
      content.ihoriz = *ihoriz;
      content.u1 = attributeText(u1, u1_len);
      content.t1 = attributeText(t1, t1_len);
      content.u2 = attributeText(u2, u2_len);
      content.t2 = attributeText(t2, t2_len);
      content.bits.resize(static_cast<size_t>(total));
      for (int64_t k = 0; k < total; ++k) content.bits[k] = floatBits(values[k]);
      // Labels come packed at 12 bytes per curve. A short or empty text gives blank-padded fields:
      // with 20 bytes and 2 curves, the second label is bytes 12 to 19 plus 4 blanks, and a third
      // curve would be all blanks.
      if (*label_flag >= 1) {
        const std::string_view text = argumentText(labels, labels_len);
        std::string fields;
        for (int32_t c = 0; c < *ncurve; ++c) {
          const size_t begin = static_cast<size_t>(c) * kLabelWidth;
          std::string field(begin < text.size() ? text.substr(begin, kLabelWidth) : std::string_view());
          field.resize(kLabelWidth, ' ');
          fields += field;
        }
        content.labels = std::move(fields);
      }
      Connection& db = *file.connection;
      Transaction transaction(db, true);
      const auto record = findRecord(db, name->text, false);
      if (record && record->kind != RecordKind::Paired) return 20;
      if ((*plan == 1 && record) || (*plan == 2 && !record)) return 6;
      const int64_t id =
          record ? record->id : createRecord(db, name->text, RecordKind::Paired, 0, content.u1, content.t1);
      writePaired(db, id, content);
      if (record) updateRecordAfterStore(db, id, content.u1, content.t1);
      transaction.commit();
      finishWrite(file, id);
      return 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZRPD_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* nord, int32_t* ncurve, int32_t* ihoriz,
           char* u1, int32_t u1_len, char* t1, int32_t t1_len, char* u2, int32_t u2_len, char* t2, int32_t t2_len,
           float* values, int32_t* capacity, int32_t* nvals, char* labels, int32_t labels_len, int32_t* label_capacity,
           int32_t* label_flag, int32_t* /*header*/, int32_t* /*header_capacity*/, int32_t* nheader, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (nord == nullptr || ncurve == nullptr || ihoriz == nullptr || values == nullptr || capacity == nullptr ||
        nvals == nullptr || label_capacity == nullptr || label_flag == nullptr || unreadable(path, path_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, false, "ZRPD", [&](OpenFile& file) -> int32_t {
      const auto name = recordName(argumentText(path, path_len));
      // A bad pathname and a missing record both give -1.
      if (!name) return -1;
      Transaction transaction(*file.connection, false);
      const auto record = findRecord(*file.connection, name->text, false);
      if (!record) return -1;
      if (record->kind != RecordKind::Paired) return 20;
      const auto content = readPaired(*file.connection, record->id);
      transaction.commit();
      // Thrown inside the lambda and caught below, so the caller sees kStatusStorage.
      if (!content) throw StorageError(SQLITE_CORRUPT, "paired-data record without its data");
      file.lastRecord = record->id;
      *nord = content->nord;
      *ncurve = content->ncurve;
      *ihoriz = content->ihoriz;
      *nvals = static_cast<int32_t>(content->bits.size());
      // The sizes are reported before the capacity test, so a caller given status 1 knows how
      // large a buffer is needed; in that case values and the text fields are left untouched.
      if (*capacity < *nvals) return 1;
      for (size_t k = 0; k < content->bits.size(); ++k) values[k] = floatFromBits(content->bits[k]);
      writeField(u1, u1_len, content->u1);
      writeField(t1, t1_len, content->t1);
      writeField(u2, u2_len, content->u2);
      writeField(t2, t2_len, content->t2);
      // The whole label buffer is blanked first, so positions beyond the labels written below read
      // as blanks.
      writeField(labels, labels_len, "");
      if (content->labels) {
        *label_flag = 1;
        // Labels shown are the least of ncurve, label_capacity and the number of whole 12-byte
        // fields in the buffer: labels_len 30 with 4 curves and capacity 5 shows 2.
        const int64_t shown =
            std::min<int64_t>({int64_t{content->ncurve}, int64_t{*label_capacity}, int64_t{labels_len / kLabelWidth}});
        for (int64_t c = 0; c < shown; ++c) {
          const std::string_view field =
              base::trimmedEnd(std::string_view(*content->labels).substr(c * kLabelWidth, kLabelWidth));
          writeField(labels + c * kLabelWidth, kLabelWidth, field);
        }
      } else {
        *label_flag = 0;
      }
      // nheader is optional; header data is never returned.
      if (nheader != nullptr) *nheader = 0;
      return 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

}  // extern "C"
