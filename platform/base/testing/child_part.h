#pragma once

// Test helper, header-only: part of a test run in a child process of its
// own, for what must not touch the test's own process (dropping privileges,
// lowering a limit). The child prepares itself first, then runs the part;
// the part's failures are printed by the child and fail the test. A child
// that has not ended within the time limit is killed and fails the test.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <thread>

namespace velmora::base::testing {

enum class ChildPart {
  Ran,          // the part ran; its failures, if any, failed the test
  NotPrepared,  // the child could not prepare itself; the part did not run
};

inline ChildPart runInChild(const std::function<bool()>& prepare, const std::function<void()>& part,
                            std::chrono::seconds limit = std::chrono::seconds(60)) {
  constexpr int kNotPrepared = 77;
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "cannot start the part of the test in a child process";
    return ChildPart::Ran;
  }
  if (child == 0) {
    if (!prepare()) ::_exit(kNotPrepared);
    try {
      part();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the part in a child process threw: " << error.what();
    } catch (...) {
      ADD_FAILURE() << "the part in a child process threw";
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
      ADD_FAILURE() << "lost the child process of the test";
      return ChildPart::Ran;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << "the part in a child process did not end within " << limit.count() << " s";
      return ChildPart::Ran;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotPrepared) return ChildPart::NotPrepared;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part in a child process failed (its failures are printed above)";
  return ChildPart::Ran;
}

}  // namespace velmora::base::testing
