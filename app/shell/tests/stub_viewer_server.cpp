// A stand-in for the output viewer's component server, for the process
// tests of velmora: it serves "VelmoraViewer.Viewer" on the user's local
// socket through the viewer's own server library, appends every call to
// the file named by VELMORA_STUB_VIEWER_LOG as "<member> <arguments as
// JSON>", answers ViewFile and Hide with nothing and shows no window. It
// ends when its last client has gone, so a test leaves nothing running.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "platform/core/component_error.h"
#include "viewer/server/background_start.h"
#include "viewer/server/component_server.h"

namespace {

using velmora::viewer::sameMemberName;

class LoggingViewer : public velmora::viewer::ServedObject {
 public:
  nlohmann::json invoke(std::string_view member, const nlohmann::json& arguments) override {
    if (const char* log = std::getenv("VELMORA_STUB_VIEWER_LOG")) {
      std::ofstream(log, std::ios::app) << member << " " << arguments.dump() << "\n";
    }
    if (sameMemberName(member, "ViewFile") || sameMemberName(member, "Hide")) return nullptr;
    throw velmora::core::ComponentError(438, "VelmoraViewer", "Object doesn't support this property or method");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) return 2;
  velmora::viewer::ComponentServer server("VelmoraViewer.Viewer", [] { return std::make_unique<LoggingViewer>(); });
  velmora::viewer::listenInBackground(server);
  server.run();
  return 0;
}
