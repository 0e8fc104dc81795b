// The Nolte watershed dialog as a window: what it shows on opening, OK's
// refusals keeping it open, Cancel after a failed check and Enter on
// Cancel, and the ID rule on leaving the box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/editors/nolte/frm_nolte.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/scoped_locale.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

using gui::EditorGrid;

class NolteDialogTest : public ::testing::Test {
 protected:
  void open() {
    dialog_ = std::make_unique<frmNolte>(fixture_.shared(), fixture_.project().NolteShedProps(), fakes_.services());
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(*dialog_));
  }

  template <class T = QWidget>
  T* child(const char* name) {
    T* found = dialog_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  void type(const char* name, const QString& text) {
    auto* box = child<QLineEdit>(name);
    box->setFocus(Qt::OtherFocusReason);
    box->clear();
    // QTest types ASCII by key; a character beyond it comes as a key's text.
    for (const QChar ch : text) {
      if (ch.unicode() < 0x80) {
        QTest::keyClick(box, ch.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
  }

  // Check boxes and options take a click on their box or text, which
  // stands at their left.
  void click(const char* name) {
    QWidget* target = child(name);
    const bool option = qobject_cast<QCheckBox*>(target) != nullptr || qobject_cast<QRadioButton*>(target) != nullptr;
    const QPoint at = option ? QPoint(8, target->height() / 2) : target->rect().center();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
  }

  testing::SubbasinProject fixture_;
  gui::testing::FakeServices fakes_;
  std::unique_ptr<frmNolte> dialog_;
};

TEST_F(NolteDialogTest, OpensWithTheSelectedIdAnEmptyAreaAndTheLandUses) {
  open();
  EXPECT_EQ(dialog_->windowTitle(), "Watershed Properties (Nolte Method)");
  EXPECT_EQ(dialog_->property("helpContext").toInt(), 6);
  EXPECT_EQ(child<QLineEdit>("txtElemID")->selectedText(), "WS001");
  EXPECT_EQ(child<QLineEdit>("txtArea")->text(), "");
  EXPECT_TRUE(child<QRadioButton>("optGivenin_1")->isChecked());
  auto* grid = child<EditorGrid>("fgNolteProps");
  EXPECT_EQ(grid->rowCountWithHeader(), 11);
  EXPECT_EQ(grid->cellText(0, 0), "Land use");
  EXPECT_EQ(grid->cellText(1, 0), "Commercial and industrial");
  EXPECT_EQ(grid->displayText(1, 1), "90%");
  EXPECT_EQ(grid->cellText(1, 2), "");
  EXPECT_TRUE(child<QPushButton>("cmdOK")->isDefault());
}

TEST_F(NolteDialogTest, OkWithoutAnAreaStaysOpenWithTheFocusInTheAreaBox) {
  open();
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"Correct the entry for basin area."});
  EXPECT_EQ(QApplication::focusWidget(), child("txtArea"));
}

// The area is the number at the start of its text: a number of the
// locale, else one with the point ("270.5" in every locale), never one cut
// at a separator nor one the locale's grouping reads as another ("1.500" is
// 1500 in German usage), which OK refuses as it refuses no area.
TEST_F(NolteDialogTest, TheAreaIsALocaleNumberOrOneWithThePointAndNeverCutAtASeparatorNorGrouped) {
  const QLocale german = gui::testing::ScopedLocale::germanGermany();
  const QLocale us = gui::testing::ScopedLocale::englishUs();
  const QLocale italian(QLocale::Italian, QLocale::Italy);
  struct Case {
    QLocale locale;
    QString typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {german, "270,5", "270.5"},      {german, "270.5", "270.5"},
      {us, "270.5", "270.5"},          {us, "270,5", nullptr},
      {us, "1,500", nullptr},          {german, "1.500,5", nullptr},
      {german, "12,5 acres", nullptr}, {german, "1.500", nullptr},
      {german, "2.125", nullptr},      {german, "0.600", nullptr},
      {italian, "12.345", nullptr},    {german, "1.25", "1.25"},
      {german, "1 250", "1250"},       {us, "1'500", nullptr},
      {german, "1\u2019500", nullptr}, {us, "1.500", "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + c.typed.toStdString());
    gui::testing::ScopedLocale scoped(c.locale);
    fixture_.subshed().AreaNolte("40");
    open();
    type("txtArea", c.typed);
    click("optGivenin_0");
    child<EditorGrid>("fgNolteProps")->setCellText(1, 2, "100");
    fakes_.messages.clearRecord();
    click("cmdOK");
    if (c.stored != nullptr) {
      EXPECT_FALSE(dialog_->isVisible()) << fakes_.messages.texts().join("\n").toStdString();
      EXPECT_EQ(fixture_.subshed().AreaNolte(), c.stored);
    } else {
      EXPECT_TRUE(dialog_->isVisible());
      EXPECT_EQ(fakes_.messages.texts(), QStringList{"Correct the entry for basin area."});
      EXPECT_EQ(QApplication::focusWidget(), child("txtArea"));
      EXPECT_EQ(fixture_.subshed().AreaNolte(), "40") << "nothing is stored";
    }
  }
}

// An area the Nolte run refuses is refused as its box is left and by OK,
// in the run's words, with the focus on the box and nothing stored: one
// below 0 (as the run takes it, a 32-bit real), above the 1300 acres the
// method answers for, or beyond a 32-bit real. 1300 is taken.
TEST_F(NolteDialogTest, AnAreaTheRunRefusesIsRefusedInItsWordsAndNothingStored) {
  const struct {
    QString typed;
    QString refusal;  // "" when taken
  } cases[] = {
      {"-5", "The Nolte area \"-5\" is below 0; the Nolte area is in acres, 0 or more."},
      {"-0.5 acres", "The Nolte area \"-0.5 acres\" is below 0; the Nolte area is in acres, 0 or more."},
      {"1500", "The Nolte area \"1500\" is more than the 1300 acres the Nolte method answers for."},
      {"1300.5", "The Nolte area \"1300.5\" is more than the 1300 acres the Nolte method answers for."},
      {"1e39", "The Nolte area \"1e39\" is out of range; it is a number: acres."},
      {"1300", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    fixture_.subshed().AreaNolte("40");
    open();
    const std::string before = fixture_.project().RootNode().ownerDocument().saveToText();
    fakes_.messages.clearRecord();
    type("txtArea", c.typed);
    click("txtComment");
    EXPECT_EQ(QApplication::focusWidget() == child("txtArea"), !c.refusal.isEmpty());
    EXPECT_EQ(fakes_.messages.texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
    if (c.refusal.isEmpty()) continue;
    EXPECT_EQ(fakes_.messages.boxes()[0].title, "Invalid Value");

    open();
    child<QLineEdit>("txtArea")->setText(c.typed);
    child<EditorGrid>("fgNolteProps")->setCellText(1, 2, "1500");
    fakes_.messages.clearRecord();
    click("cmdOK");
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(fakes_.messages.texts(), QStringList{c.refusal});
    EXPECT_EQ(QApplication::focusWidget(), child("txtArea"));
    EXPECT_EQ(fixture_.project().RootNode().ownerDocument().saveToText(), before) << "nothing is stored";
  }
  open();
  type("txtArea", "1300");
  child<EditorGrid>("fgNolteProps")->setCellText(1, 2, "1300");
  click("cmdOK");
  EXPECT_FALSE(dialog_->isVisible()) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_EQ(fixture_.subshed().AreaNolte(), "1300");
}

// A land use's area that no 32-bit real holds is refused by OK at its
// cell; shares that total 1 or 100 only roughly (the run weighs shares
// within 0.001 of 1 or 0.1 of 100) are refused with the dialog's words.
TEST_F(NolteDialogTest, ALandUseValueTheRunRefusesIsRefusedAtItsCell) {
  open();
  const std::string before = fixture_.project().RootNode().ownerDocument().saveToText();
  type("txtArea", "200");
  auto* grid = child<EditorGrid>("fgNolteProps");
  grid->setCellText(1, 2, "100");
  grid->setCellText(3, 2, "1e39");
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"Row 3 of the land-use table of the Nolte method: the area \"1e39\" is out of range; it is a "
                        "number: acres, or shares of the subbasin."});
  EXPECT_EQ(grid->currentRow(), 3);
  EXPECT_EQ(grid->currentColumn(), 2);
  EXPECT_EQ(fixture_.project().RootNode().ownerDocument().saveToText(), before) << "nothing is stored";

  grid->setCellText(1, 2, "0.5");
  grid->setCellText(3, 2, "0.495");
  click("optGivenin_0");
  fakes_.messages.clearRecord();
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"The land use percentage or fraction should total 1 or 100 respectively. Please adjust."});
  EXPECT_FALSE(fixture_.subshed().SpecFractionNolteimper());
  grid->setCellText(3, 2, "0.5");
  click("cmdOK");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(fixture_.subshed().SpecFractionNolteimper());
}

TEST_F(NolteDialogTest, CancelAfterAFailedTotalKeepsTheWritesButNotTheChoice) {
  open();
  type("txtArea", "200");
  auto* grid = child<EditorGrid>("fgNolteProps");
  grid->setCellText(1, 2, "0.5");
  grid->setCellText(2, 2, "0.4");
  click("optGivenin_0");
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"The land use percentage or fraction should total 1 or 100 respectively. Please adjust."});
  EXPECT_EQ(fakes_.messages.beeps(), 1);
  click("cmdCancel");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(fixture_.subshed().AreaNolte(), "200");
  EXPECT_EQ(fixture_.subshed().NolteImpers()->item("R02")->Area(), "0.4");
  EXPECT_FALSE(fixture_.subshed().SpecFractionNolteimper());
}

TEST_F(NolteDialogTest, OkWithTotalsInTheBandWritesAndCloses) {
  open();
  type("txtArea", "200");
  auto* grid = child<EditorGrid>("fgNolteProps");
  grid->setCellText(1, 2, "150");
  grid->setCellText(3, 2, "51");
  click("cmdOK");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(fixture_.subshed().NolteImpers()->item("R03")->Area(), "51");
  EXPECT_FALSE(fixture_.subshed().SpecFractionNolteimper());

  // Opened again: the values as stored, zeros empty.
  open();
  EXPECT_EQ(child<EditorGrid>("fgNolteProps")->cellText(3, 2), "51");
  EXPECT_EQ(child<EditorGrid>("fgNolteProps")->cellText(2, 2), "");
  EXPECT_EQ(child<QLineEdit>("txtArea")->text(), "200");
}

TEST_F(NolteDialogTest, EnterOnTheFocusedCancelClosesWithoutWriting) {
  const std::string area = fixture_.subshed().AreaNolte();
  open();
  type("txtArea", "200");
  child<EditorGrid>("fgNolteProps")->setCellText(1, 2, "200");
  child("cmdCancel")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(child("cmdCancel"), Qt::Key_Return);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  EXPECT_EQ(fixture_.subshed().AreaNolte(), area);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

TEST_F(NolteDialogTest, AnInvalidIdKeepsTheFocusWhenTheUserTabsAwayButCancelRunsNoRule) {
  open();
  type("txtElemID", "1AB");
  QTest::keyClick(child("txtElemID"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), child("txtElemID"));
  EXPECT_EQ(fakes_.messages.texts().size(), 1);
  click("cmdCancel");
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(fakes_.messages.texts().size(), 1);
  EXPECT_EQ(fixture_.element().Elem_ID(), "WS001");
}

TEST_F(NolteDialogTest, AWriteTheModelRefusesWritesNothingAndKeepsTheDialogOpenWithWhatWasTyped) {
  open();
  // The model refuses the area: its node has gone.
  fixture_.subshed().PartNode().childElement("AreaNolte").remove();
  const std::string saved = fixture_.project().RootNode().ownerDocument().saveToText();
  type("txtElemID", "WS7");
  type("txtArea", "120");
  child<EditorGrid>("fgNolteProps")->setCellText(1, 2, "120");
  click("cmdOK");
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  // The ID, written before the area, is taken back.
  EXPECT_EQ(fixture_.element().Elem_ID(), "WS001");
  EXPECT_EQ(fixture_.project().RootNode().ownerDocument().saveToText(), saved);
  EXPECT_EQ(child<QLineEdit>("txtElemID")->text(), "WS7");
  EXPECT_EQ(child<QLineEdit>("txtArea")->text(), "120");
  EXPECT_EQ(child<EditorGrid>("fgNolteProps")->cellText(1, 2), "120");
}

TEST_F(NolteDialogTest, HelpOpensTopicSix) {
  open();
  click("cmdHelp");
  EXPECT_EQ(fakes_.help.contexts(), std::vector<int>{6});
}

}  // namespace
}  // namespace velmora::editors
