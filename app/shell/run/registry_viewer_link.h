#pragma once

// RegistryViewerLink: the program's link to the output viewer
// "VelmoraViewer.Viewer", an out-of-process component. It attaches to the
// viewer server of the user's local socket, or starts the program that
// components.conf names for the class ("velmoraviewer --serve") and then
// attaches (platform/core's out-of-process client). Each viewer object is
// one connection; letting the last holder go releases it.

#include "platform/qt/services/viewer_link.h"

namespace velmora::shell {

inline constexpr const char* kViewerClassName = "VelmoraViewer.Viewer";

class RegistryViewerLink : public gui::ViewerLink {
 public:
  std::shared_ptr<gui::ViewerObject> attachOrStart() override;
};

}  // namespace velmora::shell
