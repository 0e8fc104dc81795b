#pragma once

// The options every Velmora program answers alike: "--help" (or "-h")
// prints the program's usage on standard output and "--version" its name
// and the Velmora version, both ending the program with status 0; any other
// option is refused with a line naming it and the usage on standard error.
// Each program decides which of its arguments are options and handles its
// own.

#include <ostream>
#include <string_view>

namespace velmora::core {

struct ProgramUsage {
  std::string_view program;  // "velmora-batch"
  std::string_view text;     // the usage: lines ending in '\n', the first "Usage: ...",
                             // further forms "  or:  ..." (as help2man reads them)
  int refusedStatus = 2;     // the exit status of a command line that is refused
};

// The version of this build of Velmora ("0.1.0").
std::string_view velmoraVersion();

// True for an argument that is an option: it begins with "-".
bool isOption(std::string_view argument);

// The same for a program whose other words make a path, where a word such
// as "-draft" may belong to the path: "-h", or any argument that begins
// with "--".
bool isOptionAmongPathWords(std::string_view argument);

// Answers "--help", "-h" or "--version"; refuses any other option as
// unknown.
// Returns the program's exit status.
int answerOption(const ProgramUsage& usage, std::string_view option, std::ostream& out, std::ostream& err);

// Refuses the command line: "<program>: <problem>", then the usage, on
// `err`. Returns usage.refusedStatus.
int refuseCommandLine(const ProgramUsage& usage, std::string_view problem, std::ostream& err);

}  // namespace velmora::core
