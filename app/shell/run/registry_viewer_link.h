#pragma once

// RegistryViewerLink: the program's link to the output viewer
// "VelmoraViewer.Viewer", an out-of-process component. It attaches to the
// viewer server of the user's local socket, or starts the program that
// components.conf names for the class ("velmoraviewer --serve") and then
// attaches (platform/core's out-of-process client). Each viewer object is
// one connection; letting the last holder go releases it. A viewer that
// ends at its start because its browser engine does not run as root is
// gui::ViewerCannotStart with the viewer's own words; a socket path too long
// for the system is gui::ViewerOutOfReach with the path, its limit and what
// to set.

#include <filesystem>

#include "platform/qt/services/viewer_link.h"

namespace velmora::shell {

inline constexpr const char* kViewerClassName = "VelmoraViewer.Viewer";

class RegistryViewerLink : public gui::ViewerLink {
 public:
  // `serverProgram` in place of the program components.conf names, when
  // not empty.
  explicit RegistryViewerLink(std::filesystem::path serverProgram = {});

  std::shared_ptr<gui::ViewerObject> attachOrStart() override;

 private:
  std::filesystem::path serverProgram_;
};

}  // namespace velmora::shell
