#pragma once

// Test helper, header-only: running part of a test as a user without
// privileges, so that tests of unwritable folders and unreadable files mean
// something where the tests run as root (in CI, say), which reads and
// writes anything.
//
// As root the part runs in a child process that has dropped to the user
// "nobody" (uid and gid 65534 where there is no such entry); its failures
// are printed by the child and fail the test. The files and folders handed
// over are given to that user first, so that it can work in them. As any
// other user the part runs in the test's own process, which has no
// privileges to drop. The test is skipped only when root cannot drop them
// (a container without the right to change users).

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

namespace velmora::base::testing {

struct UnprivilegedIds {
  uid_t user = 65534;
  gid_t group = 65534;
};

inline UnprivilegedIds unprivilegedIds() {
  UnprivilegedIds ids;
  if (const passwd* entry = ::getpwnam("nobody")) {
    ids.user = entry->pw_uid;
    ids.group = entry->pw_gid;
  }
  return ids;
}

// Gives `path` and everything below it to the user and group.
inline void handOver(const std::filesystem::path& path, const UnprivilegedIds& ids) {
  if (::lchown(path.c_str(), ids.user, ids.group) != 0) ADD_FAILURE() << "cannot hand over " << path;
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) return;
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (::lchown(it->path().c_str(), ids.user, ids.group) != 0) ADD_FAILURE() << "cannot hand over " << it->path();
  }
}

// Runs `part` as an unprivileged user (see above); `handedOver` lists what
// the part works in.
inline void runUnprivileged(const std::vector<std::filesystem::path>& handedOver, const std::function<void()>& part) {
  if (::geteuid() != 0) {
    part();
    return;
  }
  constexpr int kCannotDrop = 77;
  const UnprivilegedIds ids = unprivilegedIds();
  for (const std::filesystem::path& path : handedOver) handOver(path, ids);
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot start the unprivileged part";
    return;
  }
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(ids.group) != 0 || ::setuid(ids.user) != 0 || ::geteuid() == 0) {
      ::_exit(kCannotDrop);
    }
    try {
      part();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the unprivileged part threw: " << error.what();
    } catch (...) {
      ADD_FAILURE() << "the unprivileged part threw";
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "lost the unprivileged part";
      return;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
    GTEST_SKIP() << "root cannot become an unprivileged user here";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part run as uid " << ids.user << " failed (its failures are printed above)";
}

}  // namespace velmora::base::testing
