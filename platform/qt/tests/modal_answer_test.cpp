// The modal answer of GUI tests: it answers the window the call opens (also
// one opened after events were processed, or above another answered one),
// and a failure inside an answer, or a modal window nothing answers, ends
// the test as a failure instead of leaving it waiting.

#include "platform/qt/testing/modal_answer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QString>
#include <chrono>
#include <string>

#include "platform/core/testing/program_run.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/qt/testing/modal_watchdog.h"

namespace velmora::gui {
namespace {

using testing::ModalAnswer;

TEST(ModalAnswer, AnswersAWindowOpenedAfterEventsWereProcessed) {
  QDialog dialog;
  QString answered;
  const ModalAnswer answer([&](QWidget& modal) {
    answered = modal.objectName();
    modal.close();
  });
  QApplication::processEvents();  // its first look finds no window
  dialog.setObjectName("late");
  dialog.exec();
  EXPECT_EQ(answered, "late");
}

TEST(ModalAnswer, MadeInsideAnAnswerItAnswersTheWindowAboveThatOne) {
  QDialog outer, inner;
  outer.setObjectName("outer");
  inner.setObjectName("inner");
  QStringList answered;
  const ModalAnswer answerOuter([&](QWidget& modal) {
    answered << modal.objectName();
    const ModalAnswer answerInner([&](QWidget& above) {
      answered << above.objectName();
      above.close();
    });
    inner.exec();
    modal.close();
  });
  outer.exec();
  EXPECT_EQ(answered, (QStringList{"outer", "inner"}));
}

TEST(ModalAnswer, AnAnswerThatLeavesTheWindowOpenFailsAndTheWindowIsClosed) {
  QDialog dialog;
  dialog.setObjectName("frmKept");
  dialog.setWindowTitle("Kept Open");
  EXPECT_NONFATAL_FAILURE(
      {
        const ModalAnswer answer([](QWidget&) {});
        dialog.exec();
      },
      "QDialog (object name \"frmKept\", title \"Kept Open\") is still open after its answer");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ModalAnswer, AnAnswerThatNoWindowCameForFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        const ModalAnswer answer([](QWidget&) {});
        QApplication::processEvents();
      },
      "no modal window opened to be answered");
}

// The deliberately failing tests of modal_failure_probe, run as a child: a
// failed check inside an answer, then a modal window that nothing answers,
// which the watchdog closes after its limit, here set to 1 s. Each ends as
// a failure, and the program ends well within the time that would mean a
// hang.
TEST(ModalAnswer, FailuresInsideModalLoopsEndTheirTestsAsFailures) {
  core::testing::ScratchFolder folder("velmora-modal-probe");
  core::testing::ProgramStart start;
  start.environment.push_back(std::string(testing::ModalWatchdog::kLimitVariable) + "=1000");
  core::testing::ProgramRun probe(MODAL_FAILURE_PROBE, {"--gtest_filter=ModalFailureProbe.*"}, folder.path(), "probe",
                                  start);
  ASSERT_TRUE(probe.started());
  const std::chrono::seconds limit{30};
  // 1: its tests failed; -1: it was still running after the limit.
  EXPECT_EQ(probe.wait(limit), 1) << "limit " << limit.count() << " s\n" << probe.out() << probe.err();
  const std::string out = probe.out();
  EXPECT_NE(out.find("deliberate failure"), std::string::npos) << out;
  EXPECT_NE(out.find("QDialog (object name \"probeDialog\", title \"Probe Dialog\") is still open after its answer"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("[  FAILED  ] ModalFailureProbe.ACheckThatFailsInsideTheAnswer"), std::string::npos) << out;
  EXPECT_NE(out.find("Stuck in a modal loop: QDialog (object name \"probeDialog\", title \"Probe Dialog\") was open "
                     "for 1 s with nothing answering it"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("[  FAILED  ] ModalFailureProbe.AModalWindowThatNothingAnswers"), std::string::npos) << out;
}

// A limit the watchdog cannot take stops the test program before any test.
TEST(ModalAnswer, AWatchdogLimitThatIsNotANumberStopsTheTestProgram) {
  core::testing::ScratchFolder folder("velmora-modal-probe");
  for (const char* value : {"", "ten", "0", "-5", "1000ms"}) {
    core::testing::ProgramStart start;
    start.environment.push_back(std::string(testing::ModalWatchdog::kLimitVariable) + "=" + value);
    core::testing::ProgramRun probe(MODAL_FAILURE_PROBE, {"--gtest_filter=ModalFailureProbe.*"}, folder.path(), "probe",
                                    start);
    ASSERT_TRUE(probe.started());
    EXPECT_EQ(probe.wait(std::chrono::seconds(30)), 2) << value;
    EXPECT_EQ(probe.err(), std::string(testing::ModalWatchdog::kLimitVariable) +
                               " must be a whole number of milliseconds above 0, not \"" + value + "\"\n")
        << value;
    EXPECT_EQ(probe.out(), "") << value;
  }
}

}  // namespace
}  // namespace velmora::gui
