// A second process on the same file: locks held past the busy timeout, a
// peer's store seen here, and a writer killed in the middle of a transaction.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/hecdss/tests/dss_test_support.h"

namespace velmora::hecdss::testing {
namespace {

// The peer program, started with its arguments; waits until it reports ready.
class Peer {
 public:
  explicit Peer(std::vector<std::string> arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipeEnds[1], 1);
      ::close(pipeEnds[0]);
      std::vector<char*> argv;
      std::string program = HECDSS_PEER;
      argv.push_back(program.data());
      for (auto& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[16] = {};
    ready_ = ::read(pipeEnds[0], buffer, sizeof buffer - 1) > 0 && std::string(buffer).rfind("ready", 0) == 0;
    ::close(pipeEnds[0]);
  }
  ~Peer() { wait(); }
  bool ready() const { return ready_; }
  // Exit status, or 128 + signal.
  int wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    result_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return result_;
  }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
  int result_ = -1;
};

// SQLite's own check of the file's structure.
std::string integrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

class TwoProcesses : public DssTest {
 protected:
  void SetUp() override {
    DssTest::SetUp();
    path = file("shared.dss");
    ASSERT_EQ(table.open(path), 0);
    ASSERT_EQ(storeRegular(table, kFlow, "3/5/2004", "0700", {1, 2, 3}), 0);
  }
  const std::string kFlow = "/A/B/FLOW//1HOUR/F/";
  std::string path;
  Table table;
};

TEST_F(TwoProcesses, AHeldWriteLockRefusesStoresButNotReads) {
  table.close();
  setOption("BUSY", "", 200);
  ASSERT_EQ(table.open(path), 0);
  Peer peer({"hold-write", path, "1500"});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(storeRegular(table, kFlow, "3/5/2004", "0700", {9, 9, 9}), 40);
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).status, 0);
  EXPECT_EQ(peer.wait(), 0);
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).values, (std::vector<float>{1, 2, 3}));
}

TEST_F(TwoProcesses, AHeldExclusiveLockRefusesReads) {
  table.close();
  setOption("BUSY", "", 200);
  ASSERT_EQ(table.open(path), 0);
  Peer peer({"hold-exclusive", path, "1500"});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).status, 41);
  EXPECT_EQ(peer.wait(), 0);
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).status, 0);
}

TEST_F(TwoProcesses, APeersStoreIsSeenAtTheNextRead) {
  Peer peer({"store", path, "/A/B/FLOW//1HOUR/PEER/", "42"});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(peer.wait(), 0);
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/PEER/", "3/5/2004", "0700", 3).values,
            (std::vector<float>{42, 42, 42}));
  EXPECT_EQ(inquireNumber(table, "NREC"), 2);
}

TEST_F(TwoProcesses, AWriterKilledInsideItsTransactionLosesNothingAlreadySaved) {
  std::vector<float> many(20000);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<float>(i);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1MIN/BIG/", "3/5/2004", "0000", many), 0);
  table.close();
  const std::string before = fileBytes(path);
  Peer peer({"die-in-write", path});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(peer.wait(), 128 + SIGKILL);
  // The killed writer had already changed pages of the database file.
  EXPECT_NE(fileBytes(path), before);
  EXPECT_TRUE(std::filesystem::exists(path + "-journal"));
  ASSERT_EQ(table.open(path), 0);
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).values, (std::vector<float>{1, 2, 3}));
  const RegularRead big = readRegular(table, "/A/B/FLOW//1MIN/BIG/", "3/5/2004", "0000", 20000);
  EXPECT_EQ(big.values, many);
}

TEST_F(TwoProcesses, AWriterKilledWhileThisProcessKeepsTheFileOpenIsRolledBackBeforeTheNextStore) {
  std::vector<float> many(20000);
  for (size_t i = 0; i < many.size(); ++i) many[i] = static_cast<float>(i);
  ASSERT_EQ(storeRegular(table, "/A/B/FLOW//1MIN/BIG/", "3/5/2004", "0000", many), 0);
  const std::string before = fileBytes(path);
  // The stores left the journal open here; another process removes it, so
  // the journal of the writer killed next, which the next store here must
  // roll back first, is another file.
  Peer remover({"remove-journal", path});
  ASSERT_TRUE(remover.ready());
  ASSERT_EQ(remover.wait(), 0);
  Peer peer({"die-in-write", path});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(peer.wait(), 128 + SIGKILL);
  EXPECT_NE(fileBytes(path), before);
  ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
  EXPECT_EQ(storeRegular(table, "/A/B/FLOW//1HOUR/AFTER/", "3/5/2004", "0700", {7}), 0);
  table.close();
  EXPECT_EQ(integrityOf(path), "ok");
  ASSERT_EQ(table.open(path), 0);
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).values, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1MIN/BIG/", "3/5/2004", "0000", 20000).values, many);
  EXPECT_EQ(readRegular(table, "/A/B/FLOW//1HOUR/AFTER/", "3/5/2004", "0700", 1).values, (std::vector<float>{7}));
}

// A store killed while it writes its pages into the file: at its commit
// (the journal then still gathered in memory, unless it was handed to the
// system before the first page), after SQLite's page cache overflowed in
// the middle of a large store, and at its commit after another connection
// removed the journal that the library kept open since the store before.
struct KilledStore {
  const char* what;
  const char* action;  // of the peer
  int32_t oldValues;
  const char* newValues;
  const char* margin;  // bytes the file may grow before the peer dies
};

class KilledStores : public DssTest, public ::testing::WithParamInterface<KilledStore> {};

TEST_P(KilledStores, LeaveTheOldValues) {
  const std::string path = file("killed.dss");
  const std::string big = "/A/B/FLOW//1MIN/BIG/";
  std::vector<float> old(static_cast<size_t>(GetParam().oldValues));
  for (size_t i = 0; i < old.size(); ++i) old[i] = static_cast<float>(i % 1000);
  {
    Table table;
    ASSERT_EQ(table.open(path), 0);
    ASSERT_EQ(storeRegular(table, big, "3/5/2004", "0000", old), 0);
  }
  const std::string before = fileBytes(path);
  // The peer overwrites the record and goes on past it in one store.
  Peer peer({GetParam().action, path, big, GetParam().newValues, GetParam().margin});
  ASSERT_TRUE(peer.ready());
  EXPECT_EQ(peer.wait(), 128 + SIGXFSZ) << GetParam().what;
  // Pages of the old record were already overwritten in the file.
  EXPECT_NE(fileBytes(path).substr(0, before.size()), before) << GetParam().what;
  ASSERT_TRUE(std::filesystem::exists(path + "-journal")) << GetParam().what;
  EXPECT_GT(std::filesystem::file_size(path + "-journal"), 0u) << GetParam().what;
  Table table;
  ASSERT_EQ(table.open(path), 0);
  EXPECT_EQ(readRegular(table, big, "3/5/2004", "0000", GetParam().oldValues).values, old) << GetParam().what;
  const RegularRead past = readRegular(table, big, "3/5/2004", "0000", GetParam().oldValues + 10);
  EXPECT_EQ(std::vector<float>(past.values.end() - 10, past.values.end()), std::vector<float>(10, -901.0f));
  table.close();
  EXPECT_EQ(integrityOf(path), "ok") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KilledStores,
    ::testing::Values(KilledStore{"AtTheCommit", "die-in-store", 4800, "14400", "8192"},
                      KilledStore{"AfterTheCacheOverflowed", "die-in-store", 1000000, "3000000", "1048576"},
                      KilledStore{"AfterTheKeptJournalWasRemoved", "die-in-store-after-journal-removed", 4800, "14400",
                                  "8192"}),
    [](const ::testing::TestParamInfo<KilledStore>& info) { return std::string(info.param.what); });

TEST_F(TwoProcesses, AStoreThatCannotBeWrittenLeavesTheFileAsItWas) {
  // A file-size limit makes every write past it fail, as a full disk would.
  ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit tight = old;
  tight.rlim_cur = std::filesystem::file_size(path) + 8192;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  const std::vector<float> many(200000, 5.0f);
  const int32_t status = storeRegular(table, "/A/B/FLOW//1MIN/BIG/", "3/5/2004", "0000", many);
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_EQ(status, 41);
  // SQLite's text and the system's reason.
  EXPECT_EQ(trimmed(inquireText(table, "ERRO")), std::string("disk I/O error: ") + std::strerror(EFBIG));
  table.close();
  ASSERT_EQ(table.open(path), 0);
  EXPECT_EQ(inquireNumber(table, "NREC"), 1);
  EXPECT_EQ(readRegular(table, kFlow, "3/5/2004", "0700", 3).values, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(storeRegular(table, "/A/B/FLOW//1MIN/BIG/", "3/5/2004", "0000", many), 0);
}

}  // namespace
}  // namespace velmora::hecdss::testing
