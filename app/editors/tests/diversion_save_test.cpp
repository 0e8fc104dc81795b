// DiversionSave and DiversionSketchState: the rating is stored whether or
// not it is used, sorted, incomplete rows dropped; the ID check writes
// nothing when it fails; the cell validation; the sketch's line groups
// follow the focus of the two number boxes.

#include "app/editors/rules/diversion_save.h"

#include <gtest/gtest.h>

#include "app/editors/rules/diversion_sketch_state.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/basin_project.h"
#include "model/diversion.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeMessages;

class DiversionSaveTest : public ::testing::Test {
 protected:
  PageVerdict save(DiversionValues& values) { return DiversionSave::save(values, *diversion_, messages_, nullptr); }

  testing::EditorProject project_;
  std::shared_ptr<model::Element> element_ = project_.add("DV001", model::etDiversion);
  std::shared_ptr<model::Diversion> diversion_ = element_->Diversion();
  FakeMessages messages_;
};

TEST_F(DiversionSaveTest, AnUnusedRatingIsStillStoredSortedWithIncompleteRowsDropped) {
  DiversionValues values = DiversionSave::load(*diversion_);
  EXPECT_FALSE(values.useRating);
  values.useRating = false;
  values.rating = {{"300", "30"}, {"100", ""}, {"", ""}, {"200", "20"}, {"", "5"}};
  values.maximumFlow = "150";
  values.volume = "12.5";
  values.hydrographName = "div1";
  ASSERT_TRUE(save(values).saved);
  EXPECT_FALSE(diversion_->UseRating());
  EXPECT_EQ(diversion_->DivRating(), (std::vector<model::Div_Arr>{{200, 20}, {300, 30}}));
  EXPECT_EQ(diversion_->Maximum(), "150");
  EXPECT_EQ(diversion_->Constant(), "12.5");
  EXPECT_EQ(diversion_->Diversion_hydro_name(), "div1");
  EXPECT_EQ(DiversionSave::load(*diversion_).rating, (CellRows{{"200", "20"}, {"300", "30"}}));

  values.useRating = true;
  // A row of the file half emptied is refused; a half row typed below the
  // file's rows is skipped.
  values.rating = {{"1", ""}};
  EXPECT_FALSE(save(values).saved);
  values.rating = {{"", ""}, {"", ""}, {"1", ""}};
  messages_.clearRecord();
  EXPECT_FALSE(save(values).saved);
  EXPECT_EQ(messages_.texts(), QStringList{"The rating table holds no row; HEC-1 takes 1 to 20: add rows."});
  // The Nolte method reads no rating: no complete row empties it.
  project_.project().Method(core::Value("2"));
  ASSERT_TRUE(save(values).saved);
  EXPECT_TRUE(diversion_->UseRating());
  EXPECT_TRUE(diversion_->RatingPropsAreEmpty());
}

TEST_F(DiversionSaveTest, AFailedIdCheckWritesNothing) {
  project_.add("DV002", model::etDiversion);
  DiversionValues values = DiversionSave::load(*diversion_);
  values.id = "dv002";
  values.maximumFlow = "999";
  values.rating = {{"1", "1"}};
  const PageVerdict verdict = save(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(verdict.focus, "txtElemID");
  EXPECT_EQ(messages_.texts(), QStringList{"Element ID \"DV002\" is already defined; please select a different ID"});
  EXPECT_EQ(diversion_->Maximum(), "0");
  EXPECT_TRUE(diversion_->RatingPropsAreEmpty());
  EXPECT_EQ(element_->Elem_ID(), "DV001");
}

TEST(DiversionSketchState, TheLineGroupsFollowTheFocusOfTheTwoBoxes) {
  struct Step {
    const char* move;
    void (DiversionSketchState::*apply)();
    DiversionSketchState shown;  // pointer, no-action pair, action line, constant diversion
  };
  const std::vector<Step> steps{
      {"maximum flow focused", &DiversionSketchState::maximumFlowFocused, {true, true, false, false}},
      {"maximum flow left", &DiversionSketchState::maximumFlowLeft, {false, true, false, false}},
      {"volume focused", &DiversionSketchState::volumeFocused, {false, false, true, true}},
      {"volume left", &DiversionSketchState::volumeLeft, {false, true, true, false}},
      {"maximum flow focused", &DiversionSketchState::maximumFlowFocused, {true, true, false, false}},
  };
  DiversionSketchState state;
  EXPECT_EQ(state, (DiversionSketchState{false, true, false, false}));
  for (const Step& step : steps) {
    (state.*step.apply)();
    EXPECT_EQ(state, step.shown) << step.move;
  }
}

}  // namespace
}  // namespace velmora::editors
