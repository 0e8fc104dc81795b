#pragma once

// Test helper, header-only: a limit on the size of the files this process
// writes, for the tests of what a writer does on a full disk. A write past
// the limit fails with EFBIG (instead of the ENOSPC of a full disk), and it
// works as root too. The limit and the handling of SIGXFSZ hold for the
// whole process until the scope ends.

#include <signal.h>
#include <sys/resource.h>

namespace velmora::base::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

}  // namespace velmora::base::testing
