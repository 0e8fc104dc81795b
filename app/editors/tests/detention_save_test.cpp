// DetentionSave and InitConditionChoices: the initial-condition types each
// description method allows, the OK sequence (type, then method, then ID;
// nothing written before all pass), the outlet areas, the pond table and
// the pumped hydrograph name.

#include "app/editors/rules/detention_save.h"

#include <gtest/gtest.h>

#include "app/editors/rules/init_condition_choices.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/node.h"

namespace velmora::editors {
namespace {

using gui::MessageIcon;
using gui::testing::FakeMessages;

TEST(InitConditionChoices, TheMatrixOfTypesByDescriptionMethod) {
  struct Row {
    const char* method;
    bool volume, elevation, discharge, outlet;
    const char* heading0;
    const char* heading1;
  };
  const std::vector<Row> matrix{
      {"V-D", true, false, true, false, "Volume, ac-ft", "Discharge, cfs"},
      {"E-A", false, true, false, true, "Elevation, ft", "Area, ac"},
      {"E-V", true, true, false, true, "Elevation, ft", "Volume, ac-ft"},
      {"", true, true, true, false, "", ""},
  };
  for (const Row& row : matrix) {
    SCOPED_TRACE(row.method);
    EXPECT_EQ(InitConditionChoices::allows(row.method, "V"), row.volume);
    EXPECT_EQ(InitConditionChoices::allows(row.method, "E"), row.elevation);
    EXPECT_EQ(InitConditionChoices::allows(row.method, "Q"), row.discharge);
    EXPECT_EQ(InitConditionChoices::showsOutlet(row.method), row.outlet);
    if (*row.heading0 != 0) {
      const std::array<QString, 2> headings = InitConditionChoices::pondHeadings(row.method);
      EXPECT_EQ(headings[0], row.heading0);
      EXPECT_EQ(headings[1], row.heading1);
    }
  }
}

class DetentionSaveTest : public ::testing::Test {
 protected:
  PageVerdict save(DetentionValues& values) { return DetentionSave::save(values, *detention_, messages_, nullptr); }

  testing::EditorProject project_;
  std::shared_ptr<model::Element> element_ = project_.add("DE001", model::etDetention);
  std::shared_ptr<model::Detention> detention_ = element_->Detention();
  FakeMessages messages_;
};

TEST_F(DetentionSaveTest, OkChecksTypeThenMethodThenIdAndWritesNothingUntilAllPass) {
  project_.add("DE002", model::etDetention);
  struct Case {
    const char* method;
    const char* type;
    const char* id;
    int beeps;
    const char* message;
    const char* focus;
    int tab;
    bool saved;
  };
  const QString description = DetentionSave::descriptionMessage();
  const std::vector<Case> cases{
      {"", "", "POND", 1, "", "txtInitialCondition", 0, false},
      {"E-A", "", "POND", 1, "", "txtInitialCondition", 0, false},
      {"", "V", "POND", 0, "description", "", 0, false},
      {"V-D", "V", "de002", 0, "Element ID \"DE002\" is already defined; please select a different ID", "txtElemID", -1,
       false},
      {"V-D", "V", "7seas", 0,
       "Please enter a valid alphanumeric ID starting with a letter and containing up to six characters.", "txtElemID",
       -1, false},
      // A type the method does not allow is stored all the same.
      {"V-D", "E", "pond", 0, "", "", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + "/" + c.type + "/" + c.id);
    FakeMessages messages;
    DetentionValues values = DetentionSave::load(*detention_);
    values.method = c.method;
    values.initialType = c.type;
    values.id = c.id;
    values.comment = "changed";
    const PageVerdict verdict = DetentionSave::save(values, *detention_, messages, nullptr);
    EXPECT_EQ(verdict.saved, c.saved);
    EXPECT_EQ(verdict.focus, c.focus);
    EXPECT_EQ(verdict.tab, c.tab);
    EXPECT_EQ(messages.beeps(), c.beeps);
    const QString expected = QString(c.message) == "description" ? description : QString(c.message);
    EXPECT_EQ(messages.texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    EXPECT_EQ(element_->Comments(), c.saved ? "changed" : "");
  }
  EXPECT_EQ(element_->Elem_ID(), "POND");
  EXPECT_EQ(detention_->DType(), "V-D");
  EXPECT_EQ(detention_->Init_Cond_Type(), "E");
}

TEST_F(DetentionSaveTest, TheDescriptionMessageIsAWarningTitledAsTheDialogHasIt) {
  DetentionValues values = DetentionSave::load(*detention_);
  values.method.clear();
  save(values);
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(messages_.boxes()[0].title, "Detention properites");
  EXPECT_EQ(messages_.boxes()[0].text,
            "Please select how you would like to define this detention by choosing a Detention Description option.");
}

TEST_F(DetentionSaveTest, AStoredMethodOrTypeThatMatchesNoOptionChoosesNone) {
  detention_->DType("");
  detention_->Init_Cond_Type("x");
  DetentionValues values = DetentionSave::load(*detention_);
  EXPECT_EQ(values.method, "");
  EXPECT_EQ(values.initialType, "");
  detention_->DType("E-V");
  detention_->Init_Cond_Type("Q");
  values = DetentionSave::load(*detention_);
  EXPECT_EQ(values.method, "E-V");
  EXPECT_EQ(values.initialType, "Q");
}

TEST_F(DetentionSaveTest, AnEmptyAreaIsStoredZeroAndShownEmptyAgain) {
  DetentionValues values = DetentionSave::load(*detention_);
  EXPECT_EQ(values.outletArea, "");  // the template holds 0
  values.outletArea = "";
  values.spillwayArea = "12.5";
  values.outletElevation = "101";
  ASSERT_TRUE(save(values).saved);
  EXPECT_EQ(detention_->O_area(), "0");
  EXPECT_EQ(detention_->S_area(), "12.5");
  values = DetentionSave::load(*detention_);
  EXPECT_EQ(values.outletArea, "");
  EXPECT_EQ(values.spillwayArea, "12.5");
  EXPECT_EQ(values.outletElevation, "101");

  detention_->S_area("wide");
  detention_->O_elev("");
  values = DetentionSave::load(*detention_);
  EXPECT_EQ(values.spillwayArea, "wide");
  EXPECT_EQ(values.outletElevation, "");
}

TEST_F(DetentionSaveTest, PondRowsComeBackSortedAndNoCompleteRowEmptiesTheTable) {
  DetentionValues values = DetentionSave::load(*detention_);
  values.initialCondition = "1";  // a storage of the table, as the run takes it
  values.pond = {{"3", "30"}, {"", ""}, {"1", "10"}, {"2", ""}, {"2", "20"}};
  ASSERT_TRUE(save(values).saved);
  EXPECT_EQ(DetentionSave::load(*detention_).pond, (CellRows{{"1", "10"}, {"2", "20"}, {"3", "30"}}));
  // A row of the file half emptied is refused; a half row typed below the
  // file's rows is skipped.
  values.pond = {{"", "4"}};
  EXPECT_FALSE(save(values).saved);
  values.pond = {{"", ""}, {"", ""}, {"", ""}, {"", "4"}};
  messages_.clearRecord();
  EXPECT_FALSE(save(values).saved);
  EXPECT_EQ(messages_.texts(), QStringList{"The pond table holds no row; HEC-1 takes 2 to 20: add rows."});
  // The Nolte method reads no pond table: no complete row empties it.
  project_.project().Method(core::Value("2"));
  ASSERT_TRUE(save(values).saved);
  EXPECT_TRUE(detention_->PondPropsAreEmpty());
}

TEST_F(DetentionSaveTest, PumpsAndTheEmptyPumpedNameAreStoredAsTyped) {
  // The Nolte method pumps nothing: the county method refuses a pump of
  // this storage-discharge pond and one without the pumped name.
  project_.project().Method(core::Value("2"));
  DetentionValues values = DetentionSave::load(*detention_);
  values.pumpedName = "";
  values.pumps[0] = {"12", "101.5", "100"};
  values.pumps[4] = {"", "", "3"};
  values.pumpComment = "two pumps";
  ASSERT_TRUE(save(values).saved);
  EXPECT_EQ(detention_->Pumped_hydrograph_name(), "");
  EXPECT_EQ(detention_->GetPumpTurnOn(0), "101.5");
  EXPECT_EQ(detention_->GetPumpTurnOff(4), "3");
  EXPECT_EQ(detention_->GetPumpDischarge(4), "");
  EXPECT_EQ(detention_->CommentPump(), "two pumps");
  values.pumpedName = "pump1";
  ASSERT_TRUE(save(values).saved);
  EXPECT_EQ(detention_->Pumped_hydrograph_name(), "pump1");
}

// <PumpDis />, <PumpOn /> and <PumpOff /> hold no position: no pump. The
// editor opens such a detention, OK on it unchanged adds no position, and a
// pump typed in makes the positions up to its own.
TEST_F(DetentionSaveTest, PumpGroupsWithoutPositionsLoadAsNoPumpAndOnlyATypedPumpAddsThem) {
  for (const char* group : {"PumpDis", "PumpOn", "PumpOff"}) {
    const xml::Node positions = detention_->PartNode().childElement(group);
    while (positions.hasChildNodes()) positions.removeChild(positions.firstChild());
  }
  DetentionValues values = DetentionSave::load(*detention_);
  for (const std::array<QString, 3>& pump : values.pumps) EXPECT_EQ(pump, (std::array<QString, 3>{"", "", ""}));
  ASSERT_TRUE(save(values).saved);
  for (const char* group : {"PumpDis", "PumpOn", "PumpOff"}) {
    EXPECT_EQ(detention_->PartNode().childElement(group).childCount(), 0u) << group;
  }

  values.pumps[1] = {"30", "", ""};
  project_.project().Method(core::Value("2"));  // which pumps nothing: the county method refuses this pump
  ASSERT_TRUE(save(values).saved);
  EXPECT_EQ(detention_->PartNode().childElement("PumpDis").childCount(), 2u);
  EXPECT_EQ(detention_->GetPumpDischarge(1), "30");
  EXPECT_EQ(detention_->PartNode().childElement("PumpOn").childCount(), 0u);
}

}  // namespace
}  // namespace velmora::editors
