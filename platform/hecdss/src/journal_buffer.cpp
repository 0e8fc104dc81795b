#include "platform/hecdss/src/journal_buffer.h"

#include <cerrno>
#include <mutex>
#include <new>
#include <vector>

namespace velmora::hecdss {
namespace {

constexpr const char* kVfsName = "velmora-journal-buffer";
// A gathering that would grow past this is handed on first. The system
// VFS takes at most 128 KiB in one write (SQLite's own writes are pages of
// at most 64 KiB), so no gathering ever holds more than 64 KiB.
constexpr size_t kMostGathered = size_t{1} << 16;

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs bufferVfs;

// An open file: ours in front, the system VFS's own right behind it in the
// memory SQLite gives us.
struct File {
  sqlite3_file base;  // what SQLite sees; first
  sqlite3_file* real;
  bool journal;
  // Journal only: the bytes SQLite wrote that the system has not had yet,
  // from offset start on.
  std::vector<unsigned char>* gathered;
  sqlite3_int64 start;
  File* nextJournal;
};

// The open rollback journals of this library's connections.
File* journals = nullptr;

// errno of the last failed file operation (takeSystemError).
int lastSystemError = 0;

// Runs a file operation of the system VFS and keeps errno when it fails (a
// short read is no failure: SQLite reads past the end of a file on purpose).
template <class Operation>
int noting(Operation operation) {
  errno = 0;
  const int rc = operation();
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ && errno != 0) lastSystemError = errno;
  return rc;
}

File& self(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

int handOn(File& file) {
  if (file.gathered == nullptr || file.gathered->empty()) return SQLITE_OK;
  const int rc = noting([&] {
    return file.real->pMethods->xWrite(file.real, file.gathered->data(), static_cast<int>(file.gathered->size()),
                                       file.start);
  });
  file.gathered->clear();
  return rc;
}

// Before a database file changes, every journal is complete in the system.
int handOnEveryJournal() {
  int result = SQLITE_OK;
  for (File* journal = journals; journal != nullptr; journal = journal->nextJournal) {
    const int rc = handOn(*journal);
    if (result == SQLITE_OK) result = rc;
  }
  return result;
}

// What must happen before any other operation on the file: a journal hands
// on what it gathered; a database file waits for every journal.
int before(File& file, bool changesDatabase) {
  if (file.journal) return handOn(file);
  return changesDatabase ? handOnEveryJournal() : SQLITE_OK;
}

template <auto Method, class... Args>
auto passOn(sqlite3_file* file, Args... args) {
  sqlite3_file* real = self(file).real;
  return (real->pMethods->*Method)(real, args...);
}

int xClose(sqlite3_file* file) {
  File& f = self(file);
  const int rc = before(f, false);
  if (f.journal) {
    for (File** link = &journals; *link != nullptr; link = &(*link)->nextJournal) {
      if (*link == &f) {
        *link = f.nextJournal;
        break;
      }
    }
    delete f.gathered;
    f.gathered = nullptr;
  }
  const int closed = f.real->pMethods->xClose(f.real);
  return rc != SQLITE_OK ? rc : closed;
}

int xRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  if (const int rc = before(self(file), false)) return rc;
  return noting([&] { return passOn<&sqlite3_io_methods::xRead>(file, data, amount, offset); });
}

int xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  File& f = self(file);
  if (!f.journal) {
    if (const int rc = handOnEveryJournal()) return rc;
    return noting([&] { return passOn<&sqlite3_io_methods::xWrite>(file, data, amount, offset); });
  }
  // A journal is written front to back: gather what follows on.
  std::vector<unsigned char>& gathered = *f.gathered;
  const bool follows = !gathered.empty() && offset == f.start + static_cast<sqlite3_int64>(gathered.size());
  if (!follows || gathered.size() + static_cast<size_t>(amount) > kMostGathered) {
    if (const int rc = handOn(f)) return rc;
    f.start = offset;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  try {
    gathered.insert(gathered.end(), bytes, bytes + amount);
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  }
  return SQLITE_OK;
}

int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
  if (const int rc = before(self(file), true)) return rc;
  return noting([&] { return passOn<&sqlite3_io_methods::xTruncate>(file, size); });
}

int xSync(sqlite3_file* file, int flags) {
  if (const int rc = before(self(file), true)) return rc;
  return noting([&] { return passOn<&sqlite3_io_methods::xSync>(file, flags); });
}

int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
  if (const int rc = before(self(file), false)) return rc;
  return noting([&] { return passOn<&sqlite3_io_methods::xFileSize>(file, size); });
}

int xFileControl(sqlite3_file* file, int op, void* argument) {
  if (const int rc = before(self(file), false)) return rc;
  return passOn<&sqlite3_io_methods::xFileControl>(file, op, argument);
}

const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    passOn<&sqlite3_io_methods::xLock, int>,
    passOn<&sqlite3_io_methods::xUnlock, int>,
    passOn<&sqlite3_io_methods::xCheckReservedLock, int*>,
    xFileControl,
    passOn<&sqlite3_io_methods::xSectorSize>,
    passOn<&sqlite3_io_methods::xDeviceCharacteristics>,
    passOn<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    passOn<&sqlite3_io_methods::xShmLock, int, int, int>,
    passOn<&sqlite3_io_methods::xShmBarrier>,
    passOn<&sqlite3_io_methods::xShmUnmap, int>,
    passOn<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    passOn<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  File& f = self(file);
  f.base.pMethods = nullptr;  // a failed open is never closed
  f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
  f.journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
  f.gathered = nullptr;
  f.start = 0;
  f.nextJournal = nullptr;
  if (f.journal) {
    f.gathered = new (std::nothrow) std::vector<unsigned char>();
    if (f.gathered == nullptr) return SQLITE_NOMEM;
  }
  const int rc = noting([&] { return systemVfs->xOpen(systemVfs, name, f.real, flags, outFlags); });
  if (rc != SQLITE_OK) {
    delete f.gathered;
    f.gathered = nullptr;
    // The system VFS may leave its own methods set on a failure; close it then.
    if (f.real->pMethods != nullptr) f.real->pMethods->xClose(f.real);
    return rc;
  }
  if (f.journal) {
    f.nextJournal = journals;
    journals = &f;
  }
  f.base.pMethods = &kMethods;
  return SQLITE_OK;
}

template <auto Method, class... Args>
auto passOnVfs(sqlite3_vfs*, Args... args) {
  return (systemVfs->*Method)(systemVfs, args...);
}

}  // namespace

int takeSystemError() {
  const int error = lastSystemError;
  lastSystemError = 0;
  return error;
}

const char* journalBufferVfs() {
  static std::once_flag once;
  std::call_once(once, [] {
    systemVfs = sqlite3_vfs_find(nullptr);
    bufferVfs = sqlite3_vfs{};
    bufferVfs.iVersion = 2;
    bufferVfs.szOsFile = static_cast<int>(sizeof(File)) + systemVfs->szOsFile;
    bufferVfs.mxPathname = systemVfs->mxPathname;
    bufferVfs.zName = kVfsName;
    bufferVfs.xOpen = xOpen;
    bufferVfs.xDelete = passOnVfs<&sqlite3_vfs::xDelete, const char*, int>;
    bufferVfs.xAccess = passOnVfs<&sqlite3_vfs::xAccess, const char*, int, int*>;
    bufferVfs.xFullPathname = passOnVfs<&sqlite3_vfs::xFullPathname, const char*, int, char*>;
    bufferVfs.xDlOpen = passOnVfs<&sqlite3_vfs::xDlOpen, const char*>;
    bufferVfs.xDlError = passOnVfs<&sqlite3_vfs::xDlError, int, char*>;
    bufferVfs.xDlSym = passOnVfs<&sqlite3_vfs::xDlSym, void*, const char*>;
    bufferVfs.xDlClose = passOnVfs<&sqlite3_vfs::xDlClose, void*>;
    bufferVfs.xRandomness = passOnVfs<&sqlite3_vfs::xRandomness, int, char*>;
    bufferVfs.xSleep = passOnVfs<&sqlite3_vfs::xSleep, int>;
    bufferVfs.xCurrentTime = passOnVfs<&sqlite3_vfs::xCurrentTime, double*>;
    bufferVfs.xGetLastError = passOnVfs<&sqlite3_vfs::xGetLastError, int, char*>;
    bufferVfs.xCurrentTimeInt64 = passOnVfs<&sqlite3_vfs::xCurrentTimeInt64, sqlite3_int64*>;
    sqlite3_vfs_register(&bufferVfs, 0);
  });
  return kVfsName;
}

}  // namespace velmora::hecdss
