#include "app/testing/fake_editor_launcher.h"

#include "model/element.h"

namespace velmora::gui::testing {

void FakeEditorLauncher::edit(const std::shared_ptr<model::Element>& element,
                              const std::shared_ptr<model::BasinProject>& /*project*/, QWidget* owner) {
  if (!element) return;
  launches_.push_back({element->Elem_ID(), static_cast<int>(element->ElementType()), owner});
  if (edit_) edit_(*element);
}

}  // namespace velmora::gui::testing
