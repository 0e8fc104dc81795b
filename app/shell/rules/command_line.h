#pragma once

// CommandLine: what the desktop program is asked to do by its arguments
// (the words after the program's name, as the system hands them over):
//
//   velmora                      the most recent project, or the welcome dialog
//   velmora <project>            that project
//   velmora /r <project>         the analysis of that project, without a window
//   velmora /r                   the analysis of the most recent project, or of
//                                the one chosen in the welcome dialog
//
// The batch switch is a first argument equal to "/r" in any letter case and
// nothing else ("/r/x.velmo" is a path). The path is every other argument
// joined with one blank each, every double quote removed and nothing
// trimmed: a path the shell or the desktop passes as one argument stays
// whole, and an unquoted path with blanks, which the shell splits into
// words, is joined back. An unknown switch becomes part of the path, which
// then fails to open. A relative path is made absolute against the current
// folder.

#include <QString>
#include <QStringList>

namespace velmora::shell {

struct CommandLineRequest {
  bool batch = false;
  QString path;  // empty when the command line names no project
};

class CommandLine {
 public:
  static CommandLineRequest ParseCommandLine(const QStringList& arguments);
};

}  // namespace velmora::shell
