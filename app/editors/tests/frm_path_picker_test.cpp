// The catalogue browser's window offscreen, its timer's ticks called by
// hand: the tree over a work database, Select, OK, Cancel during a run,
// Enter and closing.

#include "app/editors/retrieval/frm_path_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "app/editors/rules/retrieval_save.h"
#include "app/editors/tests/retrieval_test_support.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/qt/tagged_tree.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/shown_text.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

namespace fs = std::filesystem;

using testing::clickNode;
using testing::nodeAt;

class PathPickerTest : public ::testing::Test {
 protected:
  PathPickerTest() { testing::writeWorkDatabase(database_); }

  void open() {
    picker_ = std::make_unique<frmPathPicker>(pathname_, QString::fromStdString(database_));
    picker_->show();
    picker_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker_.get()));
  }
  void runToEnd() {
    while (picker_->isRunning()) picker_->tick();
  }
  template <class T>
  T* find(const char* name) {
    return picker_->findChild<T*>(name);
  }
  QTreeWidget& tree() { return *find<QTreeWidget>("tvwPaths"); }
  QString selected() { return find<QLabel>("lblSelectedPathname")->text(); }
  QString status() { return find<QLabel>("lblStatus")->text(); }

  core::testing::ScratchFolder folder_{"velmora-picker"};
  const std::string database_ = (folder_.path() / "work.dss").string();
  serith::Pathname pathname_;
  std::unique_ptr<frmPathPicker> picker_;
};

TEST_F(PathPickerTest, SelectingALeafGivesItsPathnameAndOkWritesIt) {
  pathname_.setName("/OLD/PATH/FLOW//1DAY/X/");
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(selected(), "/OLD/PATH/FLOW//1DAY/X/");
  EXPECT_EQ(status(), "0");
  EXPECT_FALSE(find<QPushButton>("cmdSelect")->isEnabled());
  runToEnd();
  EXPECT_EQ(status(), "Done");
  EXPECT_TRUE(find<QPushButton>("cmdOK")->isEnabled());
  EXPECT_TRUE(tree().isVisible());
  EXPECT_TRUE(tree().topLevelItem(0)->isExpanded());  // the root opens one level

  clickNode(tree(), nodeAt(tree(), {"1HOUR", "PROJ"}));  // an inner node
  EXPECT_FALSE(find<QPushButton>("cmdSelect")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cmdCancel")->hasFocus());

  clickNode(tree(), nodeAt(tree(), {"1HOUR", "PROJ", "DV001", "FLOW", "RUN"}));
  ASSERT_TRUE(find<QPushButton>("cmdSelect")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cmdSelect")->hasFocus());
  QTest::mouseClick(find<QPushButton>("cmdSelect"), Qt::LeftButton);
  EXPECT_EQ(selected(), "/PROJ/DV001/FLOW//1HOUR/RUN/");
  EXPECT_TRUE(find<QPushButton>("cmdOK")->hasFocus());
  EXPECT_EQ(RetrievalSave::pathnameText(pathname_), "/OLD/PATH/FLOW//1DAY/X/");  // not before OK

  QTest::mouseClick(find<QPushButton>("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(picker_->isVisible());
  EXPECT_EQ(picker_->result(), QDialog::Accepted);
  EXPECT_EQ(RetrievalSave::pathnameText(pathname_), "/PROJ/DV001/FLOW//1HOUR/RUN/");
}

TEST_F(PathPickerTest, APathnameWhoseIdLooksLikeMarkupShowsAsItStands) {
  pathname_.setName("/PROJ/<B>X<IMG SRC=X>/FLOW//1DAY/X/");
  ASSERT_EQ(RetrievalSave::pathnameText(pathname_), "/PROJ/<B>X<IMG SRC=X>/FLOW//1DAY/X/");
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(gui::testing::shownText(*find<QLabel>("lblSelectedPathname")), "/PROJ/<B>X<IMG SRC=X>/FLOW//1DAY/X/");
}

TEST_F(PathPickerTest, ADoubleClickOnALeafSelectsIt) {
  ASSERT_NO_FATAL_FAILURE(open());
  runToEnd();
  clickNode(tree(), nodeAt(tree(), {"15MIN", "PROJ", "WS001", "FLOW", "RUN"}), true);
  EXPECT_EQ(selected(), "/PROJ/WS001/FLOW//15MIN/RUN/");
}

TEST_F(PathPickerTest, OkWithoutSelectChangesNothing) {
  for (const char* stored : {"/KEEP/THIS/FLOW//15MIN/RUN/", ""}) {
    pathname_.Clear();
    if (*stored != '\0') pathname_.setName(stored);
    ASSERT_NO_FATAL_FAILURE(open());
    runToEnd();
    tree().setCurrentItem(nodeAt(tree(), {"15MIN", "PROJ", "WS001", "FLOW", "RUN"}));
    QTest::mouseClick(find<QPushButton>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(picker_->isVisible());
    EXPECT_EQ(RetrievalSave::pathnameText(pathname_), stored);
    EXPECT_EQ(pathname_.IsBlank(), *stored == '\0');
  }
}

TEST_F(PathPickerTest, CancelDuringARunStopsItAndASecondCancelCloses) {
  pathname_.setName("/KEEP/THIS/FLOW//15MIN/RUN/");
  ASSERT_NO_FATAL_FAILURE(open());
  picker_->tick();  // starting
  picker_->tick();  // the catalogue written
  const fs::path catalogue = picker_->run().catalogueFile();
  ASSERT_TRUE(fs::exists(catalogue));
  EXPECT_FALSE(find<QPushButton>("cmdOK")->isEnabled());
  EXPECT_FALSE(tree().isVisible());  // the status shows while the tree is hidden

  QTest::mouseClick(find<QPushButton>("cmdCancel"), Qt::LeftButton);
  EXPECT_TRUE(picker_->isVisible());
  EXPECT_EQ(status(), "Cancelled");
  picker_->tick();  // the next tick finishes the run
  EXPECT_FALSE(picker_->isRunning());
  EXPECT_TRUE(tree().isVisible());
  EXPECT_TRUE(find<QPushButton>("cmdOK")->isEnabled());
  EXPECT_TRUE(find<QPushButton>("cmdRefresh")->isEnabled());
  EXPECT_FALSE(fs::exists(catalogue));

  QTest::mouseClick(find<QPushButton>("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(picker_->isVisible());
  EXPECT_EQ(picker_->result(), QDialog::Rejected);
  EXPECT_EQ(RetrievalSave::pathnameText(pathname_), "/KEEP/THIS/FLOW//15MIN/RUN/");
  EXPECT_TRUE(testing::catalogueFilesLeft().isEmpty());
}

TEST_F(PathPickerTest, RefreshRunsTheCatalogueAgain) {
  ASSERT_NO_FATAL_FAILURE(open());
  runToEnd();
  const int nodes = tree().topLevelItem(0)->childCount();
  QTest::mouseClick(find<QPushButton>("cmdRefresh"), Qt::LeftButton);
  EXPECT_TRUE(picker_->isRunning());
  runToEnd();
  EXPECT_EQ(tree().topLevelItemCount(), 1);
  EXPECT_EQ(tree().topLevelItem(0)->childCount(), nodes);
  EXPECT_TRUE(testing::catalogueFilesLeft().isEmpty());
}

TEST_F(PathPickerTest, EnterPressesCancelUnlessAnotherButtonHasTheFocus) {
  ASSERT_NO_FATAL_FAILURE(open());
  runToEnd();
  clickNode(tree(), nodeAt(tree(), {"15MIN", "PROJ", "WS001", "FLOW", "RUN"}));
  QTest::mouseClick(find<QPushButton>("cmdSelect"), Qt::LeftButton);
  ASSERT_TRUE(find<QPushButton>("cmdOK")->hasFocus());
  QTest::keyClick(find<QPushButton>("cmdOK"), Qt::Key_Return);  // OK has the focus
  EXPECT_EQ(picker_->result(), QDialog::Accepted);
  EXPECT_EQ(RetrievalSave::pathnameText(pathname_), "/PROJ/WS001/FLOW//15MIN/RUN/");

  ASSERT_NO_FATAL_FAILURE(open());
  runToEnd();
  tree().setFocus();
  QTest::keyClick(&tree(), Qt::Key_Return);
  EXPECT_FALSE(picker_->isVisible());
  EXPECT_EQ(picker_->result(), QDialog::Rejected);
}

TEST_F(PathPickerTest, ClosingDuringARunRemovesTheCatalogueFile) {
  ASSERT_NO_FATAL_FAILURE(open());
  picker_->tick();
  picker_->tick();
  const fs::path catalogue = picker_->run().catalogueFile();
  ASSERT_TRUE(fs::exists(catalogue));
  picker_->close();
  EXPECT_FALSE(picker_->isVisible());
  EXPECT_FALSE(picker_->isRunning());
  EXPECT_FALSE(fs::exists(catalogue));
}

}  // namespace
}  // namespace velmora::editors
