#pragma once

// FakeViewer: the viewer link of tests and the viewer objects it hands out.
// It logs every call in order ("attachOrStart", "viewfile <path>", "Hide");
// reaching the viewer and its viewfile fail with a scripted error when one
// is set, and reaching it fails with ViewerCannotStart when a refusal is
// scripted, or with ViewerOutOfReach when a cause is. Viewer objects it handed out may outlive it.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component_error.h"
#include "platform/qt/services/viewer_link.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::gui::testing {

class FakeViewer : public ViewerLink {
 public:
  FakeViewer();

  std::shared_ptr<ViewerObject> attachOrStart() override;

  void failAttach(std::optional<core::ComponentError> error) { script_->attach = std::move(error); }
  void failViewfile(std::optional<core::ComponentError> error) { script_->viewfile = std::move(error); }
  // The viewer refuses to start with this reason (none: it starts).
  void refuseStart(std::optional<std::string> reason) { script_->refusal = std::move(reason); }
  // The viewer is out of reach for this cause (none: it is reached).
  void outOfReach(std::optional<std::string> cause) { script_->outOfReach = std::move(cause); }

  const QStringList& calls() const { return script_->calls; }
  // The paths viewfile was given, in order.
  QStringList viewedFiles() const;

  struct Script {
    std::optional<core::ComponentError> attach, viewfile;
    std::optional<std::string> refusal, outOfReach;
    QStringList calls;
  };

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace velmora::gui::testing
