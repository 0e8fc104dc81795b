/*
 * Opens, creates, checks and closes the SQLite database files behind the exported calls.
 * openDssFile turns the name into an absolute path and lets inspectFile classify the file from its
 * first 100 bytes. A missing or zero-byte file goes to createNew, which writes kSchema, the
 * application id and the format version in one write transaction; a recognised file goes to
 * openExisting, which checks the format version and schema. Both hand the connection to describe,
 * which builds the OpenFile. Settings come from state(): busyTimeoutMs for every connection and
 * programName for the creator entry. closeDssFile syncs written files and restores the default
 * journal mode before releasing the connection.
 */
#include "platform/hecdss/src/file_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/base/ascii_text.h"
#include "platform/hecdss/include/heclib60.h"
#include "platform/hecdss/src/calendar.h"
#include "platform/hecdss/src/text_fields.h"

namespace velmora::hecdss {
namespace {

// Compared with the first 16 header bytes, including the final zero byte.
constexpr unsigned char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                            'o', 'r', 'm', 'a', 't', ' ', '3', 0};

// SQLite stores its header integers big-endian.
uint32_t bigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// The two partial unique indexes allow at most one live and one deleted row per pathname.
// rts_block allows one row per record, phase and block, and its_point holds one value per record
// and minute.
constexpr const char* kSchema =
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE record("
    "  id INTEGER PRIMARY KEY, pathname TEXT NOT NULL, kind INTEGER NOT NULL,"
    "  step INTEGER NOT NULL, units TEXT NOT NULL, type TEXT NOT NULL, tag TEXT NOT NULL,"
    "  program TEXT NOT NULL, written TEXT NOT NULL, version INTEGER NOT NULL,"
    "  deleted INTEGER NOT NULL DEFAULT 0);"
    "CREATE UNIQUE INDEX record_live ON record(pathname) WHERE deleted = 0;"
    "CREATE UNIQUE INDEX record_deleted ON record(pathname) WHERE deleted = 1;"
    "CREATE TABLE rts_block("
    "  id INTEGER PRIMARY KEY, record_id INTEGER NOT NULL, phase INTEGER NOT NULL,"
    "  block INTEGER NOT NULL, n INTEGER NOT NULL, vals BLOB NOT NULL, present BLOB NOT NULL,"
    "  UNIQUE(record_id, phase, block));"
    "CREATE TABLE its_point("
    "  record_id INTEGER NOT NULL, minute INTEGER NOT NULL, bits INTEGER NOT NULL,"
    "  PRIMARY KEY(record_id, minute)) WITHOUT ROWID;"
    "CREATE TABLE pd("
    "  record_id INTEGER PRIMARY KEY, nord INTEGER NOT NULL, ncurve INTEGER NOT NULL,"
    "  ihoriz INTEGER NOT NULL, u1 TEXT NOT NULL, t1 TEXT NOT NULL, u2 TEXT NOT NULL,"
    "  t2 TEXT NOT NULL, vals BLOB NOT NULL, labels BLOB);";

// True when the schema holds exactly our objects.
bool schemaIsOurs(Connection& connection) {
  // Entries named sqlite_autoindex_ are skipped because SQLite creates them for the UNIQUE and
  // PRIMARY KEY constraints. A repeated type and name, or any extra or missing object, makes the
  // result false.
  static const std::set<std::string> kExpected = {"table meta",          "table record", "table rts_block",
                                                  "table its_point",     "table pd",     "index record_live",
                                                  "index record_deleted"};
  std::set<std::string> found;
  Query query(connection, "SELECT type, name FROM sqlite_master");
  while (query.step()) {
    const std::string type = query.text(0);
    const std::string name = query.text(1);
    if (type == "index" && name.rfind("sqlite_autoindex_", 0) == 0) continue;
    if (!found.insert(type + " " + name).second) return false;
  }
  return found == kExpected;
}

// A commit zeroes the rollback journal's header rather than deleting or
// truncating the journal, so a store neither creates, truncates nor unlinks
// a file while the file is open, and the journal's pages stay in the
// system's cache for the next store. A journal with a zeroed header is
// never hot; closeDssFile removes it.
void applySettings(Connection& connection) {
  // With syncing off, commits are not flushed; closeDssFile calls syncFile for files that were
  // written.
  connection.execute("PRAGMA synchronous=OFF");
  connection.execute("PRAGMA journal_mode=PERSIST");
}

int32_t formatVersionOf(Connection& connection) {
  Query query(connection, "PRAGMA user_version");
  // A user_version with no result row counts as format 0, which isKnownFormat then rejects unless
  // 0 is in the known range.
  return query.step() ? static_cast<int32_t>(query.integer(0)) : 0;
}

bool isKnownFormat(int64_t version) { return version >= kOldestFormatVersion && version <= kFormatVersion; }

// Device and inode are recorded only when stat succeeds. written starts equal to created, so a
// newly created file is always synced when it is closed.
std::unique_ptr<OpenFile> describe(std::unique_ptr<Connection> connection, std::string_view name,
                                   const std::string& path, int32_t format, bool created) {
  auto file = std::make_unique<OpenFile>();
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    file->device = status.st_dev;
    file->inode = status.st_ino;
  }
  file->readOnly = connection->readOnly();
  file->format = format;
  file->connection = std::move(connection);
  file->name = std::string(name);
  file->path = path;
  file->created = created;
  file->written = created;
  return file;
}

int32_t openExisting(std::string_view name, const std::string& path, std::unique_ptr<OpenFile>& file,
                     std::string& failure) {
  std::unique_ptr<Connection> connection;
  int32_t format = 0;
  try {
    connection = std::make_unique<Connection>(path, SQLITE_OPEN_READWRITE, state().busyTimeoutMs);
    applySettings(*connection);
    Transaction transaction(*connection, false);
    format = formatVersionOf(*connection);
    // Returning here drops the uncommitted read transaction and the connection, and leaves file
    // unset.
    if (!isKnownFormat(format) || !schemaIsOurs(*connection)) return -3;
    transaction.commit();
  } catch (const StorageError& error) {
    failure = error.what();
    // The low byte of an extended SQLite result code is its primary code: NOTADB and CORRUPT give
    // -3, and any other storage error gives -2.
    const int primary = error.code() & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return -3;
    return -2;
  }
  file = describe(std::move(connection), name, path, format, false);
  return 0;
}

// After a failed creation: the file, when this call made it and it is
// still empty, and a journal beside an empty or missing file, which holds
// nothing to roll back (SQLite itself discards such a journal). The journal
// of a file that was busy is another process's.
void removeFailedCreation(const std::string& path, bool fileExisted, const StorageError& error) {
  struct stat status {};
  const bool present = ::stat(path.c_str(), &status) == 0;
  // A file that already holds data is left alone, journal included.
  if (present && status.st_size != 0) return;
  if (present && !fileExisted) ::unlink(path.c_str());
  if (!error.busy()) ::unlink((path + HECLIB60_JOURNAL_SUFFIX).c_str());
}

// Initialises a missing or empty file. fileExisted: the file was there (0 bytes).
int32_t createNew(std::string_view name, const std::string& path, bool fileExisted, std::unique_ptr<OpenFile>& file,
                  std::string& failure) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  // A missing parent folder gives -1 before any file is touched.
  if (!std::filesystem::is_directory(folder, ignored)) return -1;
  bool initialised = false;
  std::unique_ptr<Connection> connection;
  try {
    connection = std::make_unique<Connection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, state().busyTimeoutMs);
    // A connection that comes back read-only despite the read-write flags is treated as a failed
    // creation.
    if (connection->readOnly()) throw StorageError(SQLITE_READONLY, "file cannot be written");
    applySettings(*connection);
    // Set before the schema is written, as a page size only takes effect while the database is
    // empty; inspectFile later requires 4096.
    connection->execute("PRAGMA page_size=4096");
    Transaction transaction(*connection, true);
    int64_t applicationId = 0;
    int64_t objects = 0;
    {
      Query query(*connection, "PRAGMA application_id");
      if (query.step()) applicationId = query.integer(0);
    }
    const int32_t userVersion = formatVersionOf(*connection);
    {
      Query query(*connection, "SELECT count(*) FROM sqlite_master");
      if (query.step()) objects = query.integer(0);
    }
    // Only a completely blank database is initialised. If any of the three values is set, another
    // process got there first, and initialised stays false.
    if (applicationId == 0 && userVersion == 0 && objects == 0) {
      connection->execute(kSchema);
      connection->execute("PRAGMA application_id=1212437329");
      connection->execute(("PRAGMA user_version=" + std::to_string(kFormatVersion)).c_str());
      const std::string now = localTimestamp();
      for (const auto& [key, value] : {std::pair<std::string, std::string>{"format", formatText(kFormatVersion)},
                                       {"created", now},
                                       {"creator", state().programName}}) {
        // The meta table is given three entries: format text, creation time and creating program.
        Query(*connection, "INSERT INTO meta(key, value) VALUES(?, ?)").bind(1, key).bind(2, value).run();
      }
      transaction.commit();
      initialised = true;
    }
  } catch (const StorageError& error) {
    failure = error.what();
    connection.reset();
    removeFailedCreation(path, fileExisted, error);
    return -1;
  }
  if (!initialised) {
    // Another process initialised the file meanwhile: open it as an existing file.
    connection.reset();
    // The file is inspected again, and opened only if it now passes inspectFile's checks;
    // otherwise -3.
    const FileInspection inspection = inspectFile(path);
    if (inspection.kind != FileKind::Ours) return -3;
    return openExisting(name, path, file, failure);
  }
  file = describe(std::move(connection), name, path, kFormatVersion, true);
  message(2, "Created " + std::string(name));
  return 0;
}

}  // namespace

// For version 3 this gives "SQ03".
std::string formatText(int32_t version) { return "SQ0" + std::to_string(version); }

FileInspection inspectFile(const std::string& path) {
  FileInspection result;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    // ENOENT gives Missing; any other stat failure gives NotRegular.
    result.kind = errno == ENOENT ? FileKind::Missing : FileKind::NotRegular;
    return result;
  }
  if (!S_ISREG(status.st_mode)) {
    result.kind = FileKind::NotRegular;
    return result;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.kind = FileKind::Unreadable;
    return result;
  }
  unsigned char header[100];
  size_t got = 0;
  // Reads up to 100 bytes, retrying after EINTR and stopping early at end of file.
  while (got < sizeof header) {
    const ssize_t n = ::read(fd, header + got, sizeof header - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.kind = FileKind::ReadError;
      result.error = errno;
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // Zero bytes gives Empty, which openDssFile initialises as a new file.
  if (got == 0) {
    result.kind = FileKind::Empty;
    return result;
  }
  result.kind = FileKind::Foreign;
  // A short header or a wrong magic string leaves the kind Foreign.
  if (got < sizeof header || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) return result;
  if (header[16] != 0x10 || header[17] != 0x00) return result;  // page size 4096
  // Bytes 18 and 19 must both be 1, the legacy rollback-journal setting rather than WAL.
  if (header[18] != 1 || header[19] != 1) return result;        // rollback journal, not WAL
  // Offset 68 holds the application id and offset 60 the user version, which holds the format
  // version.
  if (bigEndian32(header + 68) != static_cast<uint32_t>(kApplicationId)) return result;
  const uint32_t version = bigEndian32(header + 60);
  if (!isKnownFormat(version)) return result;
  result.kind = FileKind::Ours;
  result.version = static_cast<int32_t>(version);
  return result;
}

bool schemaLooksOurs(const std::string& path) {
  try {
    // Opened read-only; any storage error, such as an unreadable schema, gives false.
    Connection connection(path, SQLITE_OPEN_READONLY, state().busyTimeoutMs);
    Transaction transaction(connection, false);
    return schemaIsOurs(connection);
  } catch (const StorageError&) {
    return false;
  }
}

int32_t openDssFile(std::string_view name, std::unique_ptr<OpenFile>& file, std::string& failure) {
  name = base::trimmed(name);
  // A name that is empty after trimming gives -10 before any file access.
  if (name.empty()) return -10;
  std::error_code error;
  const std::string path =
      std::filesystem::absolute(std::filesystem::path(std::string(name)), error).lexically_normal().string();
  if (error) return -2;
  const FileInspection inspection = inspectFile(path);
  int32_t status = 0;
  switch (inspection.kind) {
    case FileKind::Missing: status = createNew(name, path, false, file, failure); break;
    case FileKind::Empty: status = createNew(name, path, true, file, failure); break;
    case FileKind::Ours: status = openExisting(name, path, file, failure); break;
    case FileKind::Foreign: status = -3; break;
    case FileKind::NotRegular:
    case FileKind::Unreadable: status = -2; break;
    // A read error returns its errno when positive, otherwise -2.
    case FileKind::ReadError: status = inspection.error > 0 ? inspection.error : -2; break;
  }
  if (status == 0) {
    message(2, "Opened " + std::string(name) + (file->readOnly ? " (read only)" : ""));
  } else {
    message(1, "Could not open " + std::string(name) + ", status " + std::to_string(status));
  }
  return status;
}

void closeDssFile(OpenFile& file) {
  if (file.written) {
    // The syncFile call runs only for files that were written. A newly created file also has its
    // folder synced, so the new directory entry is flushed.
    file.connection->syncFile();
    if (file.created) {
      const std::string folder = std::filesystem::path(file.path).parent_path().string();
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
      }
    }
  }
  // Back to the default journal mode, which deletes the journal (its header
  // zeroed) when no other connection is writing; a writer that holds it
  // removes it when it closes in turn.
  file.connection->tryExecute("PRAGMA journal_mode=DELETE");
  // Releasing the connection closes it, and the message uses the name, which is still held by
  // file.
  file.connection.reset();
  message(2, "Closed " + file.name);
}

}  // namespace velmora::hecdss
