#include "platform/qt/testing/modal_watchdog.h"

#include <QApplication>

#include "platform/qt/testing/modal_windows.h"

namespace velmora::gui::testing {
namespace {

constexpr int kLookMilliseconds = 100;

}  // namespace

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds limit) : limit_(limit) {
  timer_.setInterval(kLookMilliseconds);
  QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
}

void ModalWatchdog::OnTestStart(const ::testing::TestInfo&) {
  watched_ = nullptr;
  timer_.start();
}

void ModalWatchdog::OnTestEnd(const ::testing::TestInfo&) { timer_.stop(); }

void ModalWatchdog::look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal != watched_) {
    watched_ = modal;
    activeFor_.start();
    return;
  }
  if (modal == nullptr || activeFor_.elapsed() < limit_.count()) return;
  ADD_FAILURE() << "Stuck in a modal loop: " << describeWindow(*modal) << " was open for "
                << static_cast<double>(limit_.count()) / 1000.0
                << " s with nothing answering it; the watchdog closes it.";
  modal->hide();
  watched_ = nullptr;
}

}  // namespace velmora::gui::testing
