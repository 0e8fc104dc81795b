#pragma once

// EditorLauncher: opens the editor of an element, modally, as the watershed
// diagram does for a double click, Alt+Enter or the popup's Properties. The
// real launcher (with the element editors, app/editors) picks the editor by
// the element's type and the project's run method; tests record the
// launches (app/testing/fake_editor_launcher.h).

#include <memory>

class QWidget;

namespace velmora::model {
class BasinProject;
class Element;
}  // namespace velmora::model

namespace velmora::gui {

class EditorLauncher {
 public:
  virtual ~EditorLauncher() = default;

  // Shows the editor of `element`, owned by `owner`, and returns when it
  // has closed. The editor edits the element in place; its ID may have
  // changed afterwards. A type without an editor beeps and opens nothing.
  // The caller keeps both objects alive for the call.
  virtual void edit(const std::shared_ptr<model::Element>& element, const std::shared_ptr<model::BasinProject>& project,
                    QWidget* owner) = 0;
};

}  // namespace velmora::gui
