#include "platform/qt/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <utility>

#include "platform/qt/testing/modal_windows.h"

namespace velmora::gui::testing {
namespace {

// The first look is at the first turn of the event loop, as a zero-delay
// timer runs; code that processes events before it opens the window is
// then looked at again at this interval.
constexpr int kPollMilliseconds = 10;

}  // namespace

ModalAnswer::ModalAnswer(std::function<void(QWidget&)> answer)
    : answer_(std::move(answer)), before_(QApplication::activeModalWidget()) {
  QObject::connect(&poll_, &QTimer::timeout, [this] { answerWhenOpen(); });
  poll_.start(0);
}

ModalAnswer::~ModalAnswer() {
  // A test that has already stopped on a fatal failure never reached the call.
  if (!answered_ && !::testing::Test::HasFatalFailure()) ADD_FAILURE() << "no modal window opened to be answered";
}

void ModalAnswer::answerWhenOpen() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == before_) {
    poll_.setInterval(kPollMilliseconds);
    return;
  }
  poll_.stop();
  answered_ = true;
  const QPointer<QWidget> window(modal);
  answer_(*modal);
  if (window && window->isVisible()) {
    ADD_FAILURE() << describeWindow(*window) << " is still open after its answer; the test closes it";
    closeModalWindowsAbove(before_);
  }
}

}  // namespace velmora::gui::testing
