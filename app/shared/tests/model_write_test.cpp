// The guard of model writes: a write the model refuses shows the two-part
// box with the model's description and is reported, what was written
// before it staying; any other failure is no refusal and passes.

#include "app/shared/rules/model_write.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/testing/app_test_support.h"
#include "model/basin_project.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/xml/node.h"

namespace velmora::shared {
namespace {

TEST(ModelWrite, ARefusedWriteShowsTheBoxAndIsReportedTheWritesBeforeItStay) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  project.RootNode().childElement("HEC1_job").remove();
  gui::testing::FakeMessages messages;

  EXPECT_TRUE(ModelWrite::guarded(messages, nullptr, [&] { project.ProjTitle("Written"); }));
  EXPECT_TRUE(messages.twoParts().empty());

  EXPECT_FALSE(ModelWrite::guarded(messages, nullptr, [&] {
    project.ProjTitle("Before the refusal");
    project.HEC1_job("refused");
    project.ProjTitle("never");
  }));
  ASSERT_EQ(messages.twoParts().size(), 1u);
  EXPECT_EQ(messages.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  EXPECT_TRUE(messages.twoParts()[0].specifics.contains("HEC1_job")) << messages.twoParts()[0].specifics.toStdString();
  EXPECT_EQ(project.ProjTitle(), "Before the refusal");

  EXPECT_THROW(ModelWrite::guarded(messages, nullptr, [] { throw std::logic_error("a fault, not a refusal"); }),
               std::logic_error);
  EXPECT_EQ(messages.twoParts().size(), 1u);
}

}  // namespace
}  // namespace velmora::shared
