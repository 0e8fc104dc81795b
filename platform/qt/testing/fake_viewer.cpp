#include "platform/qt/testing/fake_viewer.h"

namespace velmora::gui::testing {
namespace {

class RecordingViewer : public ViewerObject {
 public:
  explicit RecordingViewer(std::shared_ptr<FakeViewer::Script> script) : script_(std::move(script)) {}

  void viewfile(const QString& path) override {
    script_->calls << "viewfile " + path;
    if (script_->viewfile) throw *script_->viewfile;
  }

  void Hide() override { script_->calls << "Hide"; }

 private:
  std::shared_ptr<FakeViewer::Script> script_;
};

}  // namespace

FakeViewer::FakeViewer() : script_(std::make_shared<Script>()) {}

std::shared_ptr<ViewerObject> FakeViewer::attachOrStart() {
  script_->calls << "attachOrStart";
  if (script_->attach) throw *script_->attach;
  if (script_->refusal) throw ViewerCannotStart(*script_->refusal);
  if (script_->outOfReach) throw ViewerOutOfReach(*script_->outOfReach);
  return std::make_shared<RecordingViewer>(script_);
}

QStringList FakeViewer::viewedFiles() const {
  QStringList paths;
  for (const QString& call : script_->calls) {
    if (call.startsWith("viewfile ")) paths << call.mid(9);
  }
  return paths;
}

}  // namespace velmora::gui::testing
