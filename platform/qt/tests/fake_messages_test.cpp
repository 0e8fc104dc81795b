// The fake message boxes: a question without a scripted answer fails the
// test and answers Cancel.

#include "platform/qt/testing/fake_messages.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace velmora::gui::testing {
namespace {

TEST(FakeMessages, RecordsBoxesAndAnswersScriptedQuestions) {
  FakeMessages messages;
  messages.answerNext(MessageAnswer::No);
  EXPECT_EQ(messages.show(nullptr, MessageIcon::Information, {}, "Saved."), MessageAnswer::Ok);
  EXPECT_EQ(messages.show(nullptr, MessageIcon::None, "Velmora execution", "Continue?", MessageButtons::YesNo),
            MessageAnswer::No);
  messages.beep();
  messages.twoPart(nullptr, "What happened", "Specifics");
  ASSERT_EQ(messages.boxes().size(), 2u);
  EXPECT_EQ(messages.boxes()[0].title, "Velmora");
  EXPECT_EQ(messages.boxes()[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.boxes()[1].title, "Velmora execution");
  EXPECT_EQ(messages.beeps(), 1);
  EXPECT_EQ(messages.twoParts().front().specifics, "Specifics");
}

TEST(FakeMessages, AnUnscriptedQuestionFailsTheTestAndAnswersCancel) {
  FakeMessages messages;
  MessageAnswer answer = MessageAnswer::Yes;
  EXPECT_NONFATAL_FAILURE(
      answer = messages.show(nullptr, MessageIcon::Question, {}, "Save changes?", MessageButtons::YesNoCancel),
      "unscripted question: \"Save changes?\"");
  EXPECT_EQ(answer, MessageAnswer::Cancel);
}

TEST(FakeMessages, AnAnswerTheBoxDoesNotOfferFailsTheTest) {
  FakeMessages messages;
  messages.answerNext(MessageAnswer::Ok);
  EXPECT_NONFATAL_FAILURE(messages.show(nullptr, MessageIcon::Question, {}, "Continue?", MessageButtons::YesNo),
                          "not a button");
}

TEST(FakeMessages, AnswersNeverAskedForFailTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        FakeMessages messages;
        messages.answerNext(MessageAnswer::Yes);
      },
      "never asked for");
}

}  // namespace
}  // namespace velmora::gui::testing
