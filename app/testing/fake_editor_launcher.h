#pragma once

// FakeEditorLauncher: the editor launcher of tests. It records every launch
// (the element's ID and type when the editor opened, and the owner) and,
// when a test sets an edit, applies it to the element as the editor would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/editor_launcher.h"

namespace velmora::gui::testing {

class FakeEditorLauncher : public EditorLauncher {
 public:
  struct Launch {
    std::string elementId;
    int elementType = 0;
    QWidget* owner = nullptr;
  };

  // What the "editor" does to the element it opens on (say, a rename).
  void setEdit(std::function<void(model::Element& element)> edit) { edit_ = std::move(edit); }

  void edit(const std::shared_ptr<model::Element>& element, const std::shared_ptr<model::BasinProject>& project,
            QWidget* owner) override;

  const std::vector<Launch>& launches() const { return launches_; }

 private:
  std::function<void(model::Element&)> edit_;
  std::vector<Launch> launches_;
};

}  // namespace velmora::gui::testing
