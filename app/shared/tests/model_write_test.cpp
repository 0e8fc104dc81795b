// The guard of model writes: a write the model refuses is taken back whole
// (the bytes a save writes and Changed as before), shows the two-part box
// with the model's description and is reported; any other failure is no
// refusal and passes, taken back too.

#include "app/shared/rules/model_write.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/testing/app_test_support.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::shared {
namespace {

std::string savedText(const model::BasinProject& project) { return project.RootNode().ownerDocument().saveToText(); }

TEST(ModelWrite, ARefusedWriteIsTakenBackShowsTheBoxAndIsReported) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  project.RootNode().childElement("HEC1_job").remove();
  gui::testing::FakeMessages messages;

  EXPECT_TRUE(ModelWrite::guarded(messages, nullptr, project, [&] { project.ProjTitle("Written"); }));
  EXPECT_TRUE(messages.twoParts().empty());
  const std::string before = savedText(project);
  ASSERT_TRUE(project.Parent()->Changed());

  EXPECT_FALSE(ModelWrite::guarded(messages, nullptr, project, [&] {
    project.ProjTitle("Before the refusal");
    project.HEC1_job("refused");
    project.ProjTitle("never");
  }));
  ASSERT_EQ(messages.twoParts().size(), 1u);
  EXPECT_EQ(messages.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  EXPECT_TRUE(messages.twoParts()[0].specifics.contains("HEC1_job")) << messages.twoParts()[0].specifics.toStdString();
  EXPECT_EQ(project.ProjTitle(), "Written");
  EXPECT_EQ(savedText(project), before);
  EXPECT_TRUE(project.Parent()->Changed());

  EXPECT_THROW(ModelWrite::guarded(messages, nullptr, project,
                                   [&] {
                                     project.ProjTitle("Before a fault");
                                     throw std::logic_error("a fault, not a refusal");
                                   }),
               std::logic_error);
  EXPECT_EQ(messages.twoParts().size(), 1u);
  EXPECT_EQ(savedText(project), before);
}

TEST(ModelWrite, AnElementsWriteIsTakenBackInItsProject) {
  testing::TemplateProject fixture;
  model::BasinProject& project = fixture.project();
  const std::shared_ptr<model::Element> junction = project.Elements()->Add("JNC001", model::etJunction);
  // The model refuses the output switch: its node has gone.
  junction->ElementNode().childElement("Send_to_hydrograph").remove();
  project.Parent()->SaveTo((fixture.folder() / "project.velmo").string(), false);
  const std::string before = savedText(project);
  gui::testing::FakeMessages messages;

  EXPECT_FALSE(ModelWrite::guarded(messages, nullptr, *junction, [&] {
    junction->Elem_ID("J7");
    junction->SaveHydrograph(core::Value(false));
  }));
  EXPECT_EQ(messages.twoParts().size(), 1u);
  EXPECT_EQ(junction->Elem_ID(), "JNC001");
  EXPECT_EQ(project.Elements()->item("JNC001"), junction);
  EXPECT_EQ(project.Elements()->item("J7"), nullptr);
  EXPECT_EQ(savedText(project), before);
  EXPECT_FALSE(project.Parent()->Changed());
}

}  // namespace
}  // namespace velmora::shared
