#pragma once

// What the tests of projects written by hand do with one in the main
// window: show every tab, find each element drawn on the diagram, open it
// in the program's editor and close that with OK (a wizard's Finish, after
// Next through every page it shows). A MainWindowFixture made with
// Editors::Program shows the project.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>

#include "app/shell/tests/main_window_fixture.h"
#include "app/shell/watershed/watershed_page.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/modal_answer.h"

namespace velmora::shell::testing {

// Shows the tabs in turn, ending on the Watershed tab; the Rainfall tab
// only under the county method, as the Nolte method refuses it.
inline void showEveryTab(MainWindowFixture& main) {
  for (int tab : {2, 3, 1, 4}) {
    if (tab == frmMain::kRainfallTab && main.window().IsNolteMethod()) continue;
    main.pressTab(tab);
    EXPECT_EQ(main.window().CurrentTab(), tab);
  }
}

inline WatershedPage& watershedPageOf(MainWindowFixture& main) { return *main.child<WatershedPage>("WatershedPage"); }

// What is wrong with the diagram: each element of the project that it does
// not draw, and each two nodes drawn on top of one another, a line each.
inline QStringList diagramFaults(MainWindowFixture& main) {
  QStringList faults;
  gui::DiagramView& diagram = watershedPageOf(main).diagram();
  for (const std::shared_ptr<model::Element>& element : *main.project().Elements()) {
    const QString id = QString::fromStdString(element->Elem_ID());
    if (diagram.node(id) == nullptr) faults << id + " is not drawn";
  }
  const QList<gui::DiagramNode*> nodes = diagram.nodes();
  for (qsizetype i = 0; i < nodes.size(); ++i) {
    for (qsizetype j = i + 1; j < nodes.size(); ++j) {
      if (nodes[i]->sceneRectangle().intersects(nodes[j]->sceneRectangle())) {
        faults << nodes[i]->key() + " and " + nodes[j]->key() + " are drawn on top of one another";
      }
    }
  }
  return faults;
}

// Opens every element drawn in its editor, as a double click does, and
// closes the editor with OK or Finish; the elements whose editor would
// not close that way (it was then cancelled), with the editor's name.
inline QStringList okEveryEditor(MainWindowFixture& main) {
  WatershedPage& page = watershedPageOf(main);
  QStringList refused;
  for (const std::shared_ptr<model::Element>& element : *main.project().Elements()) {
    const QString id = QString::fromStdString(element->Elem_ID());
    SCOPED_TRACE(id.toStdString());
    gui::DiagramNode* node = page.diagram().node(id);
    if (node == nullptr) continue;
    node->setSelected(true);
    const gui::testing::ModalAnswer answer([&](QWidget& editor) {
      auto* next = editor.findChild<QPushButton*>("cmdNext");
      for (int pages = 1; next && next->isEnabled() && pages < 10; ++pages) QTest::mouseClick(next, Qt::LeftButton);
      auto* close = editor.findChild<QPushButton*>(next ? "cmdFinish" : "cmdOK");
      ASSERT_NE(close, nullptr) << editor.objectName().toStdString();
      QTest::mouseClick(close, Qt::LeftButton);
      if (editor.isVisible()) {
        refused << id + " in " + editor.objectName();
        qobject_cast<QDialog*>(&editor)->reject();
      }
    });
    page.EditSelectedElement();
  }
  return refused;
}

// The whole visit of a project whose file held `original`: every tab
// shown, every element drawn and its editor closed with OK, and then the
// window closed, with no message, no beep and no question, the file's
// bytes as they were.
inline void expectAVisitChangesNothing(MainWindowFixture& main, const std::string& original) {
  showEveryTab(main);
  EXPECT_EQ(diagramFaults(main).join("\n").toStdString(), "");
  EXPECT_EQ(okEveryEditor(main).join("\n").toStdString(), "") << "the editors refused at OK";
  EXPECT_EQ(main.fakes().messages.texts().join("\n").toStdString(), "");
  EXPECT_TRUE(main.fakes().messages.twoParts().empty());
  EXPECT_EQ(main.fakes().messages.beeps(), 0);
  EXPECT_FALSE(main.projects().Changed());

  main.window().close();
  EXPECT_FALSE(main.window().isVisible());
  EXPECT_TRUE(main.fakes().messages.boxes().empty()) << "no question at the close";
  EXPECT_EQ(core::testing::firstDifference(original, core::testing::readFile(main.projectFile())), "");
}

}  // namespace velmora::shell::testing
