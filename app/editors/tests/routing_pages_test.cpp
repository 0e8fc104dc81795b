// RoutingPages: the wizard's page flow for each model and its Back paths,
// and the loading and saving of each page: the ID check first (nothing
// written when it fails), the members in their order as typed, the
// storage-discharge table compacted and sorted, stored values that match
// no option or are no numbers loaded without failing.

#include "app/editors/rules/routing_pages.h"

#include <gtest/gtest.h>

#include "app/editors/tests/editor_test_support.h"
#include "model/basin_project.h"
#include "model/routing.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeMessages;
using gui::testing::ScopedLocale;

struct FlowCase {
  int model;
  RoutingPage modelPage;
  const char* caption;
};

TEST(RoutingPageFlow, EachModelGoesToItsPageThenFinishedAndBackTheSameWay) {
  const std::vector<FlowCase> cases{
      {1, RoutingPage::Muskingum, "Muskingum"},
      {2, RoutingPage::Standard, "Muskingum-Cunge Standard"},
      {3, RoutingPage::EightPoint, "Muskingum-Cunge 8-pt Cross Section"},
      {4, RoutingPage::Puls, "Modified Puls (storage)"},
      {5, RoutingPage::Kinematic, "Kinematic Wave"},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(RoutingPages::next(RoutingPage::Model, c.model), c.modelPage);
    EXPECT_EQ(RoutingPages::caption(c.modelPage), c.caption);
    EXPECT_EQ(RoutingPages::next(c.modelPage, c.model), RoutingPage::Finished);
    EXPECT_EQ(RoutingPages::back(RoutingPage::Finished, c.model), c.modelPage);
    EXPECT_EQ(RoutingPages::back(c.modelPage, c.model), RoutingPage::Model);
    // Back from a model's page goes to the model page whatever model is chosen.
    EXPECT_EQ(RoutingPages::back(c.modelPage, c.model % 5 + 1), RoutingPage::Model);
  }
}

TEST(RoutingPageFlow, ButtonsByPage) {
  EXPECT_FALSE(RoutingPages::backEnabled(RoutingPage::Model));
  EXPECT_TRUE(RoutingPages::backEnabled(RoutingPage::Finished));
  EXPECT_TRUE(RoutingPages::forwardEnabled(RoutingPage::Model));
  EXPECT_FALSE(RoutingPages::forwardEnabled(RoutingPage::Finished));
  EXPECT_FALSE(RoutingPages::hasSideSlope(1));
  EXPECT_FALSE(RoutingPages::hasSideSlope(2));
  EXPECT_TRUE(RoutingPages::hasSideSlope(3));
}

class RoutingPagesTest : public ::testing::Test {
 protected:
  // The page's values with the ID the model page holds, as the wizard has
  // them once it has shown the model page.
  RoutingValues loaded(RoutingPage page) {
    RoutingValues values;
    RoutingPages::LoadPage(RoutingPage::Model, *routing_, values);
    RoutingPages::LoadPage(page, *routing_, values);
    return values;
  }
  PageVerdict save(RoutingPage page, RoutingValues& values) {
    return RoutingPages::SavePage(page, values, *routing_, messages_, nullptr);
  }
  void setStored(const char* member, const char* text) { routing_->PartNode().childElement(member).setText(text); }

  testing::EditorProject project_;
  std::shared_ptr<model::Element> element_ = project_.add("CH001", model::etChannelRouting);
  std::shared_ptr<model::Routing> routing_ = element_->Routing();
  FakeMessages messages_;
};

TEST_F(RoutingPagesTest, TheModelPageStoresTheChosenModelBeforeItsPageIsShown) {
  RoutingValues values = loaded(RoutingPage::Model);
  EXPECT_EQ(values.model.id, "CH001");
  EXPECT_EQ(values.model.model, 0);
  values.model.model = 3;
  values.model.id = "ch-9";
  values.model.sendHydrograph = false;
  values.model.comments = "Reach 9";
  EXPECT_TRUE(save(RoutingPage::Model, values).saved);
  EXPECT_EQ(routing_->Routing_Model(), "3");
  EXPECT_EQ(element_->Elem_ID(), "CH-9");
  EXPECT_EQ(values.model.id, "CH-9");
  EXPECT_EQ(element_->SaveHydrograph(), "false");
  EXPECT_EQ(element_->Comments(), "Reach 9");
  EXPECT_EQ(RoutingPages::windowTitle(RoutingPage::Puls, *routing_), "Routing Wizard - Modified Puls (storage) [CH-9]");
}

TEST_F(RoutingPagesTest, AFailedIdCheckWritesNothingOfThePage) {
  project_.add("CH002", model::etChannelRouting);
  for (const char* id : {"ch002", "1CH", ""}) {
    SCOPED_TRACE(id);
    messages_.clearRecord();
    RoutingValues values = loaded(RoutingPage::Muskingum);
    values.model.id = id;
    values.muskingum.k = "9";
    const PageVerdict verdict = save(RoutingPage::Muskingum, values);
    EXPECT_FALSE(verdict.saved);
    EXPECT_EQ(verdict.focus, "txtelementid");
    EXPECT_EQ(verdict.mark, PageVerdict::Mark::SelectAll);
    EXPECT_EQ(messages_.boxes().size(), 1u);
    EXPECT_EQ(routing_->Musk_k(), "1");
  }
  EXPECT_EQ(
      messages_.texts(),
      QStringList{"Please enter a valid alphanumeric ID starting with a letter and containing up to six characters."});
}

TEST_F(RoutingPagesTest, NumberBoxesAreStoredAsTypedInTheFileForm) {
  ScopedLocale german(ScopedLocale::germanGermany());
  RoutingValues values = loaded(RoutingPage::Model);
  values.muskingum = {"3", "2,5", "0,25", "notes, as typed"};
  values.standard = {3, "1200,5", "0,002", "10", "2", "0,035", ""};
  ASSERT_TRUE(save(RoutingPage::Muskingum, values).saved);
  ASSERT_TRUE(save(RoutingPage::Standard, values).saved);
  EXPECT_EQ(routing_->Musk_k(), "2.5");
  EXPECT_EQ(routing_->Musk_x(), "0.25");
  EXPECT_EQ(routing_->Comment_musk(), "notes, as typed");
  EXPECT_EQ(routing_->RType_standard(), model::rtTrapezoid);
  EXPECT_EQ(routing_->Length_standard(), "1200.5");
  EXPECT_EQ(routing_->Side_Slope_standard(), "2:1");
  EXPECT_EQ(loaded(RoutingPage::Muskingum).muskingum.k, "2,5");
  // A text that is no number (its box refuses it) keeps every separator.
  values.standard.length = "1.200,5";
  ASSERT_TRUE(save(RoutingPage::Standard, values).saved);
  EXPECT_EQ(routing_->Length_standard(), "1.200,5");
}

TEST_F(RoutingPagesTest, TheEightPointPageStoresEachRowInItsPlace) {
  RoutingValues values = loaded(RoutingPage::Model);
  values.eightPoint.length = "1500";
  values.eightPoint.slope = "";
  for (int i = 0; i < 8; ++i) {
    values.eightPoint.station[i] = QString::number(10 * i);
    values.eightPoint.elevation[i] = QString::number(100 + i);
  }
  values.eightPoint.mannings = {"0.07", "0.03", "0.08"};
  ASSERT_TRUE(save(RoutingPage::EightPoint, values).saved);
  EXPECT_EQ(routing_->GetLeftOverbank(4), "20");   // left bank station
  EXPECT_EQ(routing_->GetLeftOverbank(5), "102");  // its elevation
  EXPECT_EQ(routing_->GetChannel(2), "40");
  EXPECT_EQ(routing_->GetRightBank(0), "50");
  EXPECT_EQ(routing_->GetRightBank(5), "107");
  EXPECT_EQ(routing_->GetMannings(2), "0.08");
  EXPECT_EQ(routing_->Slope_Musk8(), "");
  const EightPointValues back = loaded(RoutingPage::EightPoint).eightPoint;
  EXPECT_EQ(back.station, values.eightPoint.station);
  EXPECT_EQ(back.elevation, values.eightPoint.elevation);
}

TEST_F(RoutingPagesTest, TheStorageTableIsCompactedAndComesBackInAscendingVolume) {
  RoutingValues values = loaded(RoutingPage::Puls);
  values.puls.initialFlow = "-1";  // the first inflow, which the run takes with any table
  values.puls.storage = {{"30", "300"}, {"", ""}, {"10", "100"}, {"", "5"}, {"20", "200"}};
  ASSERT_TRUE(save(RoutingPage::Puls, values).saved);
  EXPECT_EQ(loaded(RoutingPage::Puls).puls.storage, (CellRows{{"10", "100"}, {"20", "200"}, {"30", "300"}}));

  // A row of the file half emptied is refused; a half row typed below the
  // file's rows is skipped.
  values.puls.storage = {{"", ""}, {"1", ""}};
  EXPECT_FALSE(save(RoutingPage::Puls, values).saved);
  values.puls.storage = {{"", ""}, {"", ""}, {"", ""}, {"1", ""}};
  messages_.clearRecord();
  EXPECT_FALSE(save(RoutingPage::Puls, values).saved);
  EXPECT_EQ(messages_.texts(),
            QStringList{"The storage-discharge table holds no row; HEC-1 takes 2 to 20: add rows."});
  // The Nolte method reads no storage table: no complete row empties it.
  project_.project().Method(core::Value("2"));
  ASSERT_TRUE(save(RoutingPage::Puls, values).saved);
  EXPECT_TRUE(routing_->StorageDischargeEmpty());
}

TEST_F(RoutingPagesTest, StoredValuesThatMatchNoOptionOrAreNoNumbersLoadWithoutFailing) {
  setStored("Routing_Model", "7");
  setStored("RType_standard", "abc");
  setStored("RType_kinematic", "9");
  setStored("Musk_k", "about 2");
  EXPECT_EQ(loaded(RoutingPage::Model).model.model, std::nullopt);
  EXPECT_EQ(loaded(RoutingPage::Standard).standard.type, std::nullopt);
  EXPECT_EQ(loaded(RoutingPage::Kinematic).kinematic.type, std::nullopt);
  EXPECT_EQ(loaded(RoutingPage::Muskingum).muskingum.k, "about 2");
  setStored("Routing_Model", "");
  EXPECT_EQ(loaded(RoutingPage::Model).model.model, std::nullopt);
  setStored("Routing_Model", "4");
  EXPECT_EQ(loaded(RoutingPage::Model).model.model, 4);
}

TEST_F(RoutingPagesTest, AWriteTheModelRefusesKeepsTheWizardOpenWithItsReason) {
  // The stored type is a word: the model cannot keep its switch bit.
  setStored("RType_standard", "abc");
  RoutingValues values = loaded(RoutingPage::Standard);
  values.standard.type = 1;
  values.standard.length = "500";
  values.standard.width = "4";  // a pipe the run takes
  EXPECT_FALSE(save(RoutingPage::Standard, values).saved);
  ASSERT_EQ(messages_.twoParts().size(), 1u);
  EXPECT_EQ(messages_.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  EXPECT_EQ(routing_->Length_standard(), "0");
}

TEST_F(RoutingPagesTest, TheFinishedPageChecksTheIdAndWritesNothing) {
  RoutingValues values = loaded(RoutingPage::Model);
  values.muskingum.k = "99";
  EXPECT_TRUE(save(RoutingPage::Finished, values).saved);
  EXPECT_EQ(routing_->Musk_k(), "1");
}

}  // namespace
}  // namespace velmora::editors
