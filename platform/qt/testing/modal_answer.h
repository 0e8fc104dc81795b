#pragma once

// ModalAnswer: how a GUI test answers a modal window that the code under
// test opens and waits on (exec()). Make one just before the call that
// opens the window; its answer runs inside the window's own event loop as
// soon as a new modal window is active, and must close it:
//
//   const ModalAnswer answer([](QWidget& dialog) {
//     ASSERT_EQ(dialog.objectName(), "frmJunction");
//     dialog.findChild<QPushButton*>("cmdOK")->click();
//   });
//   launcher.edit(junction, project, nullptr);  // returns once OK has closed the dialog
//
// A failed check never leaves the test waiting: when the answer returns
// with the window still open (an ASSERT returned early, or nothing closed
// it), the test fails naming the window, and the window and any modal
// window above it are closed, so the call returns. A ModalAnswer that ends
// without having answered (no modal window opened) fails the test too.
// Made inside another window's answer, it answers only a window opened
// above that one. A helper that prepares an answer returns it for the
// caller to keep over the call (`const ModalAnswer answer = pressButton("OK");`).

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace velmora::gui::testing {

class [[nodiscard]] ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QWidget&)> answer);
  ~ModalAnswer();
  ModalAnswer(const ModalAnswer&) = delete;
  ModalAnswer& operator=(const ModalAnswer&) = delete;

 private:
  void answerWhenOpen();

  std::function<void(QWidget&)> answer_;
  QPointer<QWidget> before_;  // the modal window active when this was made
  QTimer poll_;
  bool answered_ = false;
};

}  // namespace velmora::gui::testing
