#pragma once

// Test helpers, header-only, for the tests of what a writer does on a full
// disk: a limit on the size of the files written (RLIMIT_FSIZE, with SIGXFSZ
// ignored), so that a write past it fails with EFBIG as one on a full disk
// fails with ENOSPC. It works as root too.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <functional>

#include "platform/base/testing/child_part.h"

namespace velmora::base::testing {

// While it lives, no file this process writes, nor one of a program it
// starts then, may grow beyond a size, and a write past it fails instead of
// ending the process with SIGXFSZ. A program started in its lifetime keeps
// the limit and the ignored signal for its whole run; this process gets both
// back as they were when it ends. Start the programs, and write nothing
// else, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uintmax_t bytes) : oldHandler_(::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False when the system refused the limit.
  bool active() const { return active_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
  bool active_ = false;
};

// Runs part of a test in a child process (child_part.h) under the limit; the
// test's own process keeps its limits. When the limit cannot be set the test
// is skipped, with that reason, and the result is false: the caller's checks
// after the part are to be left out then.
inline bool runWithFileSizeLimit(rlim_t bytes, const std::function<void()>& part) {
  const ChildPart ran = runInChild(
      [bytes] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit fileSize{};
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
