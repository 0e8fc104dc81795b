#include "platform/core/program_options.h"

#include <string>

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION is set from the project's CMake version"
#endif

namespace velmora::core {

std::string_view velmoraVersion() { return VELMORA_VERSION; }

bool isOption(std::string_view argument) { return !argument.empty() && argument.front() == '-'; }

bool isOptionAmongPathWords(std::string_view argument) { return argument == "-h" || argument.starts_with("--"); }

int answerOption(const ProgramUsage& usage, std::string_view option, std::ostream& out, std::ostream& err) {
  if (option == "--help" || option == "-h") {
    out << usage.text << std::flush;
    return 0;
  }
  if (option == "--version") {
    out << usage.program << " (Velmora) " << velmoraVersion() << std::endl;
    return 0;
  }
  return refuseCommandLine(usage, "unknown option '" + std::string(option) + "'", err);
}

int refuseCommandLine(const ProgramUsage& usage, std::string_view problem, std::ostream& err) {
  err << usage.program << ": " << problem << '\n' << usage.text << std::flush;
  return usage.refusedStatus;
}

}  // namespace velmora::core
