#pragma once
// ViewerHost: what the viewer process holds for all its Viewer objects: the
// one browser window (loaded when a file is to be shown, unloaded by Hide or
// when the user closes it) and the renderer, whose station counter lives as
// long as the process.

#include <QObject>
#include <QPointer>

#include "viewer/render/hec_output_renderer.h"
#include "viewer/window/frm_browser.h"

namespace velmora::viewer {

class ViewerHost : public QObject {
  Q_OBJECT

 public:
  ViewerHost();
  ~ViewerHost() override;

  // The window, loaded (hidden) when there is none.
  frmBrowser& window();
  // The loaded window, or null.
  frmBrowser* loadedWindow() const { return window_.data(); }
  // True while a loaded window is on screen.
  bool windowShown() const;

  // Unloads the window; the next window() loads a new one.
  void unloadWindow();

  HecOutputRenderer& renderer() { return renderer_; }

 signals:
  // The window went away: unloaded by Hide, or closed by the user.
  void windowUnloaded();

 private:
  HecOutputRenderer renderer_;
  QPointer<frmBrowser> window_;
};

}  // namespace velmora::viewer
