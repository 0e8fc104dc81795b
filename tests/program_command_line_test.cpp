// The command lines of the application's programs, as they run from the
// application folder: what --help, --version, an unknown option and a wrong
// command line give (exit status, the stream that holds the answer, its
// first line; the other stream stays empty), and what the GUI programs say
// when no display is found or the one named cannot be opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/program_options.h"
#include "platform/core/testing/program_run.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using core::testing::ProgramRun;

enum class Stream { None, Out, Err };

struct Case {
  const char* program;
  std::vector<std::string> arguments;
  int exitStatus;
  Stream answeredOn;
  std::string firstLine;
};

std::string firstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string describe(const Case& testCase) {
  std::string text = testCase.program;
  for (const std::string& argument : testCase.arguments) text += " " + argument;
  return text;
}

class ProgramCommandLine : public ::testing::Test {
 protected:
  core::testing::ScratchFolder folder_{"velmora-command-line"};
  core::testing::PrivateUserFolders userFolders_{folder_.path()};
};

TEST_F(ProgramCommandLine, AnswersAndRefusalsOfEveryProgram) {
  const std::string version = std::string(" (Velmora) ") + std::string(core::velmoraVersion());
  const std::string missing = (folder_.path() / "missing.velmo").string();
  const std::string folder = folder_.path().string();
  const Case cases[] = {
      // The desktop program takes "-h" and every word that begins with "--"
      // for an option, before it needs a display; other words, "/r" in any
      // letter case among them, make its command line.
      {"velmora", {"--help"}, 0, Stream::Out, "Usage: velmora [<project.velmo>]"},
      {"velmora", {"-h"}, 0, Stream::Out, "Usage: velmora [<project.velmo>]"},
      {"velmora", {"/R", "-h"}, 0, Stream::Out, "Usage: velmora [<project.velmo>]"},
      {"velmora", {"--version"}, 0, Stream::Out, "velmora" + version},
      {"velmora", {"--bogus"}, 2, Stream::Err, "velmora: unknown option '--bogus'"},
      {"velmora", {"/r", missing, "--bogus"}, 2, Stream::Err, "velmora: unknown option '--bogus'"},
      {"velmora-batch", {"--help"}, 0, Stream::Out, "Usage: velmora-batch <project.velmo>"},
      {"velmora-batch", {"-h"}, 0, Stream::Out, "Usage: velmora-batch <project.velmo>"},
      {"velmora-batch", {"--version"}, 0, Stream::Out, "velmora-batch" + version},
      {"velmora-batch", {missing, "--help"}, 0, Stream::Out, "Usage: velmora-batch <project.velmo>"},
      {"velmora-batch", {"--frobnicate"}, 2, Stream::Err, "velmora-batch: unknown option '--frobnicate'"},
      {"velmora-batch", {"-x"}, 2, Stream::Err, "velmora-batch: unknown option '-x'"},
      {"velmora-batch", {}, 2, Stream::Err, "velmora-batch: no project file given"},
      {"velmora-batch", {missing, missing}, 2, Stream::Err, "velmora-batch: give one project file only"},
      {"velmora-batch", {missing}, 1, Stream::Err, "velmora-batch: Opening the project failed"},
      {"HEC1L", {"--help"}, 0, Stream::Out, "Usage: HEC1L I=<deck> O=<listing> DSS=<work database>"},
      {"HEC1L", {"-h"}, 0, Stream::Out, "Usage: HEC1L I=<deck> O=<listing> DSS=<work database>"},
      {"HEC1L", {"--version"}, 0, Stream::Out, "HEC1L" + version},
      {"HEC1L", {"I=vm.dat", "--help"}, 0, Stream::Out, "Usage: HEC1L I=<deck> O=<listing> DSS=<work database>"},
      // A refused option is one of HEC1L's usage errors, which exit with 1.
      {"HEC1L", {"--frobnicate"}, 1, Stream::Err, "HEC1L: unknown option '--frobnicate'"},
      {"HEC1L", {"I=vm.dat"}, 1, Stream::Err, "HEC1L: USAGE: HEC1L I=<deck> O=<listing> DSS=<database>; MISSING O="},
      {"velmoraviewer", {"--help"}, 0, Stream::Out, "Usage: velmoraviewer <file>"},
      {"velmoraviewer", {"-h"}, 0, Stream::Out, "Usage: velmoraviewer <file>"},
      {"velmoraviewer", {"--version"}, 0, Stream::Out, "velmoraviewer" + version},
      {"velmoraviewer", {"--frobnicate"}, 2, Stream::Err, "velmoraviewer: unknown option '--frobnicate'"},
      {"velmoraviewer", {missing, "--frobnicate"}, 2, Stream::Err, "velmoraviewer: unknown option '--frobnicate'"},
      {"velmoraviewer", {"--serve", "results.xml"}, 2, Stream::Err, "velmoraviewer: --serve takes no file name"},
      {"velmoraviewer", {"results.xml", "--serve"}, 2, Stream::Err, "velmoraviewer: --serve takes no file name"},
      // A single dash other than "-h" may begin a file name.
      {"velmoraviewer", {"-" + missing}, 1, Stream::Err, "velmoraviewer: -" + missing + ": no such file"},
      {"velmoraviewer", {missing}, 1, Stream::Err, "velmoraviewer: " + missing + ": no such file"},
      {"velmoraviewer", {folder}, 1, Stream::Err, "velmoraviewer: " + folder + ": not a file"},
      {"velmoraviewer", {}, 0, Stream::None, ""},
  };
  int run = 0;
  for (const Case& testCase : cases) {
    SCOPED_TRACE(describe(testCase));
    ProgramRun program(fs::path(VELMORA_BIN_DIR) / testCase.program, testCase.arguments, folder_.path(),
                       "run" + std::to_string(++run));
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait(std::chrono::seconds(20)), testCase.exitStatus);
    const std::string out = program.out();
    const std::string err = program.err();
    EXPECT_EQ(firstLineOf(testCase.answeredOn == Stream::Out ? out : err), testCase.firstLine);
    EXPECT_EQ(testCase.answeredOn == Stream::Out ? err : out, "");
    if (testCase.answeredOn == Stream::None) {
      EXPECT_EQ(out, "");
    }
    // A refused command line is followed by the usage.
    if (testCase.answeredOn == Stream::Err && testCase.exitStatus == 2) {
      EXPECT_NE(err.find("\nUsage: " + std::string(testCase.program)), std::string::npos) << err;
    }
  }
}

const std::string kDesktopWithoutDisplay =
    "To run a project's analysis without a display, use velmora-batch <project.velmo>.\n";
const std::string kViewerWithoutDisplay =
    "The viewer shows its window on a display; to run a project's analysis without one, use velmora-batch "
    "<project.velmo>.\n";

// Every start of a GUI program that would need a window system, with no
// display in the environment and no platform for Qt: the program says so on
// standard error, in place of Qt's abort, and exits with 1.
TEST_F(ProgramCommandLine, WithoutADisplayTheGuiProgramsSaySoAndExitWithOne) {
  const std::string project = (folder_.path() / "plan.velmo").string();
  const std::string results = (folder_.path() / "results.xml").string();
  core::testing::writeFile(results, "<VelResults/>\n");
  const std::string noDisplay = "no display was found: neither DISPLAY nor WAYLAND_DISPLAY is set. ";
  const std::string desktop = "velmora: " + noDisplay + kDesktopWithoutDisplay;
  const std::string viewer = "velmoraviewer: " + noDisplay + kViewerWithoutDisplay;
  struct Start {
    const char* program;
    std::vector<std::string> arguments;
    const std::string& message;  // the whole of standard error
  };
  const Start starts[] = {
      {"velmora", {}, desktop},
      {"velmora", {project}, desktop},
      {"velmora", {"/r", project}, desktop},
      // Qt gets no word of the command line, so a "-platform" there names
      // a file.
      {"velmora", {"-platform", "offscreen"}, desktop},
      {"velmoraviewer", {results}, viewer},
      {"velmoraviewer", {"--serve"}, viewer},
  };
  // Empty variables count as unset, as they do for Qt.
  const core::testing::ProgramStart withoutDisplay{
      {"DISPLAY=", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET=", "QT_QPA_PLATFORM="}, {}};
  int run = 0;
  for (const Start& start : starts) {
    SCOPED_TRACE(describe({start.program, start.arguments, 1, Stream::Err, ""}));
    ProgramRun program(fs::path(VELMORA_BIN_DIR) / start.program, start.arguments, folder_.path(),
                       "no-display" + std::to_string(++run), withoutDisplay);
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.wait(std::chrono::seconds(20)), 1);
    EXPECT_EQ(program.err(), start.message);
    EXPECT_EQ(program.out(), "");
  }
}

// An X display that no server serves here: neither its socket file nor its
// abstract socket exists, nor its lock file.
std::string displayWithoutServer() {
  std::ifstream unixSockets("/proc/net/unix");
  const std::string listening((std::istreambuf_iterator<char>(unixSockets)), std::istreambuf_iterator<char>());
  for (int number = 99; number < 1000; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
    if (listening.find("@" + socket + "\n") != std::string::npos) continue;
    return ":" + std::to_string(number);
  }
  ADD_FAILURE() << "every X display from :99 to :999 is taken";
  return ":99";
}

// Every start of a GUI program whose display the environment names but Qt
// cannot open (an X display no server serves, Qt told to use X without
// one, a Wayland display without Qt's Wayland plugin or its server): the
// program names that display on standard error, points to velmora-batch,
// in place of Qt's abort and its advice to reinstall, and exits with 1; a
// server started with --serve leaves nothing listening.
TEST_F(ProgramCommandLine, WhenTheDisplayNamedCannotBeOpenedTheGuiProgramsNameItAndExitWithOne) {
  const std::string project = (folder_.path() / "plan.velmo").string();
  const std::string results = (folder_.path() / "results.xml").string();
  core::testing::writeFile(results, "<VelResults/>\n");
  const fs::path runtime = folder_.path() / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  const std::string display = displayWithoutServer();
  struct Environment {
    std::vector<std::string> variables;
    std::string named;  // what the message says of the display
  };
  const Environment environments[] = {
      {{"DISPLAY=" + display}, "the display named by DISPLAY=" + display + " could not be opened"},
      {{"QT_QPA_PLATFORM=xcb"},
       "the display named by QT_QPA_PLATFORM=xcb could not be opened; neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {{"WAYLAND_DISPLAY=velmora-no-wayland"},
       "the display named by WAYLAND_DISPLAY=velmora-no-wayland could not be opened"},
  };
  struct Start {
    const char* program;
    std::vector<std::string> arguments;
    const std::string& advice;
  };
  const Start starts[] = {
      {"velmora", {}, kDesktopWithoutDisplay},
      {"velmora", {"/r", project}, kDesktopWithoutDisplay},
      {"velmoraviewer", {results}, kViewerWithoutDisplay},
      {"velmoraviewer", {"--serve"}, kViewerWithoutDisplay},
  };
  int run = 0;
  for (const Environment& environment : environments) {
    // Each names its display alone; the viewer's browser engine may run as
    // root (containers, CI) without its sandbox.
    core::testing::ProgramStart start{{"DISPLAY=", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET=", "QT_QPA_PLATFORM=",
                                       "XDG_RUNTIME_DIR=" + runtime.string(), "QTWEBENGINE_DISABLE_SANDBOX=1"},
                                      {}};
    for (const std::string& variable : environment.variables) {
      const std::string name = variable.substr(0, variable.find('=') + 1);
      std::erase_if(start.environment, [&](const std::string& set) { return set.rfind(name, 0) == 0; });
      start.environment.push_back(variable);
    }
    for (const Start& each : starts) {
      SCOPED_TRACE(environment.variables.front() + " " + describe({each.program, each.arguments, 1, Stream::Err, ""}));
      ProgramRun program(fs::path(VELMORA_BIN_DIR) / each.program, each.arguments, folder_.path(),
                         "not-opened" + std::to_string(++run), start);
      ASSERT_TRUE(program.started());
      EXPECT_EQ(program.wait(std::chrono::seconds(20)), 1);
      EXPECT_EQ(program.err(), std::string(each.program) + ": " + environment.named + ". " + each.advice);
      EXPECT_EQ(program.out(), "");
      for (const auto& entry : fs::recursive_directory_iterator(runtime)) {
        EXPECT_NE(entry.path().extension(), ".socket") << entry.path() << " is left";
      }
    }
  }
}

}  // namespace
}  // namespace velmora
