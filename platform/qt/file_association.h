#pragma once

// FileAssociation: makes the program the user's handler of project files
// (".velmo") on a freedesktop desktop, by files under the user's data
// folder ($XDG_DATA_HOME, default ~/.local/share):
//   mime/packages/velmora.xml                  the type application/x-velmora-project
//                                              ("Velmora project file", *.velmo)
//   applications/velmora.desktop               the desktop entry that opens it
//   icons/hicolor/48x48/apps/velmora.png       the program's icon
//   icons/hicolor/48x48/mimetypes/application-x-velmora-project.png
// then updates the MIME and desktop databases and makes the program the
// type's default. Every file is written to a temporary file beside it and
// renamed over it. `cmake --install` puts the same files, with the program
// named "velmora", under <prefix>/share (tools/write_desktop_files).

#include <QString>

namespace velmora::gui {

class FileAssociation {
 public:
  // $XDG_DATA_HOME when it holds an absolute path, else $HOME/.local/share.
  static QString dataHome();

  // The desktop entry's Exec= value: the program path in double quotes
  // (with ", `, $ and \ escaped inside them), then, as desktop-file string
  // values need, every \ doubled, line breaks and tabs escaped, every "%"
  // written "%%", and " %f" appended. So a path with blanks, quotes, "%",
  // "$", backslashes or backticks reaches the program as one argument and
  // cannot add arguments of its own.
  static QString execValue(const QString& programPath);

  // Writes the four files under `dataHome`, creating the folders. Throws
  // std::filesystem::filesystem_error (or std::runtime_error for an icon
  // that cannot be encoded); a file that fails is left as it was.
  static void writeFiles(const QString& programPath, const QString& dataHome);

  // Runs update-mime-database, update-desktop-database and xdg-mime
  // (found on PATH, run directly with argument arrays, never through a
  // shell, each at most 10 seconds). Missing programs and failures are
  // ignored.
  static void runUpdatePrograms(const QString& dataHome);

  // Both, for the running program, reporting nothing: the About box's link.
  static void registerProgram(const QString& programPath);
};

}  // namespace velmora::gui
