// A second process for the library's concurrency and crash tests. It performs
// one scripted action on a file, writes "ready" on stdout once it holds what
// it was asked to hold, and exits.
//   store <file> <pathname> <value>        store 3 values from 3/5/2004 0700 through the library
//   hold-write <file> <milliseconds>       hold SQLite's write (reserved) lock
//   hold-exclusive <file> <milliseconds>   hold SQLite's exclusive lock
//   hold-flock <file> <milliseconds>       hold an exclusive flock
//   die-in-write <file>                    overwrite every block in a transaction, then SIGKILL itself
//   die-in-store <file> <pathname> <count> <margin>
//                                          store count one-minute values from 3/5/2004 0000 through the
//                                          library, dying of SIGXFSZ once the file would grow by margin bytes
//   die-in-store-after-journal-removed <file> <pathname> <count> <margin>
//                                          the same, after a store of its own (whose journal the library
//                                          keeps open) and remove-journal
//   remove-journal <file>                  remove the journal as another connection's close does: set
//                                          the journal mode back to DELETE, with plain SQLite
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hecdss/include/heclib60.h"

namespace {

void ready() {
  std::puts("ready");
  std::fflush(stdout);
}

off_t sizeOf(const char* path) {
  struct stat status {};
  return ::stat(path, &status) == 0 ? status.st_size : 0;
}

bool removeJournal(const char* path) {
  sqlite3* db = nullptr;
  const bool removed = sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                       sqlite3_exec(db, "PRAGMA journal_mode=PERSIST; PRAGMA journal_mode=DELETE", nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return removed && ::access((std::string(path) + "-journal").c_str(), F_OK) != 0;
}

int holdSqlite(const char* path, const char* begin, int milliseconds) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 2;
  if (sqlite3_exec(db, begin, nullptr, nullptr, nullptr) != SQLITE_OK) return 3;
  ready();
  ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const std::string action = argv[1];
  const char* path = argv[2];
  if (action == "store" && argc == 5) {
    int32_t table[600] = {};
    int32_t status = -1;
    ZOPEN_(table, path, static_cast<int32_t>(std::strlen(path)), &status);
    if (status != 0) return 2;
    std::string pathname = argv[3];
    pathname.resize(80, ' ');
    float value = 0.0f;
    std::from_chars(argv[4], argv[4] + std::strlen(argv[4]), value);
    const float values[3] = {value, value, value};
    int32_t count = 3, plan = 0;
    ZSRTS_(table, pathname.data(), 80, "3/5/2004            ", 20, "0700", 4, &count, values, "CFS     ", 8, "INST-VAL",
           8, &plan, &status);
    ZCLOSE_(table);
    ready();
    return status == 0 ? 0 : 3;
  }
  if ((action == "die-in-store" || action == "die-in-store-after-journal-removed") && argc == 6) {
    int32_t table[600] = {};
    int32_t status = -1;
    ZOPEN_(table, path, static_cast<int32_t>(std::strlen(path)), &status);
    if (status != 0) return 2;
    if (action == "die-in-store-after-journal-removed") {
      std::string kept = "/A/B/FLOW//1HOUR/KEPT/";
      kept.resize(80, ' ');
      const float values[1] = {1};
      int32_t one = 1, plan = 0;
      ZSRTS_(table, kept.data(), 80, "3/5/2004            ", 20, "0700", 4, &one, values, "CFS     ", 8, "INST-VAL", 8,
             &plan, &status);
      if (status != 0 || !removeJournal(path)) return 3;
    }
    std::string pathname = argv[3];
    pathname.resize(80, ' ');
    int32_t count = std::atoi(argv[4]), plan = 0;
    const std::vector<float> values(static_cast<size_t>(count), 7.0f);
    // The file-size limit ends the process at the first write past it, in
    // the middle of writing the store's pages into the file.
    struct rlimit none {};
    ::setrlimit(RLIMIT_CORE, &none);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(sizeOf(path) + std::atol(argv[5]));
    ::signal(SIGXFSZ, SIG_DFL);
    ready();
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    ZSRTS_(table, pathname.data(), 80, "3/5/2004            ", 20, "0000", 4, &count, values.data(), "CFS     ", 8,
           "INST-VAL", 8, &plan, &status);
    return 4;  // the store never reached the limit
  }
  if (action == "remove-journal") {
    if (!removeJournal(path)) return 2;
    ready();
    return 0;
  }
  if (action == "hold-write" && argc == 4) return holdSqlite(path, "BEGIN IMMEDIATE", std::atoi(argv[3]));
  if (action == "hold-exclusive" && argc == 4) return holdSqlite(path, "BEGIN EXCLUSIVE", std::atoi(argv[3]));
  if (action == "hold-flock" && argc == 4) {
    const int fd = ::open(path, O_RDWR | O_CREAT, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 2;
    ready();
    ::usleep(static_cast<useconds_t>(std::atoi(argv[3])) * 1000);
    return 0;
  }
  if (action == "die-in-write") {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 2;
    // A tiny page cache makes SQLite write changed pages into the database
    // file before the commit, as a large transaction would.
    sqlite3_exec(db, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE rts_block SET vals = zeroblob(3840);", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      return 3;
    }
    ready();
    ::kill(::getpid(), SIGKILL);
  }
  return 1;
}
