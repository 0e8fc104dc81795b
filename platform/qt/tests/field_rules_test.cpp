// FieldRules: a rule runs when the user leaves its field for another
// control of the window; a refusal keeps the focus in the field and drops
// the click that would have moved it; exempt controls run no rule; every
// action starts with the gate; one refusal shows one message.

#include "platform/qt/field_rules.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/tests/gui_test_support.h"
#include "platform/qt/text/number_text.h"

namespace velmora::gui {
namespace {

// A dialog with a number box under a rule, a free box, OK (default, gated),
// Cancel (exempt), Undo (not exempt, as in the routing wizard), a check box
// and an access key to the free box.
class FieldRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&dialog_);
    number_ = new QLineEdit(&dialog_);
    number_->setObjectName("txtNumber");
    auto* label = new QLabel("O&ther:", &dialog_);
    other_ = new QLineEdit(&dialog_);
    label->setBuddy(other_);
    option_ = new QCheckBox("&Option", &dialog_);
    ok_ = new QPushButton("OK", &dialog_);
    cancel_ = new QPushButton("Cancel", &dialog_);
    undo_ = new QPushButton("&Undo", &dialog_);
    for (QWidget* widget : std::initializer_list<QWidget*>{number_, label, other_, option_, ok_, cancel_, undo_}) {
      layout->addWidget(widget);
    }
    ok_->setDefault(true);
    rules_ = new FieldRules(dialog_);
    rules_->attach(number_, [this] {
      ++ruleRuns_;
      if (NumberText::isNumeric(number_->text())) return true;
      messages_.show(&dialog_, MessageIcon::Exclamation, {}, "Enter a number.");
      return false;
    });
    rules_->exempt(cancel_);
    QObject::connect(ok_, &QPushButton::clicked, [this] {
      if (!rules_->checkFocused()) return;
      ++okRuns_;
    });
    QObject::connect(cancel_, &QPushButton::clicked, [this] { ++cancelRuns_; });
    QObject::connect(undo_, &QPushButton::clicked, [this] { ++undoRuns_; });
    ASSERT_NO_FATAL_FAILURE(testing::showActive(dialog_));
    number_->setFocus();
  }

  void type(const QString& text) {
    number_->clear();
    QTest::keyClicks(number_, text);
  }

  QDialog dialog_;
  QLineEdit* number_ = nullptr;
  QLineEdit* other_ = nullptr;
  QCheckBox* option_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* undo_ = nullptr;
  FieldRules* rules_ = nullptr;
  testing::FakeMessages messages_;
  int ruleRuns_ = 0, okRuns_ = 0, cancelRuns_ = 0, undoRuns_ = 0;
};

TEST_F(FieldRulesTest, ARefusedFieldKeepsTheFocusOnTab) {
  type("abc");
  QTest::keyClick(number_, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), number_);
  EXPECT_EQ(messages_.texts(), QStringList{"Enter a number."});

  type("12");
  QTest::keyClick(number_, Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), number_);
  EXPECT_EQ(messages_.texts().size(), 1);
}

TEST_F(FieldRulesTest, ARefusedFieldKeepsTheFocusOnAClickAndTheClickedButtonDoesNothing) {
  type("abc");
  QTest::mouseClick(ok_, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), number_);
  EXPECT_EQ(okRuns_, 0);
  EXPECT_EQ(ruleRuns_, 1);
  EXPECT_EQ(messages_.texts(), QStringList{"Enter a number."});

  QTest::mouseClick(option_, Qt::LeftButton);
  EXPECT_FALSE(option_->isChecked()) << "the click on the check box went through";
  EXPECT_EQ(QApplication::focusWidget(), number_);
  EXPECT_EQ(messages_.texts().size(), 2);

  type("12");
  QTest::mouseClick(ok_, Qt::LeftButton);
  EXPECT_EQ(okRuns_, 1);
}

TEST_F(FieldRulesTest, AnExemptButtonRunsNoRuleAndItsActionGoesThrough) {
  type("abc");
  QTest::mouseClick(cancel_, Qt::LeftButton);
  EXPECT_EQ(cancelRuns_, 1);
  EXPECT_EQ(ruleRuns_, 0);
  EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(FieldRulesTest, WithoutExemptionUndoIsBlockedByARefusedField) {
  type("abc");
  QTest::mouseClick(undo_, Qt::LeftButton);
  EXPECT_EQ(undoRuns_, 0);
  EXPECT_EQ(QApplication::focusWidget(), number_);
}

TEST_F(FieldRulesTest, EnterOnTheDefaultButtonRunsTheRuleThroughTheGate) {
  type("abc");
  QTest::keyClick(number_, Qt::Key_Return);
  EXPECT_EQ(okRuns_, 0);
  EXPECT_EQ(messages_.texts(), QStringList{"Enter a number."});
  EXPECT_EQ(QApplication::focusWidget(), number_);

  type("7");
  QTest::keyClick(number_, Qt::Key_Return);
  EXPECT_EQ(okRuns_, 1);
}

TEST_F(FieldRulesTest, AFieldCorrectedAfterAGateRefusalLetsTheNextClickThrough) {
  type("abc");
  QTest::keyClick(number_, Qt::Key_Return);
  EXPECT_EQ(okRuns_, 0);
  // The focus never left the field; corrected, the first click goes through.
  type("7");
  QTest::mouseClick(ok_, Qt::LeftButton);
  EXPECT_EQ(okRuns_, 1);
  EXPECT_EQ(messages_.texts().size(), 1);
}

TEST_F(FieldRulesTest, AnAccessKeyToAnotherControlRunsTheRule) {
  type("abc");
  QTest::keyClick(number_, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), number_);
  EXPECT_EQ(ruleRuns_, 1);
  type("3");
  QTest::keyClick(number_, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), other_);
}

TEST_F(FieldRulesTest, FocusMovesOfTheProgramRunNoRule) {
  type("abc");
  other_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(QApplication::focusWidget(), other_);
  EXPECT_EQ(ruleRuns_, 0);
  // The gate only judges the field that holds the focus.
  EXPECT_TRUE(rules_->checkFocused());
}

TEST_F(FieldRulesTest, OneRefusalShowsItsMessageOnceUntilTheFocusIsBack) {
  type("abc");
  EXPECT_FALSE(rules_->checkFocused());
  EXPECT_EQ(ruleRuns_, 1);
  // The field goes out of sight with the refusal standing: the gate keeps
  // refusing without asking (and showing) again.
  number_->hide();
  EXPECT_FALSE(rules_->checkFocused());
  EXPECT_FALSE(rules_->checkFocused());
  EXPECT_EQ(ruleRuns_, 1);
  EXPECT_EQ(messages_.texts().size(), 1);
  // Back in the field, the rule judges again.
  number_->show();
  number_->setFocus();
  type("5");
  EXPECT_TRUE(rules_->checkFocused());
  EXPECT_EQ(ruleRuns_, 2);
}

TEST_F(FieldRulesTest, ARefusedGridEditDropsTheClickOnTheButton) {
  auto* grid = new EditorGrid(&dialog_);
  dialog_.layout()->addWidget(grid);
  grid->setColumnCount(2);
  grid->setRowCountWithHeader(3);
  grid->setEditable(true);
  grid->setEditValidator([](int, int, const QString& text) { return NumberText::isNumeric(text); });
  grid->setFocus();
  grid->setCurrentCell(1, 1);
  QTest::keyClicks(grid, "x");
  ASSERT_TRUE(grid->isEditing());
  QWidget* editor = QApplication::focusWidget();

  QTest::mouseClick(ok_, Qt::LeftButton);
  EXPECT_EQ(okRuns_, 0);
  EXPECT_TRUE(grid->isEditing());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  // The gate asks the open editor too.
  EXPECT_FALSE(rules_->checkFocused());

  QTest::mouseClick(cancel_, Qt::LeftButton);
  EXPECT_EQ(cancelRuns_, 1);
}

}  // namespace
}  // namespace velmora::gui
