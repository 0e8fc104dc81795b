#pragma once

// Test helper, header-only: work repeated in a child process that is
// killed with SIGKILL at random moments, for the tests of what a kill
// leaves behind (a file half written, a temporary file beside it).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>

namespace velmora::base::testing {

// Kills `kills` children. Each runs `repeat`, which repeats the work for
// ever and calls the function it is given once its first round is done;
// the kill comes up to `longestDelay` later, so that it lands among rounds
// in full swing. Before `afterKill` looks at what is left, every process
// the child left behind (one that completes a rename for it, say) has
// ended: this process is their subreaper for the time.
inline void killRepeatedly(int kills, std::chrono::microseconds longestDelay, std::uint32_t seed,
                           const std::function<void(const std::function<void()>& started)>& repeat,
                           const std::function<void(int kill)>& afterKill) {
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> delay(0, longestDelay.count());
  for (int kill = 0; kill < kills; ++kill) {
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      bool told = false;
      try {
        repeat([&] {
          if (!told && ::write(started[1], "s", 1) == 1) told = true;
        });
      } catch (...) {
      }
      ::_exit(2);
    }
    ::close(started[1]);
    char signal = 0;
    const bool running = ::read(started[0], &signal, 1) == 1;
    ::close(started[0]);
    if (running) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(running && WIFSIGNALED(status)) << "the child ended by itself";
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
    afterKill(kill);
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace velmora::base::testing
