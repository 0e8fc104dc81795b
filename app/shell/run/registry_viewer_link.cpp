#include "app/shell/run/registry_viewer_link.h"

#include <nlohmann/json.hpp>

#include "platform/core/out_of_process_client.h"
#include "viewer/start_refusal.h"

namespace velmora::shell {
namespace {

// One viewer object over its connection; calls go by member name.
class ConnectedViewer : public gui::ViewerObject {
 public:
  explicit ConnectedViewer(std::unique_ptr<core::OutOfProcessObject> object) : object_(std::move(object)) {}

  void viewfile(const QString& path) override {
    object_->invoke("viewfile", nlohmann::json::array({path.toStdString()}));
  }
  void Hide() override { object_->invoke("Hide"); }

 private:
  std::unique_ptr<core::OutOfProcessObject> object_;
};

}  // namespace

RegistryViewerLink::RegistryViewerLink(std::filesystem::path serverProgram)
    : serverProgram_(std::move(serverProgram)) {}

std::shared_ptr<gui::ViewerObject> RegistryViewerLink::attachOrStart() {
  try {
    return std::make_shared<ConnectedViewer>(serverProgram_.empty()
                                                 ? core::OutOfProcessObject::create(kViewerClassName)
                                                 : core::OutOfProcessObject::create(kViewerClassName, serverProgram_));
  } catch (const core::SocketPathTooLong& failure) {
    throw gui::ViewerOutOfReach(failure.cause());
  } catch (const core::ServerStartFailure& failure) {
    if (failure.exitStatus() == viewer::kExitBrowserEngineAsRoot) {
      throw gui::ViewerCannotStart(viewer::kBrowserEngineAsRootMessage);
    }
    throw;
  }
}

}  // namespace velmora::shell
