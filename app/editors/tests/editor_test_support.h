#pragma once

// Helpers of the editors' tests: a project from the program's template
// with elements added through the model, and a window shown active.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/shell/tests/shell_test_support.h"
#include "model/elements.h"

namespace velmora::editors::testing {

class EditorProject : public shell::testing::TemplateProject {
 public:
  std::shared_ptr<model::Element> add(const std::string& id, model::ElemTypes type) {
    return project().Elements()->Add(id, type);
  }
};

// Shows the window active, with the events of its first showing done.
inline void showActive(QWidget& window) {
  shell::testing::showActive(window);
  QApplication::processEvents();
}

// Clicks an option or check box on its indicator, as a user does: the
// middle of a button that its layout has stretched may lie past its text.
inline void clickOption(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace velmora::editors::testing
