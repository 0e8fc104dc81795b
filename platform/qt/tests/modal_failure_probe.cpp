// Tests that fail on purpose, in a program of their own that CTest does not
// run: modal_answer_test runs it as a child and checks that each ends as a
// failure naming the window, not as a test waiting for ever.

#include <gtest/gtest.h>

#include <QDialog>

#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::gui {
namespace {

void probeDialog(QDialog& dialog) {
  dialog.setObjectName("probeDialog");
  dialog.setWindowTitle("Probe Dialog");
}

TEST(ModalFailureProbe, ACheckThatFailsInsideTheAnswer) {
  QDialog dialog;
  probeDialog(dialog);
  const testing::ModalAnswer answer([](QWidget& modal) {
    ASSERT_EQ(modal.objectName(), "anotherDialog") << "deliberate failure";
    modal.close();
  });
  dialog.exec();
}

TEST(ModalFailureProbe, AModalWindowThatNothingAnswers) {
  QDialog dialog;
  probeDialog(dialog);
  dialog.exec();
}

}  // namespace
}  // namespace velmora::gui
