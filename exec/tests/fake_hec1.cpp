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
//   occupy N F  makes a folder named F (the rest of the line), with a file
//               in it, in its working folder, where the run would write a
//               file, then ends with exit code N
//   signal N    kills itself with signal N
//   sleep       sleeps for a minute
//   stubborn    ignores SIGTERM, starts a grandchild that ignores it too,
//               and sleeps for a minute
//   store M     stores a record in the work database its "DSS=" argument
//               names, through the HEC-DSS library as the program does,
//               and then, with the database still open, does what the mode
//               M (the rest of the line) says: "store sleep" waits there to
//               be killed, "store signal 9" is killed at once

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/base/parent_watch.h"
#include "platform/hecdss/include/heclib60.h"

namespace {

// The value of the argument "<key>=<value>", or "" when there is none.
std::string argumentValue(int argc, char** argv, const std::string& key) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind(key + "=", 0) == 0) return argument.substr(key.size() + 1);
  }
  return "";
}

// Opens the work database and stores three values in it, leaving it open
// (its file table is never closed). False when either step fails.
bool storeInWorkDatabase(const std::string& database) {
  static std::int32_t table[600] = {};
  std::int32_t status = -1;
  ZOPEN_(table, database.data(), static_cast<std::int32_t>(database.size()), &status);
  if (status != 0) return false;
  std::string pathname = "/STAND-IN/OUTLET/FLOW//1MIN/RUN/";
  pathname.resize(80, ' ');
  const float values[3] = {1, 2, 3};
  std::int32_t count = 3;
  std::int32_t plan = 0;
  ZSRTS_(table, pathname.data(), 80, "3/5/2004            ", 20, "0700", 4, &count, values, "CFS     ", 8, "INST-VAL",
         8, &plan, &status);
  return status == 0;
}

}  // namespace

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

  if (what == "store") {
    if (!storeInWorkDatabase(argumentValue(argc, argv, "DSS"))) return 98;
    // The first word did not read as a number: the rest of the line is the
    // mode after "store".
    words.clear();
    words.str(mode.substr(mode.find("store") + 5));
    number = 0;
    words >> what >> number;
  }

  if (what == "exit") {
    record.close();
    return number;
  }
  if (what == "listing") {
    record.close();
    std::string text;
    std::getline(words >> std::ws, text);
    std::ofstream(argumentValue(argc, argv, "O"), std::ios::trunc) << text << "\n";
    return number;
  }
  if (what == "occupy") {
    record.close();
    std::string name;
    std::getline(words >> std::ws, name);
    if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST) return 97;
    std::ofstream(name + "/inside") << "the stand-in's\n";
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
