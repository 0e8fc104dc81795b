// Exported functions for record utilities and the catalogue.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/hecdss/include/heclib60.h"
#include "platform/hecdss/src/calendar.h"
#include "platform/hecdss/src/export_support.h"
#include "platform/hecdss/src/file_format.h"
#include "platform/hecdss/src/pathname_rules.h"
#include "platform/hecdss/src/records.h"
#include "platform/hecdss/src/text_fields.h"

using namespace velmora::hecdss;

namespace {

bool isLibraryFailure(int32_t status) {
  return status == kStatusUnwritable || status == kStatusStorage || status == kStatusBadTable;
}

// The pathname of record 'pathname' (first count bytes) as the utilities take it.
std::optional<RecordName> utilityName(const char* path, int32_t path_len, const int32_t* count) {
  std::string_view text = argumentText(path, path_len);
  if (count != nullptr && *count >= 0 && static_cast<size_t>(*count) < text.size()) text = text.substr(0, *count);
  if (count != nullptr && *count < 0) text = {};
  return recordName(text);
}

// The name a record takes under 'to', or none when to does not fit its kind.
std::optional<std::string> storedNameFor(const RecordRow& record, const RecordName& to) {
  switch (record.kind) {
    case RecordKind::Regular:
      if (to.interval.kind != IntervalKind::Regular || to.interval.minutes != record.step) return std::nullopt;
      return to.canonical();
    case RecordKind::Irregular:
      if (to.interval.kind != IntervalKind::Irregular) return std::nullopt;
      return to.text;
    case RecordKind::Paired: return to.text;
  }
  return std::nullopt;
}

bool writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string withoutControlBytes(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return text;
}

}  // namespace

extern "C" {

void ZDTYPE_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* nvals, int32_t* found, char* dtype,
             int32_t dtype_len, int32_t* type_no) {
  if (nvals == nullptr || found == nullptr || type_no == nullptr) return;
  try {
    CallLock lock(state().mutex);
    *found = 0;
    *nvals = 0;
    writeField(dtype, dtype_len, "");
    if (unreadable(path, path_len)) {
      *type_no = -kStatusStorage;
      return;
    }
    const auto typeOfRecord = [&](OpenFile& file) -> int32_t {
      const auto name = recordName(argumentText(path, path_len));
      if (!name) return 0;
      Transaction transaction(*file.connection, false);
      const auto record = lookupRecord(*file.connection, *name, false);
      if (!record) return 0;
      const int64_t count = storedValueCount(*file.connection, *record);
      transaction.commit();
      file.lastRecord = record->id;
      *found = 1;
      *nvals = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
      switch (record->kind) {
        case RecordKind::Regular: writeField(dtype, dtype_len, "RTS"); return 100;
        case RecordKind::Irregular: writeField(dtype, dtype_len, "ITS"); return 110;
        case RecordKind::Paired: writeField(dtype, dtype_len, "PD "); return 200;
      }
      return 0;
    };
    // The answer is the record's type number, which says nothing wrong.
    const int32_t status = onTable(ifltab, false, "ZDTYPE", typeOfRecord, Reported::FailuresOnly);
    if (isLibraryFailure(status)) {
      *found = 0;
      *nvals = 0;
      writeField(dtype, dtype_len, "");
      *type_no = -status;
    } else {
      *type_no = status;
    }
  } catch (...) {
    *found = 0;
    *type_no = -kStatusStorage;
  }
}

void ZCOREC_(int32_t* src_ifltab, int32_t* dst_ifltab, const char* from, int32_t from_len, const char* to,
             int32_t to_len, int32_t* /*buf1*/, int32_t* /*n1*/, int32_t* /*buf2*/, int32_t* /*n2*/, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (unreadable(from, from_len) || unreadable(to, to_len)) {
      *istat = kStatusStorage;
      return;
    }
    OpenFile* source = openFileOf(src_ifltab);
    if (source == nullptr) {
      *istat = kStatusBadTable;
      return;
    }
    *istat = onTable(dst_ifltab, true, "ZCOREC", [&](OpenFile& target) -> int32_t {
      const auto fromName = recordName(argumentText(from, from_len));
      if (!fromName) return -1;
      std::optional<RecordRow> record;
      RecordData data;
      {
        Transaction transaction(*source->connection, false);
        record = lookupRecord(*source->connection, *fromName, false);
        if (!record) return -1;
        data = readRecordData(*source->connection, *record);
        transaction.commit();
      }
      source->lastRecord = record->id;
      const auto toName = recordName(argumentText(to, to_len));
      if (!toName) return 24;
      const auto stored = storedNameFor(*record, *toName);
      if (!stored) return 24;
      if (target.readOnly) return kStatusUnwritable;
      if (source->device == target.device && source->inode == target.inode && *stored == record->pathname) {
        return 0;
      }
      Connection& db = *target.connection;
      Transaction transaction(db, true);
      if (const auto existing = findRecord(db, *stored, false)) discardRecord(db, existing->id);
      const int32_t step = record->kind == RecordKind::Irregular ? toName->interval.minutes : record->step;
      const int64_t id = createRecord(db, *stored, record->kind, step, record->units, record->type);
      writeRecordData(db, id, data, blockLayoutOfFormat(target.format));
      transaction.commit();

      target.written = true;
      target.lastRecord = id;
      state().pendingTag.reset();
      return 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZDELET_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* npath, int32_t* found) {
  if (found == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (unreadable(path, path_len)) {
      *found = -kStatusStorage;
      return;
    }
    const int32_t status = onTable(ifltab, true, "ZDELET", [&](OpenFile& file) -> int32_t {
      if (file.readOnly) return kStatusUnwritable;
      const auto name = utilityName(path, path_len, npath);
      if (!name) return 0;
      Connection& db = *file.connection;
      Transaction transaction(db, true);
      const auto record = lookupRecord(db, *name, false);
      if (!record) return 0;
      if (const auto earlier = findRecord(db, record->pathname, true)) discardRecord(db, earlier->id);
      Query(db, "UPDATE record SET deleted = 1 WHERE id = ?").bind(1, record->id).run();
      transaction.commit();
      file.written = true;
      file.lastRecord = record->id;
      return 1;
    });
    *found = isLibraryFailure(status) ? -status : status;
  } catch (...) {
    *found = -kStatusStorage;
  }
}

void ZUNDEL_(int32_t* ifltab, const char* path, int32_t path_len, int32_t* npath, int32_t* istat) {
  if (istat == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (unreadable(path, path_len)) {
      *istat = kStatusStorage;
      return;
    }
    *istat = onTable(ifltab, true, "ZUNDEL", [&](OpenFile& file) -> int32_t {
      if (file.readOnly) return kStatusUnwritable;
      const auto name = utilityName(path, path_len, npath);
      if (!name) return -1;
      Connection& db = *file.connection;
      Transaction transaction(db, true);
      const auto record = lookupRecord(db, *name, true);
      if (!record) return -1;
      if (findRecord(db, record->pathname, false)) return -2;
      Query(db, "UPDATE record SET deleted = 0 WHERE id = ?").bind(1, record->id).run();
      transaction.commit();
      file.written = true;
      file.lastRecord = record->id;
      return 0;
    });
  } catch (...) {
    *istat = kStatusStorage;
  }
}

void ZRENAM_(int32_t* ifltab, const char* oldp, int32_t old_len, int32_t* nold, const char* newp, int32_t new_len,
             int32_t* nnew, int32_t* found) {
  if (found == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (unreadable(oldp, old_len) || unreadable(newp, new_len)) {
      *found = -kStatusStorage;
      return;
    }
    const int32_t status = onTable(ifltab, true, "ZRENAM", [&](OpenFile& file) -> int32_t {
      if (file.readOnly) return kStatusUnwritable;
      const auto oldName = utilityName(oldp, old_len, nold);
      if (!oldName) return 0;
      Connection& db = *file.connection;
      Transaction transaction(db, true);
      const auto record = lookupRecord(db, *oldName, false);
      if (!record) return 0;
      const auto newName = utilityName(newp, new_len, nnew);
      if (!newName) return -2;
      const auto stored = storedNameFor(*record, *newName);
      if (!stored) return -2;
      if (*stored == record->pathname) return 1;
      if (findRecord(db, *stored, false)) return -1;
      if (const auto deleted = findRecord(db, *stored, true)) discardRecord(db, deleted->id);
      const int32_t step = record->kind == RecordKind::Irregular ? newName->interval.minutes : record->step;
      Query(db, "UPDATE record SET pathname = ?, step = ? WHERE id = ?")
          .bind(1, *stored)
          .bind(2, int64_t{step})
          .bind(3, record->id)
          .run();
      transaction.commit();
      file.written = true;
      file.lastRecord = record->id;
      return 1;
    });
    *found = isLibraryFailure(status) ? -status : status;
  } catch (...) {
    *found = -kStatusStorage;
  }
}

void ZCAT_(int32_t* ifltab, int32_t* unit, int32_t* /*unit2*/, int32_t* /*unit3*/, const char* /*instr*/,
           int32_t /*instr_len*/, int32_t* /*flag1*/, int32_t* /*flag2*/, int32_t* /*flag3*/, int32_t* nrecs) {
  if (nrecs == nullptr) return;
  try {
    CallLock lock(state().mutex);
    if (unit == nullptr) {
      *nrecs = -kStatusStorage;
      return;
    }
    const int32_t status = onTable(ifltab, false, "ZCAT", [&](OpenFile& file) -> int32_t {
      const auto target = state().units.find(*unit);
      if (target == state().units.end()) return -1;
      struct Line {
        std::string tag, pathname;
      };
      std::vector<Line> lines;
      std::string created;
      {
        Transaction transaction(*file.connection, false);
        Query records(*file.connection,
                      "SELECT tag, pathname FROM record WHERE deleted = 0 ORDER BY CAST(pathname AS BLOB)");
        while (records.step()) lines.push_back({records.text(0), records.text(1)});
        Query meta(*file.connection, "SELECT value FROM meta WHERE key = 'created'");
        if (meta.step()) created = meta.text(0);
        transaction.commit();
      }
      std::string text;
      text += "HEC-DSS record catalogue\n";
      text += "File: " + withoutControlBytes(file.name) + "\n";
      text += "File created: " + created + "\n";
      text += "Catalogue written: " + localTimestamp() + "\n";
      text += "Records: " + std::to_string(lines.size()) + "\n";
      text += "Format: " + formatText(file.format) + "\n";
      text += "Order: pathname, byte order\n";
      text += "Deleted records: not listed\n";
      text += "Columns: 1-7 number, 9-16 tag, 19 on pathname\n";
      text += "Number  Tag       Pathname\n";
      char prefix[32];
      for (size_t k = 0; k < lines.size(); ++k) {
        std::snprintf(prefix, sizeof prefix, "%7zu %-8.8s  ", k + 1, lines[k].tag.c_str());
        text += prefix;
        text += lines[k].pathname;
        text += '\n';
      }
      if (!writeAll(target->second, text)) {
        file.lastError = "the catalogue could not be written to its unit";
        return -kStatusStorage;
      }
      return static_cast<int32_t>(lines.size());
    });
    *nrecs = isLibraryFailure(status) ? -status : status;
  } catch (...) {
    *nrecs = -kStatusStorage;
  }
}

}  // extern "C"
