#include "platform/base/parent_watch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace velmora::base {

void endWithParent() {
  const char* text = std::getenv(kParentPidVariable);
  if (text == nullptr || *text == '\0') return;
  char* end = nullptr;
  errno = 0;
  const long parent = std::strtol(text, &end, 10);
  // A value that names no process is no request.
  if (errno != 0 || *end != '\0' || parent <= 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that ended before the request above was made sent nothing.
  if (::getppid() != static_cast<pid_t>(parent)) std::_Exit(kParentGoneExitCode);
}

}  // namespace velmora::base
