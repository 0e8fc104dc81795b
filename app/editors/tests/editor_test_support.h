#pragma once

// Helpers of the editors' tests: a project from the program's template
// with elements added through the model (or with one new subbasin, as the
// diagram adds it), and a window shown active.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "app/testing/app_test_support.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/fake_messages.h"

namespace velmora::editors::testing {

class EditorProject : public shared::testing::TemplateProject {
 public:
  std::shared_ptr<model::Element> add(const std::string& id, model::ElemTypes type) {
    return project().Elements()->Add(id, type);
  }
};

class SubbasinProject {
 public:
  explicit SubbasinProject(const std::string& id = "WS001") {
    element_ = project_.add(id, model::etSubshed);
    subshed_ = element_->Subshed();
  }

  model::BasinProject& project() { return project_.project(); }
  const std::shared_ptr<model::BasinProject>& sharedProject() { return project_.shared(); }
  model::Element& element() { return *element_; }
  const std::shared_ptr<model::Element>& sharedElement() { return element_; }
  model::Subshed& subshed() { return *subshed_; }
  const std::shared_ptr<model::Subshed>& shared() { return subshed_; }

  // Another element of the project, to collide with.
  void addElement(const std::string& id, model::ElemTypes type = model::etJunction) { project_.add(id, type); }

 private:
  EditorProject project_;
  std::shared_ptr<model::Element> element_;
  std::shared_ptr<model::Subshed> subshed_;
};

// The project's document as a save writes it.
inline std::string documentOf(EditorProject& project) {
  return project.project().Parent()->ProjectDocument().saveToText();
}

// What OK or Finish of `editor`, a window over `project`, has done: with
// no `refusal` it closed, showed no message and stored (the document is no
// longer `before`); else it stays open, shows that message alone, has put
// the focus on the control named `focus` and has written nothing.
inline void expectTakenOrRefused(const QWidget& editor, const gui::testing::FakeMessages& messages,
                                 EditorProject& project, const std::string& before, const QString& refusal,
                                 const QString& focus) {
  if (refusal.isEmpty()) {
    EXPECT_FALSE(editor.isVisible()) << messages.texts().join("\n").toStdString();
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_NE(documentOf(project), before) << "stored";
    return;
  }
  ASSERT_TRUE(editor.isVisible());
  EXPECT_EQ(messages.texts(), QStringList{refusal});
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), focus);
  EXPECT_EQ(documentOf(project), before) << "nothing written";
}

// Shows the window active, with the events of its first showing done.
inline void showActive(QWidget& window) {
  shared::testing::showActive(window);
  QApplication::processEvents();
}

// Clicks an option or check box on its indicator, as a user does: the
// middle of a button that its layout has stretched may lie past its text.
inline void clickOption(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Types a text into a grid cell, as a user does: the first key opens the
// cell's editor. The editor, its edit still open, or nullptr when none
// opened.
inline QLineEdit* typeIntoCell(gui::EditorGrid& grid, int row, int column, const QString& text) {
  grid.setFocus();
  grid.setCurrentCell(row, column);
  QTest::keyClicks(&grid, text.left(1));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor != nullptr) QTest::keyClicks(editor, text.mid(1));
  return editor;
}

// The same, the edit ended with Enter.
inline QLineEdit* enterIntoCell(gui::EditorGrid& grid, int row, int column, const QString& text) {
  QLineEdit* editor = typeIntoCell(grid, row, column, text);
  if (editor != nullptr) QTest::keyClick(editor, Qt::Key_Return);
  return editor;
}

}  // namespace velmora::editors::testing
