#pragma once

// HelpService: opens the program's help at a context number (the help
// contexts of app/shared/help_contexts.h). The real service is the
// help window (platform/qt/help/window_help_service.h); the test fake
// records the contexts.

class QWidget;

namespace velmora::gui {

class HelpService {
 public:
  virtual ~HelpService() = default;

  // Opens help at `context`; context 0 and a context without a page open
  // the contents. `owner` only places the help window above it (null:
  // none). Nothing is reported: a missing help folder shows nothing.
  virtual void show(int context, QWidget* owner = nullptr) = 0;
};

}  // namespace velmora::gui
