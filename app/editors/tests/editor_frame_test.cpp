// EditorFrame over a small window of two boxes: Enter, Escape and the
// title-bar button in a dialog and in a wizard, Help and the gate, and a
// refused save's marks.

#include "app/editors/editor_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/editors/rules/page_verdict.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "platform/qt/field_rules.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;

class EditorFrameTest : public ::testing::Test {
 protected:
  // A window with an ID box and an area box whose rule refuses "bad".
  void open(EditorFrame::Row row, EditorFrame::Exempt exempt = EditorFrame::Exempt::CancelAndHelp) {
    window_ = std::make_unique<QDialog>();
    auto* content = new QWidget(window_.get());
    id_ = new QLineEdit(content);
    id_->setObjectName("txtElemID");
    area_ = new QLineEdit(content);
    area_->setObjectName("txtArea");
    auto* boxes = new QVBoxLayout(content);
    boxes->addWidget(id_);
    boxes->addWidget(area_);
    frame_ = new EditorFrame(*window_, fakes_.services(), *content, *id_, row, exempt);
    frame_->setHelpContext(92);
    frame_->rules().attach(area_, [this] { return area_->text() != "bad"; });
    frame_->onSave([this] {
      ++saves_;
      return frame_->showVerdict(verdict_, "J1");
    });
    if (row == EditorFrame::Row::Wizard) {
      QObject::connect(frame_->buttons().cancel, &QPushButton::clicked, [this] { ++undos_; });
    }
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*window_));
    id_->setFocus(Qt::OtherFocusReason);
  }
  QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(name); }

  FakeServices fakes_;
  std::unique_ptr<QDialog> window_;
  EditorFrame* frame_ = nullptr;
  QLineEdit* id_ = nullptr;
  QLineEdit* area_ = nullptr;
  PageVerdict verdict_ = PageVerdict::ok();
  int saves_ = 0;
  int undos_ = 0;
};

TEST_F(EditorFrameTest, ADialogsEnterPressesOkUnlessAnotherButtonHasTheFocus) {
  open(EditorFrame::Row::Dialog);
  button("cmdHelp")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(button("cmdHelp"), Qt::Key_Return);
  EXPECT_EQ(fakes_.help.contexts(), std::vector<int>{92});
  EXPECT_TRUE(window_->isVisible());

  button("cmdCancel")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(button("cmdCancel"), Qt::Key_Return);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  EXPECT_EQ(saves_, 0) << "Enter on Cancel saves nothing";

  open(EditorFrame::Row::Dialog);
  QTest::keyClick(id_, Qt::Key_Return);
  EXPECT_EQ(saves_, 1);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Accepted);
  EXPECT_EQ(id_->text(), "J1") << "the ID box shows the ID as the save left it";
}

TEST_F(EditorFrameTest, ADialogsEscapeAndTitleBarCloseWithoutSaving) {
  open(EditorFrame::Row::Dialog);
  QTest::keyClick(id_, Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  open(EditorFrame::Row::Dialog);
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  EXPECT_EQ(saves_, 0);
}

TEST_F(EditorFrameTest, AWizardsEscapePressesUndoWhileItIsEnabledAndEnterPressesNothing) {
  open(EditorFrame::Row::Wizard);
  for (QPushButton* each : {button("cmdCancel"), button("cmdBack"), button("cmdNext"), button("cmdFinish")}) {
    each->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(each, Qt::Key_Return);
  }
  QTest::keyClick(id_, Qt::Key_Return);
  EXPECT_EQ(saves_ + undos_, 0);

  QTest::keyClick(id_, Qt::Key_Escape);
  EXPECT_EQ(undos_, 1);
  EXPECT_TRUE(window_->isVisible());
  button("cmdCancel")->setEnabled(false);
  QTest::keyClick(id_, Qt::Key_Escape);
  EXPECT_EQ(undos_, 1);
  EXPECT_TRUE(window_->isVisible());

  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  EXPECT_EQ(undos_, 1) << "the title-bar button closes without Undo";
  EXPECT_EQ(saves_, 0);
}

TEST_F(EditorFrameTest, HelpRunsTheGateOnlyWhereEveryButtonRunsTheRules) {
  for (const EditorFrame::Exempt exempt : {EditorFrame::Exempt::CancelAndHelp, EditorFrame::Exempt::None}) {
    const bool gated = exempt == EditorFrame::Exempt::None;
    SCOPED_TRACE(gated ? "every button runs the rules" : "Cancel and Help run none");
    open(EditorFrame::Row::Wizard, exempt);
    const std::size_t before = fakes_.help.contexts().size();
    area_->setFocus(Qt::OtherFocusReason);
    area_->setText("bad");
    button("cmdHelp")->click();
    EXPECT_EQ(fakes_.help.contexts().size(), before + (gated ? 0 : 1));
    EXPECT_EQ(QApplication::focusWidget(), area_);
  }
}

TEST_F(EditorFrameTest, ARefusedSaveStaysOpenWithTheNamedBoxFocusedAndSelected) {
  open(EditorFrame::Row::Dialog);
  area_->setText("640");
  verdict_ = PageVerdict::refused("txtArea", PageVerdict::Mark::SelectAll);
  button("cmdOK")->click();
  EXPECT_EQ(saves_, 1);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), area_);
  EXPECT_EQ(area_->selectedText(), "640");

  area_->setText("bad");
  button("cmdOK")->click();
  EXPECT_EQ(saves_, 1) << "a refused field stops OK before the save";
}

}  // namespace
}  // namespace velmora::editors
