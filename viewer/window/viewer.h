#pragma once
// Viewer: the public class "VelmoraViewer.Viewer". It keeps no state of its
// own; every Viewer of the process drives the one window of its ViewerHost,
// which must outlive it.

#include <string>
#include <string_view>

#include "viewer/server/component_server.h"

namespace velmora::viewer {

class ViewerHost;

inline constexpr const char* kViewerClassName = "VelmoraViewer.Viewer";

class Viewer : public ServedObject {
 public:
  explicit Viewer(ViewerHost& host) : host_(host) {}

  // Shows `fname` in the window, loading the window when needed, and shows
  // the window (modeless). A listing is rendered when the browser reaches it.
  void ViewFile(const std::string& fname);

  // Unloads the window; a later ViewFile loads it again.
  void Hide();

  // The members by name, ignoring letter case: ViewFile (one argument, the
  // path text) and Hide (none); both return null.
  nlohmann::json invoke(std::string_view member, const nlohmann::json& arguments) override;

 private:
  ViewerHost& host_;
};

}  // namespace velmora::viewer
