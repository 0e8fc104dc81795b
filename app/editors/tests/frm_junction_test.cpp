// frmJunction driven offscreen: the default ID selected on opening, the ID
// rule on leaving the box and on OK, Cancel and Escape writing nothing and
// running no rule, Help, and the program's launcher opening the dialog.

#include "app/editors/junction/frm_junction.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;
using gui::testing::ModalAnswer;

class frmJunctionTest : public ::testing::Test {
 protected:
  void open(const std::string& id = "JNC001") {
    junction_ = project_.add(id, model::etJunction);
    dialog_ = std::make_unique<frmJunction>(junction_, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*dialog_));
    id_ = dialog_->findChild<QLineEdit*>("txtElemID");
  }
  QPushButton* button(const char* name) { return dialog_->findChild<QPushButton*>(name); }

  testing::EditorProject project_;
  FakeServices fakes_;
  std::shared_ptr<model::Element> junction_;
  std::unique_ptr<frmJunction> dialog_;
  QLineEdit* id_ = nullptr;
};

TEST_F(frmJunctionTest, ANewJunctionOpensWithItsIdSelectedAndTypingReplacesIt) {
  open();
  EXPECT_EQ(dialog_->windowTitle(), "Junction Properties");
  EXPECT_EQ(QApplication::focusWidget(), id_);
  EXPECT_EQ(id_->selectedText(), "JNC001");
  QTest::keyClicks(id_, "J1");
  QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(dialog_->result(), QDialog::Accepted);
  EXPECT_EQ(junction_->Elem_ID(), "J1");
}

TEST_F(frmJunctionTest, AnIdThatDoesNotBeginWithJnOpensUnselected) {
  open("CONF1");
  EXPECT_FALSE(id_->hasSelectedText());
}

TEST_F(frmJunctionTest, ARefusedIdKeepsTheFocusAndTheDialogOpenAndWritesNothing) {
  project_.add("WS001", model::etSubshed);
  open();
  const QString invalid =
      "Please enter a valid alphanumeric ID starting with a letter and containing up to six characters.";
  const std::vector<std::pair<const char*, QString>> cases{
      {"ABCDEFG", invalid},
      {"1JN", invalid},
      {"ws001", "Element ID \"WS001\" is already defined; please select a different ID"},
  };
  for (const auto& [typed, message] : cases) {
    SCOPED_TRACE(typed);
    fakes_.messages.clearRecord();
    id_->setText(typed);
    QTest::keyClick(id_, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), id_);
    EXPECT_EQ(id_->selectedText(), id_->text());
    EXPECT_EQ(fakes_.messages.texts(), QStringList{message});
    QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), id_);
    EXPECT_EQ(junction_->Elem_ID(), "JNC001");
  }
}

TEST_F(frmJunctionTest, TypedLowerCaseIsStoredUpperCaseWithTheCommentAndTheSwitch) {
  open();
  id_->setText("j-1");
  dialog_->findChild<QPlainTextEdit*>("txtComment")->setPlainText("Confluence\nof two reaches");
  dialog_->findChild<QCheckBox*>("chkSend_to_hydrograph")->setChecked(false);
  QTest::keyClick(id_, Qt::Key_Return);  // Enter presses the default OK
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(junction_->Elem_ID(), "J-1");
  EXPECT_EQ(junction_->Comments(), "Confluence\nof two reaches");
  EXPECT_EQ(junction_->SaveHydrograph(), "false");
}

// A hand-written file may hold a lower-case ID: OK with the ID box as it
// opened keeps it as stored and writes nothing; a typed ID is upper-cased.
TEST_F(frmJunctionTest, AnUnchangedLowerCaseIdIsKeptAsStoredAndATypedOneUpperCased) {
  open("j1");
  project_.add("WS001", model::etSubshed)->Downstream_ID(core::Value("j1"));
  model::Projects& projects = *project_.project().Parent();
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string saved = projects.ProjectDocument().saveToText();
  EXPECT_EQ(id_->text(), "j1");
  QTest::keyClick(id_, Qt::Key_Tab);  // the ID rule runs as the box is left
  EXPECT_EQ(id_->text(), "j1");
  QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(junction_->Elem_ID(), "j1");
  EXPECT_EQ(projects.ProjectDocument().saveToText(), saved);
  EXPECT_FALSE(projects.Changed());

  dialog_ = std::make_unique<frmJunction>(junction_, fakes_.services());
  ASSERT_NO_FATAL_FAILURE(testing::showActive(*dialog_));
  id_ = dialog_->findChild<QLineEdit*>("txtElemID");
  id_->setText("j2");
  QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(junction_->Elem_ID(), "J2");
  EXPECT_TRUE(fakes_.messages.boxes().empty());
}

TEST_F(frmJunctionTest, CancelAndEscapeWriteNothingAndRunNoRule) {
  open();
  id_->setText("1bad");
  dialog_->findChild<QCheckBox*>("chkSend_to_hydrograph")->setChecked(false);
  QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_EQ(junction_->Elem_ID(), "JNC001");
  EXPECT_EQ(junction_->SaveHydrograph(), "true");

  dialog_ = std::make_unique<frmJunction>(junction_, fakes_.services());
  ASSERT_NO_FATAL_FAILURE(testing::showActive(*dialog_));
  id_ = dialog_->findChild<QLineEdit*>("txtElemID");
  id_->setText("OTHER");
  QTest::keyClick(id_, Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(junction_->Elem_ID(), "JNC001");
}

TEST_F(frmJunctionTest, AWriteTheModelRefusesWritesNothingAndKeepsTheDialogOpenWithWhatWasTyped) {
  open();
  const std::string comments = junction_->Comments();
  // The model refuses the output switch, written after the ID and the
  // comment: its node has gone. The file is saved so.
  junction_->ElementNode().childElement("Send_to_hydrograph").remove();
  model::Projects& projects = *project_.project().Parent();
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string saved = projects.ProjectDocument().saveToText();
  // The box stays ticked, which a missing switch does not read as.
  ASSERT_TRUE(dialog_->findChild<QCheckBox*>("chkSend_to_hydrograph")->isChecked());
  id_->setText("J7");
  auto* comment = dialog_->findChild<QPlainTextEdit*>("txtComment");
  comment->setPlainText("Confluence below the school");
  QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
  EXPECT_TRUE(dialog_->isVisible());
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes_.messages.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  EXPECT_EQ(fakes_.messages.twoParts()[0].specifics,
            "Junction JNC001: the choice of sending its hydrograph to the output file (Send_to_hydrograph) is "
            "missing from the element. Add <Send_to_hydrograph> to it in the project file, then open the project "
            "again.");
  // The ID and the comment, written before the switch, are taken back.
  EXPECT_EQ(junction_->Elem_ID(), "JNC001");
  EXPECT_EQ(project_.project().Elements()->item("JNC001"), junction_);
  EXPECT_EQ(junction_->Comments(), comments);
  EXPECT_EQ(projects.ProjectDocument().saveToText(), saved);
  EXPECT_FALSE(projects.Changed());
  EXPECT_EQ(id_->text(), "J7");
  EXPECT_EQ(comment->toPlainText(), "Confluence below the school");
  QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible()) << "Cancel still closes it";
}

TEST_F(frmJunctionTest, HelpOpensTheJunctionTopicWithoutARule) {
  open();
  id_->setText("1bad");
  QTest::mouseClick(button("cmdHelp"), Qt::LeftButton);
  EXPECT_EQ(fakes_.help.contexts(), std::vector<int>{92});
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  EXPECT_EQ(dialog_->property("helpContext").toInt(), 92);
}

TEST(EditorLauncher, OpensTheJunctionDialogModallyOverTheJunction) {
  testing::EditorProject project;
  std::shared_ptr<model::Element> junction = project.add("JNC001", model::etJunction);
  FakeServices fakes;
  ModalEditorLauncher launcher;
  launcher.setServices(fakes.services());
  QString shown;
  const ModalAnswer answer([&shown](QWidget& modal) {
    auto* dialog = qobject_cast<frmJunction*>(&modal);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->windowTitle();
    dialog->findChild<QLineEdit*>("txtElemID")->setText("J9");
    dialog->findChild<QPushButton*>("cmdOK")->click();
  });
  launcher.edit(junction, project.shared(), nullptr);
  EXPECT_EQ(shown, "Junction Properties");
  EXPECT_EQ(junction->Elem_ID(), "J9");
  EXPECT_EQ(fakes.messages.beeps(), 0);
}

}  // namespace
}  // namespace velmora::editors
