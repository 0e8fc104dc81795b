#pragma once

// Test helpers, header-only, for what a reader or writer does when the
// process has no file descriptor left: a lower open-file limit for a child
// process (runInChild's prepare step), and the descriptors under it taken,
// so that an open fails with EMFILE ("Too many open files").

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace velmora::base::testing {

// Lowers this process's open-file limit (RLIMIT_NOFILE) to at most `most`
// descriptors; false when the system refuses. For a child process only.
inline bool lowerDescriptorLimit(rlim_t most) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, most);
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// While it lives, every descriptor the process may still open is taken but
// `leftFree`; they are closed when it ends.
class DescriptorsTaken {
 public:
  explicit DescriptorsTaken(std::size_t leftFree = 0) {
    for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY)) taken_.push_back(fd);
    for (std::size_t k = 0; k < leftFree && !taken_.empty(); ++k) {
      ::close(taken_.back());
      taken_.pop_back();
    }
  }
  ~DescriptorsTaken() {
    for (int fd : taken_) ::close(fd);
  }
  DescriptorsTaken(const DescriptorsTaken&) = delete;
  DescriptorsTaken& operator=(const DescriptorsTaken&) = delete;

 private:
  std::vector<int> taken_;
};

}  // namespace velmora::base::testing
