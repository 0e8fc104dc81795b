#pragma once

// Test helper, header-only: while it lives, no file this process writes,
// nor one of a program it starts then, may grow beyond a size, and a write
// past it fails (EFBIG) as a write on a full disk fails, instead of ending
// the process with SIGXFSZ. A program started in its lifetime keeps the
// limit and the ignored signal for its whole run; this process gets both
// back as they were when it ends. Start the programs, and write nothing
// else, while it lives.

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>

namespace velmora::base::testing {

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

}  // namespace velmora::base::testing
