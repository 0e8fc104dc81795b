#pragma once

// ModalWatchdog: ends a GUI test stuck in a modal loop. While a test runs,
// a modal window that stays the active one for the watchdog's limit
// (nothing answers it) fails the test with a message naming the window,
// and is closed so that the exec() showing it returns and the test goes on
// to its end (a test that keeps opening such windows meets its CTest time
// limit). The GUI test main installs one as a GoogleTest event listener,
// with the limit of kLimitVariable when it is set.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace velmora::gui::testing {

class ModalWatchdog : public ::testing::EmptyTestEventListener {
 public:
  // Longer than any modal window of a test stays open with its answer at
  // work, and well within a test's time limit.
  static constexpr std::chrono::milliseconds kDefaultLimit{10000};
  // The environment variable that sets the limit for a test program, in
  // milliseconds: for tests of the watchdog itself.
  static constexpr const char* kLimitVariable = "VELMORA_MODAL_WATCHDOG_MS";

  explicit ModalWatchdog(std::chrono::milliseconds limit = kDefaultLimit);
  ModalWatchdog(const ModalWatchdog&) = delete;
  ModalWatchdog& operator=(const ModalWatchdog&) = delete;

  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  void look();

  std::chrono::milliseconds limit_;
  QTimer timer_;
  QPointer<QWidget> watched_;  // the active modal window at the last look
  QElapsedTimer activeFor_;    // since `watched_` became the active one
};

}  // namespace velmora::gui::testing
