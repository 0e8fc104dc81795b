#pragma once

// Test helper, header-only: running part of a test as on a nearly full
// disk. The part runs in a child process whose files cannot grow past a
// given size (RLIMIT_FSIZE, with SIGXFSZ ignored), so that a write past it
// fails with EFBIG as one on a full disk fails with ENOSPC; the test's own
// process keeps its limits. The part's failures are printed by the child
// and fail the test. A child that has not ended within the time limit is
// killed and fails the test. When the limit cannot be set the test is
// skipped, with that reason, and the result is false: the caller's checks
// after the part are to be left out then.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <thread>

namespace velmora::base::testing {

inline bool runWithFileSizeLimit(rlim_t bytes, const std::function<void()>& part,
                                 std::chrono::seconds limit = std::chrono::seconds(60)) {
  constexpr int kCannotLimit = 77;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot start the part on a nearly full disk";
    return true;
  }
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit fileSize {};
    ::getrlimit(RLIMIT_FSIZE, &fileSize);
    fileSize.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ::_exit(kCannotLimit);
    try {
      part();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the part on a nearly full disk threw: " << error.what();
    } catch (...) {
      ADD_FAILURE() << "the part on a nearly full disk threw";
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (true) {
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0 && errno != EINTR) {
      ADD_FAILURE() << "lost the part on a nearly full disk";
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the part on a nearly full disk did not end within " << limit.count() << " s";
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotLimit) {
    []() { GTEST_SKIP() << "a file-size limit (RLIMIT_FSIZE) cannot be set here"; }();
    return false;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part on a nearly full disk failed (its failures are printed above)";
  return true;
}

}  // namespace velmora::base::testing
