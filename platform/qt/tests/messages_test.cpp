// The real message boxes: a box with Help stays open after help opens; F1
// in a box with a help context opens that context; Escape answers Cancel,
// No or OK by the buttons; a plain box carries the program title.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/qt/dialogs/message_dialog.h"
#include "platform/qt/dialogs/qt_messages.h"
#include "platform/qt/help/help_key_filter.h"
#include "platform/qt/help/help_window.h"
#include "platform/qt/help/window_help_service.h"
#include "platform/qt/testing/fake_help.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/tests/gui_test_support.h"
#include "platform/qt/wait_cursor.h"

namespace velmora::gui {
namespace {

TEST(MessageDialog, TheHelpButtonOpensHelpAndTheBoxStaysOpen) {
  testing::FakeHelp help;
  MessageDialog box(nullptr, MessageIcon::Critical, {}, "The output folder does not exist.", MessageButtons::OkHelp,
                    1001, help);
  ASSERT_NO_FATAL_FAILURE(testing::showActive(box));
  EXPECT_EQ(box.windowTitle(), "Velmora");
  EXPECT_EQ(box.findChild<QLabel*>("lblText")->text(), "The output folder does not exist.");

  QTest::mouseClick(box.findChild<QPushButton*>("cmdHelp"), Qt::LeftButton);
  EXPECT_EQ(help.contexts(), std::vector<int>{1001});
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(help.requests().front().owner, &box);

  QTest::mouseClick(box.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.answer(), MessageAnswer::Ok);
}

TEST(MessageDialog, F1InABoxWithAHelpContextOpensThatContext) {
  testing::FakeHelp help;
  HelpKeyFilter filter(help);
  qApp->installEventFilter(&filter);
  MessageDialog box(nullptr, MessageIcon::Question, {}, "Are the elevation and precipitation zone are correct?",
                    MessageButtons::YesNo, 7, help);
  ASSERT_NO_FATAL_FAILURE(testing::showActive(box));
  EXPECT_EQ(box.findChild<QPushButton*>("cmdHelp"), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(help.contexts(), std::vector<int>{7});
  EXPECT_TRUE(box.isVisible());
  qApp->removeEventFilter(&filter);
}

TEST(MessageDialog, EscapeAnswersCancelNoOrOkByTheButtons) {
  testing::FakeHelp help;
  struct Case {
    MessageButtons buttons;
    MessageAnswer escape;
  } cases[] = {
      {MessageButtons::Ok, MessageAnswer::Ok},
      {MessageButtons::OkHelp, MessageAnswer::Ok},
      {MessageButtons::OkCancel, MessageAnswer::Cancel},
      {MessageButtons::YesNo, MessageAnswer::No},
      {MessageButtons::YesNoCancel, MessageAnswer::Cancel},
  };
  for (const Case& c : cases) {
    MessageDialog box(nullptr, MessageIcon::None, "Title", "Text", c.buttons, 5, help);
    ASSERT_NO_FATAL_FAILURE(testing::showActive(box));
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.answer(), c.escape) << static_cast<int>(c.buttons);
  }
}

using testing::ModalAnswer;

// Presses a button of the modal box as soon as it is open.
ModalAnswer pressInModalBox(const QString& buttonText) {
  return ModalAnswer([buttonText](QWidget& modal) {
    for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
      if (button->text().remove(u'&') == buttonText) {
        button->click();
        return;
      }
    }
    ADD_FAILURE() << "no button " << buttonText.toStdString();
  });
}

TEST(QtMessages, ShowsModalBoxesAndGivesTheButtonPressed) {
  testing::FakeHelp help;
  QtMessages messages(help);
  {
    const ModalAnswer no = pressInModalBox("No");
    EXPECT_EQ(messages.show(nullptr, MessageIcon::Question, {}, "Continue?", MessageButtons::YesNo), MessageAnswer::No);
  }
  const ModalAnswer ok = pressInModalBox("OK");
  EXPECT_EQ(messages.show(nullptr, MessageIcon::Critical, {}, "Invalid Path", MessageButtons::OkHelp, 1001),
            MessageAnswer::Ok);
}

TEST(QtMessages, HelpFromAModalBoxIsAboveTheBoxAndStaysOpenAfterIt) {
  WindowHelpService help(QStringLiteral(VELMORA_BIN_DIR "/help"));
  QtMessages messages(help);
  bool helpAboveBox = false, boxOpenAfterHelp = false;
  const ModalAnswer answer([&](QWidget& box) {
    box.findChild<QPushButton*>("cmdHelp")->click();
    ASSERT_NE(help.window(), nullptr);
    helpAboveBox = help.window()->parentWidget() == &box && help.window()->isVisible();
    boxOpenAfterHelp = box.isVisible();
    box.findChild<QPushButton*>("cmdOK")->click();
  });
  EXPECT_EQ(messages.show(nullptr, MessageIcon::Critical, "Invalid Path", "The folder does not exist.",
                          MessageButtons::OkHelp, 1001),
            MessageAnswer::Ok);
  EXPECT_TRUE(helpAboveBox);
  EXPECT_TRUE(boxOpenAfterHelp);
  ASSERT_NE(help.window(), nullptr);
  EXPECT_TRUE(help.window()->isVisible());
  EXPECT_EQ(help.window()->parentWidget(), nullptr);
  EXPECT_TRUE(help.window()->currentPage().endsWith("/output_folder.html"));
}

TEST(QtMessages, APlainBoxCarriesTheProgramTitleAndTheNormalPointer) {
  testing::FakeHelp help;
  QtMessages messages(help);
  WaitCursor wait;
  QString title;
  Qt::CursorShape shape = Qt::WaitCursor;
  const ModalAnswer answer([&](QWidget& modal) {
    title = modal.windowTitle();
    shape = QApplication::overrideCursor()->shape();
    modal.close();
  });
  EXPECT_EQ(messages.show(nullptr, MessageIcon::Information, {}, "Saved."), MessageAnswer::Ok);
  EXPECT_EQ(title, "Velmora");
  EXPECT_EQ(shape, Qt::ArrowCursor);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST(QtMessages, TwoPartBoxesGoToTheBoxTheShellGives) {
  testing::FakeHelp help;
  QStringList shown;
  QtMessages messages(help,
                      [&](QWidget*, const QString& what, const QString& specifics) { shown << what << specifics; });
  messages.twoPart(nullptr, "Velmora is unable to save the project file.", "Permission denied");
  EXPECT_EQ(shown, (QStringList{"Velmora is unable to save the project file.", "Permission denied"}));
}

}  // namespace
}  // namespace velmora::gui
