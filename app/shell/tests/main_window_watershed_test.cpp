// The Watershed tab of the main window, over the fake services: the
// diagram of the project shown, drawn anew for the next one, the tools the
// run method allows as the Method page leaves it, elements added on the
// diagram with their editor owned by the window, and F5 and Ctrl+S from
// the diagram.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/shell/main_window/watershed_tab.h"
#include "app/shell/tests/main_window_fixture.h"
#include "app/shell/watershed/watershed_page.h"
#include "app/testing/app_test_support.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/tool_palette.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using testing::MainWindowFixture;

class MainWindowWatershedTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main_.window())); }

  frmMain& window() { return main_.window(); }
  gui::DiagramView& diagram() { return *main_.child<gui::DiagramView>("afSchema"); }
  gui::ToolPalette& tools() { return *main_.child<gui::ToolPalette>("tbSchematic"); }
  void pressTool(const char* key) { tools().findChild<QAction*>(key)->trigger(); }
  void clickCanvas(const QPointF& scenePos) {
    QTest::mouseClick(diagram().viewport(), Qt::LeftButton, {}, diagram().mapFromScene(scenePos));
  }
  QStringList nodeKeys() {
    QStringList keys;
    for (const gui::DiagramNode* node : diagram().nodes()) keys << node->key();
    keys.sort();
    return keys;
  }

  MainWindowFixture main_;
};

TEST_F(MainWindowWatershedTest, TheTabShowsTheShownProjectsDiagramAndTheFileCommandDrawsTheNextOne) {
  main_.pressTab(frmMain::kWatershedTab);
  ASSERT_EQ(window().CurrentTab(), frmMain::kWatershedTab);
  EXPECT_TRUE(main_.child<QWidget>("fraEditor_4")->isVisible());
  EXPECT_TRUE(diagram().isVisible());
  EXPECT_EQ(window().property("helpContext").toInt(), 15);
  EXPECT_EQ(window().watershedPage()->page().project(), main_.shared());
  EXPECT_TRUE(nodeKeys().isEmpty()) << "the template holds no element";

  const fs::path example = main_.folder() / "sample.velmo";
  fs::copy_file(fs::path(VELMORA_BIN_DIR) / "examples" / "sample.velmo", example);
  main_.welcome().answer([&] {
    return WelcomeChoice{false, main_.files().OpenProjectFile(QString::fromStdString(example.string()), false)};
  });
  window().cmdFile_Click();
  EXPECT_EQ(window().CurrentTab(), frmMain::kWatershedTab) << "the tab selected is filled anew";
  ASSERT_EQ(window().Project()->Elements()->Count(), 13);
  QStringList expected;
  for (const auto& element : *window().Project()->Elements()) expected << QString::fromStdString(element->Elem_ID());
  expected.sort();
  EXPECT_EQ(nodeKeys(), expected);
  EXPECT_EQ(window().watershedPage()->page().project(), window().Project());

  QTest::mouseClick(main_.child<QPushButton>("cmdHelp_5"), Qt::LeftButton);
  EXPECT_EQ(main_.fakes().help.contexts(), std::vector<int>{15});
}

TEST_F(MainWindowWatershedTest, TheToolsFollowTheRunMethodTheMethodPageLeft) {
  main_.pressTab(frmMain::kMethodTab);
  QTest::mouseClick(main_.child<QRadioButton>("optExport_2"), Qt::LeftButton, {}, QPoint(8, 8));
  main_.pressTab(frmMain::kWatershedTab);
  ASSERT_EQ(window().CurrentTab(), frmMain::kWatershedTab);
  EXPECT_EQ(main_.project().Method(), 2);
  for (const char* key : {"Channel", "Storage", "Diversion", "Retrieval"}) {
    EXPECT_FALSE(tools().isButtonEnabled(key)) << key;
  }
  for (const char* key : {"Select", "Subbasin", "Junction"}) EXPECT_TRUE(tools().isButtonEnabled(key)) << key;

  main_.pressTab(frmMain::kMethodTab);
  QTest::mouseClick(main_.child<QRadioButton>("optExport_7"), Qt::LeftButton, {}, QPoint(8, 8));
  main_.pressTab(frmMain::kWatershedTab);
  for (const char* key : {"Channel", "Storage", "Diversion", "Retrieval"}) {
    EXPECT_TRUE(tools().isButtonEnabled(key)) << key;
  }
}

TEST_F(MainWindowWatershedTest, AnElementAddedOnTheDiagramIsRunAndSavedByF5AndCtrlSFromTheDiagram) {
  main_.pressTab(frmMain::kWatershedTab);
  pressTool("Junction");
  clickCanvas({3000, 3000});
  ASSERT_EQ(main_.fakes().editors.launches().size(), 1u);
  EXPECT_EQ(main_.fakes().editors.launches()[0].elementId, "JNC001");
  EXPECT_EQ(main_.fakes().editors.launches()[0].owner, &window()) << "editors are owned by the main window";
  ASSERT_TRUE(main_.project().Elements()->item("JNC001"));

  diagram().setFocus();
  QTest::keyClick(diagram().viewport(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_NE(core::testing::readFile(main_.projectFile()).find("Elem_ID=\"JNC001\""), std::string::npos);
  EXPECT_FALSE(main_.projects().Changed());
  EXPECT_EQ(window().CurrentTab(), frmMain::kWatershedTab);

  QTest::keyClick(diagram().viewport(), Qt::Key_F5);
  const std::vector<std::string> run{"create", "Execute", "OutputFilenamexml", "WriteExportFiles"};
  EXPECT_EQ(main_.fakes().executors.calls(), run);
  EXPECT_TRUE(main_.project().Elements()->item("JNC001")) << "the run keeps the diagram's element";
}

}  // namespace
}  // namespace velmora::shell
