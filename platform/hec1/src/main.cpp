// HEC1L: computes the flood hydrographs of an HEC-1 input deck.
//   HEC1L I=<deck> O=<listing> DSS=<work database>
//   HEC1L --help | -h | --version
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "platform/base/parent_watch.h"
#include "platform/core/program_options.h"
#include "platform/hec1/src/app/run.h"

namespace {

// A refused option is a usage error like any bad argument: exit status 1.
constexpr velmora::core::ProgramUsage kUsage{
    "HEC1L",
    "Usage: HEC1L I=<deck> O=<listing> DSS=<work database>\n"
    "  or:  HEC1L --help | -h | --version\n"
    "\n"
    "Computes the flood hydrographs of an HEC-1 input deck and writes the output\n"
    "listing. The hydrographs the deck's ZR cards name are read from the HEC-DSS\n"
    "work database and those its ZW cards name are stored there (the database is\n"
    "created when missing). The keys may be given in any order and letter case;\n"
    "relative paths are taken from the current folder.\n"
    "\n"
    "Exit status: 0 when the run completed without an error, 1 for a usage\n"
    "error, 2 for a deck error, 3 for a work-database error, 4 for a\n"
    "computation error.\n",
    1};

}  // namespace

int main(int argc, char** argv) {
  velmora::base::endWithParent();
  // Under a file-size limit a write past it fails as on a full disk, so the
  // run names the file and the reason instead of ending without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (const std::string& argument : arguments) {
    if (velmora::core::isOption(argument)) return velmora::core::answerOption(kUsage, argument, std::cout, std::cerr);
  }
  return velmora::hec1::runHec1(arguments, std::cerr);
}
