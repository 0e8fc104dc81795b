// TableRelationCheck: a pond table and its start, a storage-discharge
// table and its initial outflow, and a rating, refused as the run refuses
// them, in its words, judged in the order the model stores the rows and
// named by the grid's rows; what the run refuses before it judges the
// relations (a start kind the description does not take), what the save
// leaves as stored, and a pond under the Nolte method are left alone.

#include "app/editors/rules/table_relation_check.h"

#include <gtest/gtest.h>

#include "app/editors/rules/detention_save.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

// The tab numbers come from DetentionSave, so an expected refusal names the same tabs the
// detention dialog uses. pond() takes them as arguments: a table row is expected on kPondTab, and
// the initial condition on kGeneralTab.
constexpr int kPondTab = DetentionSave::kPondTab;
constexpr int kGeneralTab = DetentionSave::kGeneralTab;

// A refusal as the test states it: the message, then the control that
// takes the focus, its cell (row 0 for a box) and its tab.
struct Expected {
  QString message;
  QString focus;
  int row = 0;
  int column = 0;
  // -1 is the tab of every refusal that names none. All the storage() cases leave it unset, so
  // their verdicts are expected to carry -1 too.
  int tab = -1;
};

// Presence is asserted first, so a missing refusal stops the comparison. When a refusal comes
// where none was expected, its message is printed. Every refusal must leave verdict.saved false
// and match the focus, row, column and tab.
void expectRefusal(const std::optional<TableRelationCheck::Refusal>& refusal, const std::optional<Expected>& expected) {
  ASSERT_EQ(refusal.has_value(), expected.has_value()) << (refusal ? refusal->message.toStdString() : "");
  if (!expected) return;
  EXPECT_EQ(refusal->message, expected->message);
  EXPECT_FALSE(refusal->verdict.saved);
  EXPECT_EQ(refusal->verdict.focus, expected->focus);
  EXPECT_EQ(refusal->verdict.row, expected->row);
  EXPECT_EQ(refusal->verdict.column, expected->column);
  EXPECT_EQ(refusal->verdict.tab, expected->tab);
}

// This is appended only when the sort on the second column moved a row ahead of the one it breaks
// against; %1 names that column. In the E-V case typed as (100,0), (102,12), (104,4), sorting on
// the volumes stores 104 before 102, so the message adds "volumes".
const QString kSorted = " The rows are stored in the order of their %1.";

TEST(TableRelationCheck, APondTableAndItsStartAreRefusedAsTheRunRefusesThem) {
  struct Case {
    const char* name;
    const char* method;
    const char* type;
    CellRows rows;  // column 0 Vol_or_Elev, column 1 Q_Area_Vol
    const char* start;
    std::optional<Expected> refusal;
  };
  // Rows are named by the grid row they were typed in, not by their sorted place. In the E-V case
  // above, 102 (grid row 2) follows 104 (grid row 3) once sorted, so the focus is row 2. With
  // (100,""), only one row holds a value, so the focus goes to the first missing row, 2.
  const Case cases[] = {
      {"an elevation-storage pond as the example holds it",
       "E-V", "E", {{"100", "0"}, {"102", "4"}, {"104", "12"}}, "100", std::nullopt},
      {"a start below the table's first row",
       "E-V", "E", {{"100", "0"}, {"102", "4"}, {"104", "12"}}, "90",
       Expected{"The initial condition \"90\" is outside the elevations (Elevation, ft) of the pond table, 100 to "
                "104; HEC-1 starts the routing within its table: make it 100 to 104.",
                "txtInitialCondition", 0, 0, kGeneralTab}},
      {"a storage start above the table",
       "E-V", "V", {{"100", "0"}, {"102", "4"}, {"104", "12"}}, "12.5",
       Expected{"The initial condition \"12.5\" is outside the storages (Volume, ac-ft) of the pond table, 0 to 12; "
                "HEC-1 starts the routing within its table: make it 0 to 12.",
                "txtInitialCondition", 0, 0, kGeneralTab}},
      {"a volume out of order, which the sort on the discharges leaves in place",
       "V-D", "V", {{"0", "0"}, {"5", "10"}, {"3", "20"}}, "0",
       Expected{"Row 3 of the pond table: the volume \"3\" is not above row 2's \"5\"; HEC-1 takes the storages (SV "
                "card) each above the one in the row before it: raise it, or lower row 2's.",
                "flexPondProps", 3, 0, kPondTab}},
      {"a volume typed out of order, sorted so that the elevations fall",
       "E-V", "E", {{"100", "0"}, {"102", "12"}, {"104", "4"}}, "100",
       Expected{"Row 2 of the pond table: the elevation \"102\" is not above row 3's \"104\"; HEC-1 takes the "
                "elevations (SE card) each above the one in the row before it: raise it, or lower row 3's." +
                    kSorted.arg("volumes"),
                "flexPondProps", 2, 0, kPondTab}},
      {"two areas of 0 in a row",
       "E-A", "E", {{"100", "0"}, {"102", "0"}, {"104", "3"}}, "100",
       Expected{"Row 2 of the pond table: the area \"0\" is an area of 0 as row 1's is; between two areas of 0 the "
                "pond stores nothing, and HEC-1 takes the storages of an elevation-area pond (SA and SE cards) each "
                "above the one in the row before it: give one of them an area above 0.",
                "flexPondProps", 2, 1, kPondTab}},
      {"an outflow below 0",
       "V-D", "Q", {{"0", "-1"}, {"5", "10"}}, "-1",
       Expected{"Row 1 of the pond table: the discharge \"-1\" is below 0; HEC-1 takes the discharges (SQ card) not "
                "below 0: make it at least 0.",
                "flexPondProps", 1, 1, kPondTab}},
      {"an outflow of -1 starts from the first inflow", "V-D", "Q", {{"0", "0"}, {"5", "10"}}, "-1", std::nullopt},
      {"one row with a value",
       "E-V", "E", {{"100", "0"}, {"", ""}}, "90",
       Expected{"The pond table holds 1 row; HEC-1 takes 2 to 20: add rows.", "flexPondProps", 2, 0, kPondTab}},
      {"a start the description does not take: the run names it",
       "E-A", "V", {{"100", "0"}, {"102", "4"}}, "90", std::nullopt},
  };
  // Each case gets a fresh project, so the detention holds no stored table and no case's rows can
  // carry over into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EditorProject project;
    const std::shared_ptr<model::Detention> detention = project.add("DE001", model::etDetention)->Detention();
    expectRefusal(TableRelationCheck::pond(*detention, c.method, c.type, c.rows, c.start, kPondTab, kGeneralTab),
                  c.refusal);
  }
}

// For storage(), refusals focus the grid "flexmodifiedPulsProps" or the box
// "txtinitdownstreamflow", and none names a tab.
TEST(TableRelationCheck, AStorageTableAndItsInitialOutflowAreRefusedAsTheRunRefusesThem) {
  struct Case {
    const char* name;
    CellRows rows;  // column 0 Volume, column 1 Discharge
    const char* start;
    std::optional<Expected> refusal;
  };
  // This is the shared tail of a falling-discharge message. Each case appends the next row's
  // number and "'s.".
  const QString notDecreasing =
      "; HEC-1 takes the discharges (SQ card) none below the one in the row before it: raise it, or lower row ";
  // In the falling case, sorting on the volumes 0, 1, 1.5, 2 gives flows 0, 50, 120, 100, so grid
  // row 3's 100 falls below grid row 4's 120 (column 1). The volumes 1.001 and 1.004 are both
  // written as 1.00 with 2 decimals, so row 3 is not above row 2. The initial outflow 2000 lies
  // outside 0 to 50, while -1 is accepted as the first inflow.
  const Case cases[] = {
      {"a table rising from (0, 0)", {{"0", "0"}, {"1", "50"}, {"2", "100"}}, "0", std::nullopt},
      {"a row typed out of order that the sort leaves rising", {{"0", "0"}, {"2", "100"}, {"1", "50"}}, "0",
       std::nullopt},
      {"a row typed out of order, sorted so that the flows fall",
       {{"0", "0"}, {"1", "50"}, {"2", "100"}, {"1.5", "120"}}, "0",
       Expected{"Row 3 of the storage-discharge table: the flow \"100\" is below row 4's \"120\"" + notDecreasing +
                    "4's." + kSorted.arg("volumes"),
                "flexmodifiedPulsProps", 3, 1}},
      {"volumes alike on their cards",
       {{"0", "0"}, {"1.001", "50"}, {"1.004", "100"}}, "0",
       Expected{"Row 3 of the storage-discharge table: the volume \"1.004\" is not above row 2's \"1.001\" as the "
                "HEC-1 input file carries them, with 2 decimals; HEC-1 takes the storages (SV card) each above the "
                "one in the row before it: raise it, or lower row 2's.",
                "flexmodifiedPulsProps", 3, 0}},
      {"an initial outflow above the table", {{"0", "0"}, {"1", "50"}}, "2000",
       Expected{"The initial outflow \"2000\" is outside the discharges (Flow, cfs) of the storage-discharge table, 0 "
                "to 50; HEC-1 starts the routing within its table: make it 0 to 50, or -1 for the first inflow.",
                "txtinitdownstreamflow"}},
      {"-1 for the first inflow", {{"1", "10"}, {"2", "50"}}, "-1", std::nullopt},
      {"one row", {{"1", "10"}, {"", ""}}, "0",
       Expected{"The storage-discharge table holds 1 row; HEC-1 takes 2 to 20: add rows.", "flexmodifiedPulsProps", 2}},
      {"21 rows", [] {
         // These are 21 rising rows, (0,0) to (20,200), so only their count is refused, and the
         // focus goes to grid row 21.
         CellRows rows;
         for (int i = 0; i < 21; ++i) rows.push_back({QString::number(i), QString::number(10 * i)});
         return rows;
       }(),
       "0",
       Expected{"The storage-discharge table holds 21 rows; the run takes at most 20: remove rows.",
                "flexmodifiedPulsProps", 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EditorProject project;
    const std::shared_ptr<model::Routing> routing = project.add("CH001", model::etChannelRouting)->Routing();
    expectRefusal(TableRelationCheck::storage(*routing, c.rows, c.start), c.refusal);
  }
}

// A relation is judged when the save writes one of the values it is
// between; stored values the save leaves as they are are the run's to
// refuse. The pond holds elevations 100, 104, 102 (stored on its
// storages 0, 4, 12), which the run refuses as an elevation-storage pond.
TEST(TableRelationCheck, WhatTheSaveLeavesAsStoredIsTheRunsToRefuse) {
  // These grid rows read exactly as the stored pond. The elevation order 100, 104, 102 breaks at
  // the third row.
  const CellRows stored = {{"100", "0"}, {"104", "4"}, {"102", "12"}};
  const QString elevations =
      "Row 3 of the pond table: the elevation \"102\" is not above row 2's \"104\"; HEC-1 takes the elevations (SE "
      "card) each above the one in the row before it: raise it, or lower row 2's.";
  struct Case {
    const char* name;
    const char* method;
    const char* type;
    CellRows rows;
    const char* start;
    std::optional<QString> refusal;
  };
  // A start of "101" lies inside 100 to 104 and only the start changed, so the table is not
  // judged. Switching to V-D reads column 0 as volumes, so 102 after 104 is refused as a volume. A
  // storage of 13 instead of 12 changes a row, so the elevations are judged again.
  const Case cases[] = {
      {"nothing changed", "E-V", "E", stored, "100", std::nullopt},
      {"the start alone changed: the run names the table", "E-V", "E", stored, "101", std::nullopt},
      {"the description changed: the volumes are judged", "V-D", "V", stored, "0",
       "Row 3 of the pond table: the volume \"102\" is not above row 2's \"104\"; HEC-1 takes the storages (SV card) "
       "each above the one in the row before it: raise it, or lower row 2's."},
      {"a row changed", "E-V", "E", {{"100", "0"}, {"104", "4"}, {"102", "13"}}, "100", elevations},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::EditorProject project;
    const std::shared_ptr<model::Detention> detention = project.add("DE001", model::etDetention)->Detention();
    std::vector<model::Det_Arr> pond{{100, 0}, {104, 4}, {102, 12}};
    detention->PondProps(pond);
    detention->DType("E-V");
    detention->Init_Cond_Type("E");
    detention->Init_Cond("100");
    const std::optional<TableRelationCheck::Refusal> refusal =
        TableRelationCheck::pond(*detention, c.method, c.type, c.rows, c.start, kPondTab, kGeneralTab);
    // Only the message is compared here; the verdict's focus and cell are covered by the tests
    // above.
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << (refusal ? refusal->message.toStdString() : "");
    if (refusal) {
      EXPECT_EQ(refusal->message, *c.refusal);
    }
  }

  // A stored table of one row stays the run's to refuse
  // when the initial outflow alone changes, and so does a stored rating
  // of one row against an unchanged maximum; ticking the rating's use
  // makes its rows judged.
  testing::EditorProject project;
  const std::shared_ptr<model::Routing> routing = project.add("CH001", model::etChannelRouting)->Routing();
  std::vector<model::Route_Arr> storage{{0, 0}};
  routing->StorageDischarge(storage);
  // The grid matches the one stored row (0,0), so the row count under 2 is not refused.
  EXPECT_FALSE(TableRelationCheck::storage(*routing, {{"0", "0"}}, "-1"));
  // The added row is a change, so the table is judged, and its volume 0 is not above the first
  // row's 0.
  EXPECT_TRUE(TableRelationCheck::storage(*routing, {{"0", "0"}, {"0", "5"}}, "-1")) << "a row added of no more storage";
  const std::shared_ptr<model::Diversion> diversion = project.add("DV001", model::etDiversion)->Diversion();
  std::vector<model::Div_Arr> rating{{12, 3}};
  diversion->DivRating(rating);
  // An unticked rating is not judged at all.
  EXPECT_FALSE(TableRelationCheck::rating(*diversion, false, {{"12", "3"}}, "0")) << "a rating not used";
  // The use is stored unticked, so ticking it counts as a change, and the one stored row is
  // refused for spanning no range of inflows.
  const std::optional<TableRelationCheck::Refusal> ticked =
      TableRelationCheck::rating(*diversion, true, {{"12", "3"}}, "0");
  ASSERT_TRUE(ticked);
  EXPECT_EQ(ticked->message,
            "The rating table holds no inflow (Inflow, cfs) above its first, \"12\", before its end; HEC-1 takes a "
            "rating of at least 2 rows spanning a range of inflows (DI card): add a row of a higher inflow.");
  // With the use now stored as ticked, the same row and the maximum "0" leave the rating as
  // stored. A maximum of "5" counts as a change, so the rows are judged.
  diversion->UseRating(true);
  EXPECT_FALSE(TableRelationCheck::rating(*diversion, true, {{"12", "3"}}, "0"));
  EXPECT_TRUE(TableRelationCheck::rating(*diversion, true, {{"12", "3"}}, "5")) << "the maximum changed";
}

TEST(TableRelationCheck, CellsAndRangesAreShownInTheUsersLocaleAndTheNolteMethodJudgesNoPond) {
  testing::EditorProject project;
  const std::shared_ptr<model::Routing> routing = project.add("CH001", model::etChannelRouting)->Routing();
  const std::shared_ptr<model::Detention> detention = project.add("DE001", model::etDetention)->Detention();
  {
    // The locale holds only inside this block. The typed "1,5" and "50,5" are German numbers, and
    // the range appears as "0 to 50,5".
    gui::testing::ScopedLocale german(gui::testing::ScopedLocale::germanGermany());
    const std::optional<TableRelationCheck::Refusal> refusal =
        TableRelationCheck::storage(*routing, {{"0", "0"}, {"1,5", "50,5"}}, "60");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message,
              "The initial outflow \"60\" is outside the discharges (Flow, cfs) of the storage-discharge table, 0 to "
              "50,5; HEC-1 starts the routing within its table: make it 0 to 50,5, or -1 for the first inflow.");
  }
  gui::testing::FakeMessages messages;
  // A missing refusal lets the save go on. It shows no box, which the single box counted below
  // bears out.
  EXPECT_TRUE(RelationRefusal::check(std::nullopt, messages, nullptr).saved);
  const PageVerdict refused =
      RelationRefusal::check(TableRelationCheck::storage(*routing, {{"0", "0"}, {"1", "50"}}, "2000"), messages,
                                nullptr);
  EXPECT_FALSE(refused.saved);
  ASSERT_EQ(messages.boxes().size(), 1u);
  EXPECT_EQ(messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
  EXPECT_EQ(messages.boxes()[0].title, "Invalid Value");

  // The volume 3 after 5 is refused under the project's default method. Under the method "2" the
  // same rows pass.
  const CellRows falling = {{"0", "0"}, {"5", "10"}, {"3", "20"}};
  EXPECT_TRUE(TableRelationCheck::pond(*detention, "V-D", "V", falling, "0", kPondTab, kGeneralTab));
  project.project().Method(core::Value("2"));
  EXPECT_FALSE(TableRelationCheck::pond(*detention, "V-D", "V", falling, "0", kPondTab, kGeneralTab))
      << "the Nolte method reads no pond table";
}

}  // namespace
}  // namespace velmora::editors
