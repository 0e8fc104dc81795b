#include "platform/hecdss/src/journal_buffer.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/hecdss/include/heclib60.h"

namespace velmora::hecdss {
namespace {

constexpr const char* kVfsName = "velmora-journal-buffer";
constexpr const char* kJournalSuffix = HECLIB60_JOURNAL_SUFFIX;
// A gathering that would grow past this is handed on first. The system
// VFS takes at most 128 KiB in one write (SQLite's own writes are pages of
// at most 64 KiB), so no gathering ever holds more than 64 KiB.
constexpr size_t kMostGathered = size_t{1} << 16;

sqlite3_vfs* systemVfs = nullptr;
sqlite3_vfs bufferVfs;

// A rollback journal: the system VFS's own file in memory of ours, so that
// it can outlive SQLite's handle on it. SQLite closes a journal whenever a
// call ends and opens it again at the next transaction; the journal is
// kept open in between instead (keptJournals).
struct Journal {
  std::string path;  // the system VFS's file keeps a pointer to it
  sqlite3_file* real = nullptr;
  // The file it is (device and inode), known when a writer opened it; only
  // such a journal is kept.
  bool identified = false;
  dev_t device = 0;
  ino_t inode = 0;
  // The bytes SQLite wrote that the system has not had yet, from offset
  // start on.
  std::vector<unsigned char> gathered;
  sqlite3_int64 start = 0;

  Journal() = default;
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  ~Journal() {
    close();
    std::free(real);
  }

  int close() {
    if (real == nullptr || real->pMethods == nullptr) return SQLITE_OK;
    const int rc = real->pMethods->xClose(real);
    real->pMethods = nullptr;
    return rc;
  }
};

// An open file: ours in front. A database file's own file of the system
// VFS lies right behind it in the memory SQLite gives us; a journal's lies
// in its Journal.
struct File {
  sqlite3_file base;  // what SQLite sees; first
  sqlite3_file* real;
  Journal* journal;  // null for every other file
  const char* name;  // a database file's name as SQLite gave it, valid until xClose
  File* nextJournal;
};

// The open rollback journals of this library's connections.
File* journals = nullptr;

// Journals kept open between calls, one a path. A kept journal serves the
// next open of its path only while it is still the file there: another
// connection, here or in another process, removes the journal when it sets
// its journal mode back to DELETE, and a descriptor of a removed file must
// never be read for a journal to roll back, nor take a transaction's.
std::vector<std::unique_ptr<Journal>> keptJournals;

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

// The kept journal for which `matches`(path) holds, taken out of the kept ones.
template <class Matches>
std::unique_ptr<Journal> takeKept(Matches matches) {
  for (auto kept = keptJournals.begin(); kept != keptJournals.end(); ++kept) {
    if (matches((*kept)->path)) {
      std::unique_ptr<Journal> journal = std::move(*kept);
      keptJournals.erase(kept);
      return journal;
    }
  }
  return nullptr;
}

bool isFileAt(const Journal& journal) {
  struct stat status {};
  return ::stat(journal.path.c_str(), &status) == 0 && status.st_dev == journal.device &&
         status.st_ino == journal.inode;
}

// A journal's file for a new use: the kept one of that path while it is
// still the file there, which is what opening the path anew would give,
// else one opened anew. A new one is kept later only when a writer opened
// it: the writer holds the write lock, so no one removes or replaces the
// journal between its open and the look at what lies at the path.
int openJournal(const char* name, int flags, int* outFlags, std::unique_ptr<Journal>& journal) {
  journal = takeKept([name](const std::string& path) { return path == name; });
  if (journal != nullptr && isFileAt(*journal)) {
    if (outFlags != nullptr) *outFlags = flags;
    return SQLITE_OK;
  }
  journal = std::make_unique<Journal>();
  journal->path = name;
  journal->real = static_cast<sqlite3_file*>(std::calloc(1, static_cast<size_t>(systemVfs->szOsFile)));
  if (journal->real == nullptr) return SQLITE_NOMEM;
  const int rc =
      noting([&] { return systemVfs->xOpen(systemVfs, journal->path.c_str(), journal->real, flags, outFlags); });
  if (rc != SQLITE_OK) return rc;
  struct stat status {};
  if ((flags & SQLITE_OPEN_CREATE) != 0 && ::stat(name, &status) == 0) {
    journal->identified = true;
    journal->device = status.st_dev;
    journal->inode = status.st_ino;
  }
  return SQLITE_OK;
}

void forgetKept(const char* path) {
  takeKept([path](const std::string& kept) { return kept == path; });
}

// The journal of the database file `database`, as SQLite names it.
void forgetKeptJournalOf(const char* database) {
  takeKept([database](const std::string& kept) {
    const size_t length = std::strlen(database);
    return kept.size() == length + std::strlen(kJournalSuffix) && kept.compare(0, length, database) == 0 &&
           kept.compare(length, std::string::npos, kJournalSuffix) == 0;
  });
}

int handOn(Journal& journal) {
  if (journal.gathered.empty()) return SQLITE_OK;
  const int rc = noting([&] {
    return journal.real->pMethods->xWrite(journal.real, journal.gathered.data(),
                                          static_cast<int>(journal.gathered.size()), journal.start);
  });
  journal.gathered.clear();
  return rc;
}

// Before a database file changes, every journal is complete in the system.
int handOnEveryJournal() {
  int result = SQLITE_OK;
  for (File* file = journals; file != nullptr; file = file->nextJournal) {
    const int rc = handOn(*file->journal);
    if (result == SQLITE_OK) result = rc;
  }
  return result;
}

// What must happen before any other operation on the file: a journal hands
// on what it gathered; a database file waits for every journal.
int before(File& file, bool changesDatabase) {
  if (file.journal != nullptr) return handOn(*file.journal);
  return changesDatabase ? handOnEveryJournal() : SQLITE_OK;
}

template <auto Method, class... Args>
auto passOn(sqlite3_file* file, Args... args) {
  sqlite3_file* real = self(file).real;
  return (real->pMethods->*Method)(real, args...);
}

int closeJournal(File& f) {
  for (File** link = &journals; *link != nullptr; link = &(*link)->nextJournal) {
    if (*link == &f) {
      *link = f.nextJournal;
      break;
    }
  }
  std::unique_ptr<Journal> journal(f.journal);
  f.journal = nullptr;
  const int rc = handOn(*journal);
  // Kept for the next transaction: an open descriptor changes nothing on
  // disk, and openJournal checks it before its next use.
  if (rc == SQLITE_OK && journal->identified) {
    forgetKept(journal->path.c_str());
    try {
      keptJournals.push_back(std::move(journal));
      return SQLITE_OK;
    } catch (const std::bad_alloc&) {
    }
  }
  const int closed = journal->close();
  return rc != SQLITE_OK ? rc : closed;
}

int xClose(sqlite3_file* file) {
  File& f = self(file);
  if (f.journal != nullptr) return closeJournal(f);
  // Once its database is closed, a journal kept for it goes as well.
  if (f.name != nullptr) forgetKeptJournalOf(f.name);
  return f.real->pMethods->xClose(f.real);
}

int xRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  if (const int rc = before(self(file), false)) return rc;
  return noting([&] { return passOn<&sqlite3_io_methods::xRead>(file, data, amount, offset); });
}

int xWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  File& f = self(file);
  if (f.journal == nullptr) {
    if (const int rc = handOnEveryJournal()) return rc;
    return noting([&] { return passOn<&sqlite3_io_methods::xWrite>(file, data, amount, offset); });
  }
  // A journal is written front to back: gather what follows on.
  Journal& journal = *f.journal;
  std::vector<unsigned char>& gathered = journal.gathered;
  const bool follows = !gathered.empty() && offset == journal.start + static_cast<sqlite3_int64>(gathered.size());
  if (!follows || gathered.size() + static_cast<size_t>(amount) > kMostGathered) {
    if (const int rc = handOn(journal)) return rc;
    journal.start = offset;
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  try {
    // A whole gathering's room at once: no growing copy on every page.
    if (gathered.capacity() < kMostGathered) gathered.reserve(kMostGathered);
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
  f.journal = nullptr;
  f.name = (flags & SQLITE_OPEN_MAIN_DB) != 0 ? name : nullptr;
  f.nextJournal = nullptr;
  if ((flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && name != nullptr) {
    std::unique_ptr<Journal> journal;
    int rc = SQLITE_OK;
    try {
      rc = openJournal(name, flags, outFlags, journal);
    } catch (const std::bad_alloc&) {
      rc = SQLITE_NOMEM;
    }
    if (rc != SQLITE_OK) return rc;
    f.journal = journal.release();
    f.real = f.journal->real;
    f.nextJournal = journals;
    journals = &f;
  } else {
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    const int rc = noting([&] { return systemVfs->xOpen(systemVfs, name, f.real, flags, outFlags); });
    if (rc != SQLITE_OK) {
      // The system VFS may leave its own methods set on a failure; close it then.
      if (f.real->pMethods != nullptr) f.real->pMethods->xClose(f.real);
      return rc;
    }
  }
  f.base.pMethods = &kMethods;
  return SQLITE_OK;
}

// A journal removed by name (a connection setting its journal mode back to
// DELETE) is no longer kept.
int xDelete(sqlite3_vfs*, const char* name, int syncFolder) {
  if (name != nullptr) forgetKept(name);
  return systemVfs->xDelete(systemVfs, name, syncFolder);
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
    bufferVfs.xDelete = xDelete;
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
