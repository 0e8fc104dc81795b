#pragma once

// How a GUI program of Velmora starts its window system. Qt ends a program
// whose platform cannot start (no display named, or the one named cannot
// be opened, or its plugin is missing) with an abort, status 134, and
// advice to reinstall the application. The programs make their application
// object through here instead, and say which display is missing or could
// not be opened, what to use without one, and end with status 1:
//
//   const gui::GuiProgram program{"velmora", "To run ... use velmora-batch <project.velmo>."};
//   if (!gui::mayFindWindowSystem(program, qtArgc, argv)) return 1;
//   const std::unique_ptr<QApplication> application = gui::startApplication(program, qtArgc, argv);
//
// A start where Qt finds a platform is never refused.

#include <QApplication>
#include <functional>
#include <memory>

namespace velmora::gui {

// A GUI program's name, which begins its messages, and the sentence that
// ends them: what to use where there is no display.
struct GuiProgram {
  const char* name;
  const char* withoutDisplay;
};

// Whether Qt, given argv[1] to argv[argc - 1], may find a window system
// (core::windowSystemMayBeFound). When not, says on standard error
// "<name>: no display was found: neither DISPLAY nor WAYLAND_DISPLAY is
// set. <withoutDisplay>".
bool mayFindWindowSystem(const GuiProgram& program, int argc, char** argv);

// The program's application object over argc and argv, which Qt keeps:
// argc must outlive it. When Qt's platform cannot start (Qt's fatal message
// while the object is made, which it would follow with its abort), says on
// standard error "<name>: the display named by DISPLAY=:99 could not be
// opened. <withoutDisplay>" (core::displayNotOpened), calls `beforeEnd`,
// and ends the process at once with status 1, running no destructor of the
// half-made application. Qt's other messages of that start are held while
// it runs: not shown when it fails (our message says it), passed on as
// they came when it succeeds. Made on the main thread, one at a time.
std::unique_ptr<QApplication> startApplication(const GuiProgram& program, int& argc, char** argv,
                                               const std::function<void()>& beforeEnd = {});

}  // namespace velmora::gui
