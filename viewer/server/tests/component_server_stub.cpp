// A stand-in out-of-process server for tests: serves "VelmoraTest.Recorder",
// whose members are Echo (returns its arguments), Fail (raises an error) and
// Wait (sleeps for the given milliseconds). Every call is appended to the
// file named by VELMORA_RECORDER_LOG as "<member> <arguments as JSON>". The
// server ends when its last client has gone.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/core/component_error.h"
#include "viewer/server/background_start.h"
#include "viewer/server/component_server.h"

namespace {

using velmora::viewer::sameMemberName;

class Recorder : public velmora::viewer::ServedObject {
 public:
  nlohmann::json invoke(std::string_view member, const nlohmann::json& arguments) override {
    if (const char* log = std::getenv("VELMORA_RECORDER_LOG")) {
      std::ofstream(log, std::ios::app) << member << " " << arguments.dump() << "\n";
    }
    if (sameMemberName(member, "Echo")) return arguments;
    if (sameMemberName(member, "Wait")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(arguments.at(0).get<int>()));
      return nullptr;
    }
    if (sameMemberName(member, "Fail")) {
      throw velmora::core::ComponentError(velmora::core::interfaceError(1234), "Recorder", "Asked to fail.",
                                          "recorder.html", 42);
    }
    throw velmora::core::ComponentError(438, "Recorder", "Object doesn't support this property or method");
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--serve") != 0) return 2;
  velmora::viewer::ComponentServer server("VelmoraTest.Recorder", [] { return std::make_unique<Recorder>(); });
  velmora::viewer::listenInBackground(server);
  server.run();
  return 0;
}
