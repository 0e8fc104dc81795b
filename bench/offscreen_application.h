#pragma once

// The Qt application that the benchmarks of the diagram and the watershed
// page draw in: made at the first call, offscreen unless QT_QPA_PLATFORM
// says otherwise, and living as long as the process.

#include <QApplication>
#include <cstdlib>
#include <string>

namespace velmora::bench {

inline void ensureOffscreenApplication(const char* programName) {
  static QApplication* application = [programName] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    return new QApplication(argc, argv);
  }();
  (void)application;
}

}  // namespace velmora::bench
