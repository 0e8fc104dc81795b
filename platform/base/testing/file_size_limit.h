#pragma once

// Test helper, header-only: running part of a test as on a nearly full
// disk. The part runs in a child process (child_part.h) whose files cannot
// grow past a given size (RLIMIT_FSIZE, with SIGXFSZ ignored), so that a
// write past it fails with EFBIG as one on a full disk fails with ENOSPC;
// the test's own process keeps its limits. When the limit cannot be set the
// test is skipped, with that reason, and the result is false: the caller's
// checks after the part are to be left out then.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>

#include "platform/base/testing/child_part.h"

namespace velmora::base::testing {

inline bool runWithFileSizeLimit(rlim_t bytes, const std::function<void()>& part) {
  const ChildPart ran = runInChild(
      [bytes] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit fileSize {};
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        fileSize.rlim_cur = bytes;
        return ::setrlimit(RLIMIT_FSIZE, &fileSize) == 0;
      },
      part);
  if (ran == ChildPart::Ran) return true;
  []() { GTEST_SKIP() << "a file-size limit (RLIMIT_FSIZE) cannot be set here"; }();
  return false;
}

}  // namespace velmora::base::testing
