// A stand-in for the HEC-1 program in the tests of the HEC-1 run. It ends
// with its parent as the program does (parent_watch.h), then writes
// what it was started with into "fake-hec1.record" in its working folder
// (each argument on a line, then "cwd=", "pid=" and, when it starts one,
// "grandchild=") and then does what the first line of "fake-hec1.mode" in
// its working folder says:
//   exit N      ends with exit code N (no mode file: exit 0)
//   stderr N T  writes the text T (the rest of the line) and a line end to
//               its standard error, then ends with exit code N
//   listing N T writes the text T and a line end as the listing its "O="
//               argument names, then ends with exit code N
//   signal N    kills itself with signal N
//   sleep       sleeps for a minute
//   stubborn    ignores SIGTERM, starts a grandchild that ignores it too,
//               and sleeps for a minute

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/base/parent_watch.h"

int main(int argc, char** argv) {
  velmora::base::endWithParent();
  std::string mode = "exit 0";
  {
    std::ifstream in("fake-hec1.mode");
    if (in) std::getline(in, mode);
  }
  std::istringstream words(mode);
  std::string what;
  int number = 0;
  words >> what >> number;

  std::ofstream record("fake-hec1.record", std::ios::trunc);
  for (int i = 1; i < argc; ++i) record << argv[i] << "\n";
  char folder[PATH_MAX] = {};
  if (::getcwd(folder, sizeof folder) != nullptr) record << "cwd=" << folder << "\n";
  record << "pid=" << ::getpid() << "\n";

  if (what == "exit") {
    record.close();
    return number;
  }
  if (what == "listing") {
    record.close();
    std::string text;
    std::getline(words >> std::ws, text);
    for (int i = 1; i < argc; ++i) {
      const std::string argument = argv[i];
      if (argument.rfind("O=", 0) == 0) std::ofstream(argument.substr(2), std::ios::trunc) << text << "\n";
    }
    return number;
  }
  if (what == "stderr") {
    record.close();
    std::string text;
    std::getline(words >> std::ws, text);
    std::cerr << text << "\n";
    return number;
  }
  if (what == "signal") {
    record.close();
    // Its default action, even where a runtime (a sanitizer's) catches it.
    ::signal(number, SIG_DFL);
    ::kill(::getpid(), number);
    ::pause();
    return 99;
  }
  if (what == "stubborn") {
    ::signal(SIGTERM, SIG_IGN);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::sleep(60);
      ::_exit(0);
    }
    record << "grandchild=" << grandchild << "\n";
  }
  record.close();
  ::sleep(60);
  return 0;
}
