#include "platform/hecdss/src/sqlite_connection.h"

#include <cstring>

#include "platform/hecdss/src/journal_buffer.h"

namespace velmora::hecdss {

namespace {

// SQLite's text of a failure with the system's reason, when there is one:
// "disk I/O error: File too large".
std::string failureText(sqlite3* db, int code) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  int system = takeSystemError();
  const int primary = code & 0xFF;
  if (system == 0 && db != nullptr && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
    system = sqlite3_system_errno(db);
  }
  if (system != 0) text += std::string(": ") + std::strerror(system);
  return text;
}

}  // namespace

Connection::Connection(const std::string& path, int flags, int busyTimeoutMs) {
  takeSystemError();
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, journalBufferVfs());
  if (rc != SQLITE_OK) {
    const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : rc;
    const std::string text = failureText(db_, code);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw StorageError(code, text);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyTimeoutMs);
}

Connection::~Connection() {
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

bool Connection::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void Connection::fail(int code) const { throw StorageError(code, failureText(db_, code)); }

void Connection::execute(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(db_));
}

bool Connection::tryExecute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

sqlite3_stmt* Connection::statement(const char* sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) fail(sqlite3_extended_errcode(db_));
  statements_.emplace(sql, statement);
  return statement;
}

void Connection::syncFile() {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
      file->pMethods == nullptr) {
    return;
  }
  file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

Query::Query(Connection& connection, const char* sql)
    : connection_(connection), statement_(connection.statement(sql)) {}

Query::~Query() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

Query& Query::bind(int index, int64_t value) {
  const int rc = sqlite3_bind_int64(statement_, index, value);
  if (rc != SQLITE_OK) connection_.fail(rc);
  return *this;
}

Query& Query::bind(int index, std::string_view text) {
  const int rc = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) connection_.fail(rc);
  return *this;
}

Query& Query::bindBlob(int index, const void* data, size_t bytes) {
  const int rc = sqlite3_bind_blob64(statement_, index, bytes == 0 ? "" : data, bytes, SQLITE_STATIC);
  if (rc != SQLITE_OK) connection_.fail(rc);
  return *this;
}

bool Query::step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_.fail(sqlite3_extended_errcode(connection_.handle()));
}

void Query::run() {
  while (step()) {
  }
}

int64_t Query::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Query::text(int column) const {
  const auto* bytes = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
}

bool Query::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

const void* Query::blob(int column) const { return sqlite3_column_blob(statement_, column); }

size_t Query::blobBytes(int column) const { return static_cast<size_t>(sqlite3_column_bytes(statement_, column)); }

Transaction::Transaction(Connection& connection, bool write) : connection_(connection) {
  takeSystemError();  // a failure of this call is explained by its own reason only
  Query(connection_, write ? "BEGIN IMMEDIATE" : "BEGIN").run();
}

Transaction::~Transaction() {
  if (open_) sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  Query(connection_, "COMMIT").run();
  open_ = false;
}

}  // namespace velmora::hecdss
