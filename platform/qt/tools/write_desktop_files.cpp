// write_desktop_files: writes the desktop integration that `cmake --install`
// puts under <prefix>/share: the MIME type of project files, the desktop
// entry and the icons, from the same texts and pictures the About box's link
// writes for the user (FileAssociation). The entry names the program
// "velmora", which the launcher in <prefix>/bin runs, so the installed tree
// may still be moved whole.
//
//   write_desktop_files <share folder>
//
// A build tool, run on the offscreen platform: it needs no display.

#include <QApplication>
#include <QString>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "platform/qt/file_association.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_desktop_files <share folder>\n";
    return 2;
  }
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  try {
    velmora::gui::FileAssociation::writeFiles("velmora", QString::fromLocal8Bit(argv[1]));
  } catch (const std::exception& error) {
    std::cerr << "write_desktop_files: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
