// A thin layer over one SQLite connection: prepared statements kept for the
// life of the connection, transactions that roll back unless committed, and
// failures as exceptions carrying SQLite's code. Statements are always reset
// when a Query ends, so no statement outlives the library call that used it.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::hecdss {

// A failure of SQLite; code is the extended result code.
class StorageError : public std::runtime_error {
 public:
  StorageError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
  int code() const { return code_; }
  // The file could not be locked within the busy timeout.
  bool busy() const { return (code_ & 0xFF) == SQLITE_BUSY || (code_ & 0xFF) == SQLITE_LOCKED; }
  // The file (or its journal) cannot be written.
  bool unwritable() const {
    return (code_ & 0xFF) == SQLITE_READONLY || (code_ & 0xFF) == SQLITE_CANTOPEN || (code_ & 0xFF) == SQLITE_PERM;
  }

 private:
  int code_;
};

class Connection {
 public:
  // Opens path with the given flags (SQLITE_OPEN_* without the thread flags).
  Connection(const std::string& path, int flags, int busyTimeoutMs);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }
  bool readOnly() const;
  void execute(const char* sql);
  // Runs sql, ignoring a failure; false when it failed.
  bool tryExecute(const char* sql);
  // The prepared statement for sql (a string literal), prepared on first use.
  sqlite3_stmt* statement(const char* sql);
  [[noreturn]] void fail(int code) const;
  // The rowid of the last row this connection inserted.
  int64_t lastInsertedRow() const { return sqlite3_last_insert_rowid(db_); }
  // Syncs the database file to disk.
  void syncFile();

 private:
  sqlite3* db_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

// One use of a prepared statement: bind, step, read columns; reset at the end.
class Query {
 public:
  Query(Connection& connection, const char* sql);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  Query& bind(int index, int64_t value);
  Query& bind(int index, std::string_view text);
  // The bytes are not copied: they must stay valid until the Query ends.
  Query& bindBlob(int index, const void* data, size_t bytes);
  // True while a row is available.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  int64_t integer(int column) const;
  std::string text(int column) const;
  bool isNull(int column) const;
  const void* blob(int column) const;
  size_t blobBytes(int column) const;

 private:
  Connection& connection_;
  sqlite3_stmt* statement_;
};

// BEGIN (read) or BEGIN IMMEDIATE (write) ... COMMIT; ROLLBACK unless committed.
class Transaction {
 public:
  Transaction(Connection& connection, bool write);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

}  // namespace velmora::hecdss
