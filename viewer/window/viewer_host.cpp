#include "viewer/window/viewer_host.h"

namespace velmora::viewer {

ViewerHost::ViewerHost() = default;

ViewerHost::~ViewerHost() { delete window_.data(); }

frmBrowser& ViewerHost::window() {
  if (!window_) {
    auto* window = new frmBrowser(renderer_);
    window_ = window;
    // unloadWindow disconnects the window it unloads, and reports it then:
    // this is a window destroyed otherwise. By now only its QObject part is
    // left, so nothing here may take it for a frmBrowser (window_.data()).
    connect(window, &QObject::destroyed, this, [this] {
      window_.clear();
      emit windowUnloaded();
    });
  }
  return *window_;
}

bool ViewerHost::windowShown() const { return window_ && window_->isVisible(); }

void ViewerHost::unloadWindow() {
  frmBrowser* window = window_.data();
  if (window == nullptr) return;
  window_.clear();
  window->hide();
  // Deleted once control is back in the event loop: the caller may be one
  // of the window's own handlers.
  window->disconnect(this);
  window->deleteLater();
  emit windowUnloaded();
}

}  // namespace velmora::viewer
