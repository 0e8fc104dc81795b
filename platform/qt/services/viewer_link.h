#pragma once

// ViewerLink: reaches the output viewer. The real link attaches to the
// viewer already running for the user, or starts it, through platform/
// core's out-of-process client; tests record the calls
// (platform/qt/testing/fake_viewer.h).

#include <memory>
#include <string>

#include "platform/core/component_error.h"
#include "platform/qt/services/viewer_object.h"

namespace velmora::gui {

// The viewer refused to start for a reason the user has to act on (its
// browser engine as root); the description says what to do, and the
// caller shows it in place of its "not available" warning.
class ViewerCannotStart : public core::ComponentError {
 public:
  static constexpr std::int32_t kNumber = 429;  // a component that cannot be created
  explicit ViewerCannotStart(std::string reason)
      : core::ComponentError(kNumber, "VelmoraViewer.Viewer", std::move(reason)) {}
};

// The viewer cannot be reached for a cause the user has to mend in the
// environment (its socket path is too long); the description says the
// cause and the fix, and the caller adds it to its "not available"
// warning.
class ViewerOutOfReach : public core::ComponentError {
 public:
  static constexpr std::int32_t kNumber = 429;  // a component that cannot be created
  explicit ViewerOutOfReach(std::string cause)
      : core::ComponentError(kNumber, "VelmoraViewer.Viewer", std::move(cause)) {}
};

class ViewerLink {
 public:
  virtual ~ViewerLink() = default;

  // A viewer object, attached to the running viewer or to one started for
  // it. Throws core::ComponentError when neither can be had; the caller
  // counts the viewer as not available, or, for ViewerCannotStart, says
  // why; for ViewerOutOfReach it adds the cause.
  virtual std::shared_ptr<ViewerObject> attachOrStart() = 0;
};

}  // namespace velmora::gui
