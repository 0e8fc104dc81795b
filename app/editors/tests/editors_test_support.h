#pragma once

// Helpers of the editors' tests: a project from the program's template
// with one new subbasin, as the diagram adds it.

#include <memory>
#include <string>

#include "app/shell/tests/shell_test_support.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/subshed.h"

namespace velmora::editors::testing {

class SubbasinProject {
 public:
  explicit SubbasinProject(const std::string& id = "WS001") {
    element_ = project_.project().Elements()->Add(id, model::etSubshed);
    subshed_ = element_->Subshed();
  }

  model::BasinProject& project() { return project_.project(); }
  const std::shared_ptr<model::BasinProject>& sharedProject() { return project_.shared(); }
  model::Element& element() { return *element_; }
  const std::shared_ptr<model::Element>& sharedElement() { return element_; }
  model::Subshed& subshed() { return *subshed_; }
  const std::shared_ptr<model::Subshed>& shared() { return subshed_; }

  // Another element of the project, to collide with.
  void addElement(const std::string& id, model::ElemTypes type = model::etJunction) {
    project_.project().Elements()->Add(id, type);
  }

 private:
  shell::testing::TemplateProject project_;
  std::shared_ptr<model::Element> element_;
  std::shared_ptr<model::Subshed> subshed_;
};

}  // namespace velmora::editors::testing
