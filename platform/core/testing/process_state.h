#pragma once

// Test helper, header-only: whether a process the test started has ended.

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora::core::testing {

// True once no process has the id any more, or the process is a zombie that
// nobody has reaped yet (a zombie runs nothing, and in a container nobody
// may reap an orphan).
inline bool processEnded(pid_t pid) {
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

}  // namespace velmora::core::testing
