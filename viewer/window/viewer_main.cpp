#include "viewer/window/viewer_main.h"

#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/ascii_text.h"
#include "platform/core/program_options.h"
#include "platform/qt/start/window_system_start.h"
#include "viewer/render/program_identity.h"
#include "viewer/server/background_start.h"
#include "viewer/server/component_server.h"
#include "viewer/start_refusal.h"
#include "viewer/window/qt_logging_rules.h"
#include "viewer/window/viewer.h"
#include "viewer/window/viewer_host.h"

namespace velmora::viewer {
namespace {

// A server started for a client that never attaches ends after this long.
constexpr int kFirstClientWaitMilliseconds = 30000;
// How often connections whose client takes no answers are looked for.
constexpr int kStallCheckMilliseconds = 1000;

constexpr core::ProgramUsage kUsage{"velmoraviewer",
                                    "Usage: velmoraviewer <file>\n"
                                    "  or:  velmoraviewer --serve\n"
                                    "  or:  velmoraviewer --help | -h | --version\n"
                                    "\n"
                                    "Shows a file in the viewer window until the window is closed: a results or\n"
                                    "report XML file through its style sheet, an HEC-1 output listing as an\n"
                                    "indexed page, any other file as it is. The words of the command line make\n"
                                    "one file name (blanks kept, double quotes removed); \"-h\" and words that\n"
                                    "begin with \"--\" are options.\n"
                                    "With --serve it runs as the component server \"VelmoraViewer.Viewer\"\n"
                                    "that the Velmora programs start and attach to.\n"
                                    "\n"
                                    "Its browser engine does not run as root with its sandbox on: run it as\n"
                                    "another user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to let the engine run\n"
                                    "without its sandbox (a security protection).\n"
                                    "\n"
                                    "Exit status: 0 when the window is closed or no file is named, 1 when the\n"
                                    "file does not exist or no display was found, 2 for a wrong command line,\n"
                                    "3 when it runs as root and the browser engine's sandbox is on.\n"};

constexpr gui::GuiProgram kGuiProgram{"velmoraviewer",
                                      "The viewer shows its window on a display; to run a project's analysis "
                                      "without one, use velmora-batch <project.velmo>."};

void prepareApplication() {
  keepQtMessagesQuietUnlessConfigured();
  // The browser control shares its rendering contexts; this must be set
  // before the application object exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setApplicationName(QString::fromLatin1(kViewerTitle));
}

// Right after the application object is made: QApplication takes the
// process locale from the environment; numbers the C library writes or reads
// stay in "C".
void keepNumbersInTheCLocale() { std::setlocale(LC_NUMERIC, "C"); }

// Runs the component server inside the Qt event loop: one notifier for the
// listening socket and, per connection, one for reading and one for writing
// (on while answers wait to go out); a timer closes stalled connections.
class ServerPump : public QObject {
 public:
  ServerPump(ComponentServer& server, ViewerHost& host) : server_(server), host_(host) {
    auto* listening = new QSocketNotifier(server_.listeningDescriptor(), QSocketNotifier::Read, this);
    connect(listening, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    connect(&host_, &ViewerHost::windowUnloaded, this, [this] { endWhenIdle(); });
    QTimer::singleShot(kFirstClientWaitMilliseconds, this, [this] { endWhenIdle(); });
    auto* stallCheck = new QTimer(this);
    connect(stallCheck, &QTimer::timeout, this, [this] { closeStalled(); });
    stallCheck->start(kStallCheckMilliseconds);
  }

 private:
  struct Notifiers {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
  };

  void acceptAll() {
    int connection;
    while ((connection = server_.acceptConnection()) >= 0) {
      Notifiers& notifiers = notifiers_[connection];
      notifiers.read = new QSocketNotifier(connection, QSocketNotifier::Read, this);
      notifiers.write = new QSocketNotifier(connection, QSocketNotifier::Write, this);
      notifiers.write->setEnabled(false);
      connect(notifiers.read, &QSocketNotifier::activated, this, [this, connection] { serve(connection); });
      connect(notifiers.write, &QSocketNotifier::activated, this, [this, connection] { serve(connection); });
    }
  }

  void serve(int connection) {
    if (!server_.serveConnection(connection)) {
      forget(connection);
      endWhenIdle();
      return;
    }
    // Nothing more is read from a client while its answers wait.
    if (auto found = notifiers_.find(connection); found != notifiers_.end()) {
      const bool sending = server_.wantsToSend(connection);
      found->second.read->setEnabled(!sending);
      found->second.write->setEnabled(sending);
    }
  }

  void closeStalled() {
    const std::vector<int> closed = server_.closeStalledConnections();
    for (const int connection : closed) forget(connection);
    if (!closed.empty()) endWhenIdle();
  }

  void forget(int connection) {
    const auto found = notifiers_.find(connection);
    if (found == notifiers_.end()) return;
    for (QSocketNotifier* notifier : {found->second.read, found->second.write}) {
      notifier->setEnabled(false);
      notifier->deleteLater();
    }
    notifiers_.erase(found);
  }

  // The process lives while a client holds a Viewer or the window is shown.
  void endWhenIdle() {
    if (server_.connectionCount() > 0 || host_.windowShown()) return;
    // No new client may attach to a server that is ending.
    server_.stopListening();
    QCoreApplication::quit();
  }

  ComponentServer& server_;
  ViewerHost& host_;
  std::map<int, Notifiers> notifiers_;
};

int serve(int argc, char** argv) {
  ViewerHost* host = nullptr;
  ComponentServer server(kViewerClassName,
                         [&host]() -> std::unique_ptr<ServedObject> { return std::make_unique<Viewer>(*host); });
  // Before any thread exists: the starter returns once the server serves,
  // its window system started.
  ServingReport report = listenInBackgroundUntilServing(server);

  prepareApplication();
  const std::unique_ptr<QApplication> started =
      gui::startApplication(kGuiProgram, argc, argv, [&server] { server.stopListening(); });
  QApplication& application = *started;
  keepNumbersInTheCLocale();
  report.serving();
  application.setQuitOnLastWindowClosed(false);
  ViewerHost viewerHost;
  host = &viewerHost;
  ServerPump pump(server, viewerHost);
  const int status = application.exec();
  server.stopListening();
  return status;
}

int showByHand(int argc, char** argv, const std::string& fileName) {
  prepareApplication();
  const std::unique_ptr<QApplication> started = gui::startApplication(kGuiProgram, argc, argv);
  QApplication& application = *started;
  keepNumbersInTheCLocale();
  application.setQuitOnLastWindowClosed(false);
  ViewerHost host;
  QObject::connect(&host, &ViewerHost::windowUnloaded, &application, &QCoreApplication::quit, Qt::QueuedConnection);
  Viewer viewer(host);
  viewer.ViewFile(fileName);
  return application.exec();
}

bool browserEngineRefusesToStartHere() {
  return browserEngineRefusesToStart(::geteuid(), std::getenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                     std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"));
}

// Qt gets the whole command line. Said before Qt starts, in place of its
// abort.
bool displayMayBeFound(int argc, char** argv) { return gui::mayFindWindowSystem(kGuiProgram, argc, argv); }

// Said before the engine starts, in place of the engine's own message.
int refuseToStartAsRoot() {
  std::cerr << kUsage.program << ": " << kBrowserEngineAsRootMessage << '\n';
  return kExitBrowserEngineAsRoot;
}

}  // namespace

std::string StripQuotes(std::string_view text) {
  std::string stripped;
  for (const char character : text) {
    if (character != '"') stripped += character;
  }
  return stripped;
}

std::optional<std::string> fileNameFromCommandLine(int argc, const char* const* argv) {
  std::string commandLine;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) commandLine += ' ';
    commandLine += argv[index];
  }
  const std::string_view trimmed = base::trimmed(commandLine);
  if (trimmed.empty()) return std::nullopt;
  const std::string fileName = StripQuotes(trimmed);
  if (fileName.empty()) return std::nullopt;
  return fileName;
}

bool browserEngineRefusesToStart(uid_t effectiveUser, const char* disableSandbox, const char* chromiumFlags) {
  if (effectiveUser != 0 || disableSandbox != nullptr) return false;
  std::istringstream flags(chromiumFlags != nullptr ? chromiumFlags : "");
  std::string flag;
  while (flags >> flag) {
    if (flag == "--no-sandbox") return false;
  }
  return true;
}

int ViewerMain(int argc, char** argv) {
  // Single-dash words and words after the first may make the file name;
  // "-h" and words beginning with "--" are options wherever they stand.
  for (int index = 1; index < argc; ++index) {
    if (!core::isOptionAmongPathWords(argv[index])) continue;
    if (std::strcmp(argv[index], "--serve") != 0) return core::answerOption(kUsage, argv[index], std::cout, std::cerr);
    if (argc > 2) return core::refuseCommandLine(kUsage, "--serve takes no file name", std::cerr);
    if (!displayMayBeFound(argc, argv)) return 1;
    if (browserEngineRefusesToStartHere()) return refuseToStartAsRoot();
    return serve(argc, argv);
  }
  const std::optional<std::string> fileName = fileNameFromCommandLine(argc, argv);
  if (!fileName) return 0;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*fileName, error)) {
    const bool exists = std::filesystem::exists(*fileName, error);
    std::cerr << kUsage.program << ": " << *fileName << (exists ? ": not a file" : ": no such file") << '\n';
    return 1;
  }
  if (!displayMayBeFound(argc, argv)) return 1;
  if (browserEngineRefusesToStartHere()) return refuseToStartAsRoot();
  return showByHand(argc, argv, *fileName);
}

}  // namespace velmora::viewer
