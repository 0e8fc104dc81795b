// The Nolte dialog's load and OK sequence over a subbasin: the area check,
// the totals bands, and the writes a failed check leaves.

#include "app/editors/rules/nolte_save.h"

#include <gtest/gtest.h>

#include "app/editors/tests/editor_test_support.h"
#include "platform/qt/testing/fake_messages.h"

namespace velmora::editors {
namespace {

const char* const kFractionMessage =
    "The land use percentage or fraction should total 1 or 100 respectively. Please adjust.";
const char* const kAreaMessage = "The land use areas should total to the watershed area entered; please adjust.";
constexpr int kRows = 10;

class NolteSaveTest : public ::testing::Test {
 protected:
  model::Subshed& shed() { return fixture_.subshed(); }

  NoltePageValues typed(const QString& area, std::initializer_list<QString> cells, bool fractions) {
    NoltePageValues values = save_.load(kRows);
    values.area = area;
    for (int i = 0; i < values.landUseValues.size(); ++i) values.landUseValues[i].clear();
    int row = 0;
    for (const QString& cell : cells) values.landUseValues[row++] = cell;
    values.fractionOrPercent = fractions;
    return values;
  }

  testing::SubbasinProject fixture_;
  gui::testing::FakeMessages messages_;
  NolteSave save_{fixture_.shared(), messages_};
};

TEST_F(NolteSaveTest, ANewSubbasinOpensWithAnEmptyAreaAndASelectedId) {
  const NoltePageValues values = save_.load(kRows);
  EXPECT_EQ(values.id, "WS001");
  EXPECT_TRUE(values.selectWholeId);
  EXPECT_EQ(values.area, "");
  EXPECT_EQ(values.landUseValues.size(), kRows);
  EXPECT_FALSE(values.fractionOrPercent);
}

TEST_F(NolteSaveTest, AnEmptyOrZeroAreaIsRefusedAfterTheIdIsWritten) {
  // "1,5" and "270,5" begin with numbers a separator would cut.
  for (const QString& area : {QStringLiteral(""), QStringLiteral("0"), QStringLiteral("acres 12"),
                              QStringLiteral("1,5"), QStringLiteral("270,5")}) {
    NoltePageValues values = typed(area, {"1"}, true);
    values.id = "ws5";
    values.comment = "north";
    messages_.clearRecord();
    const PageVerdict verdict = save_.save(values);
    EXPECT_FALSE(verdict.saved) << area.toStdString();
    EXPECT_EQ(verdict.focus, "txtArea");
    EXPECT_EQ(messages_.texts(), QStringList{"Correct the entry for basin area."});
    EXPECT_EQ(messages_.boxes()[0].icon, gui::MessageIcon::Exclamation);
    EXPECT_EQ(messages_.boxes()[0].title, "Velmora");
    EXPECT_EQ(fixture_.element().Elem_ID(), "WS5") << "the new ID stays written";
    EXPECT_EQ(fixture_.element().Comments(), "") << "nothing after the area check is written";
    EXPECT_EQ(shed().AreaNolte(), "0");
  }
}

TEST_F(NolteSaveTest, AnAreaFollowedByAWordIsStoredAsItsNumber) {
  NoltePageValues values = typed("12 acres", {"0.5", "0.5"}, true);
  ASSERT_TRUE(save_.save(values).saved);
  EXPECT_EQ(shed().AreaNolte(), "12");
  EXPECT_EQ(save_.load(kRows).area, "12");
}

// The Nolte run weighs the imperviousness by shares that total 1 within
// 0.001 or 100 within 0.1: OK takes no others ("0.995" and "100.5" the run
// would refuse after OK).
TEST_F(NolteSaveTest, FractionsAndPercentagesPassInTheirBands) {
  struct Case {
    std::initializer_list<QString> cells;
    bool passes;
  } cases[] = {{{"0.5", "0.5"}, true}, {{"50", "50"}, true}, {{"0.5", "0.4"}, false},   {{"1", "100"}, false},
               {{"0.9995"}, true},     {{"0.995"}, false},   {{"0.99"}, false},         {{"1.0005"}, true},
               {{"1.002"}, false},     {{"100.05"}, true},   {{"100.5"}, false},        {{"99.5"}, false},
               {{"101"}, false},       {{"", "0"}, false},   {{"0.25", "0.7495"}, true}};
  for (const Case& c : cases) {
    NoltePageValues values = typed("200", c.cells, true);
    messages_.clearRecord();
    EXPECT_EQ(save_.save(values).saved, c.passes) << c.cells.begin()->toStdString();
    if (!c.passes) {
      EXPECT_EQ(messages_.texts(), QStringList{kFractionMessage});
      EXPECT_EQ(messages_.beeps(), 1);
    }
  }
}

TEST_F(NolteSaveTest, AbsoluteAreasPassWithinOnePercentOfTheArea) {
  struct Case {
    std::initializer_list<QString> cells;
    bool passes;
  } cases[] = {{{"150", "49"}, true},  {{"150", "51"}, true},  {{"150", "48"}, true}, {{"150", "52"}, true},
               {{"150", "47"}, false}, {{"150", "53"}, false}, {{"197.9"}, false},    {{"202.1"}, false}};
  for (const Case& c : cases) {
    NoltePageValues values = typed("200", c.cells, false);
    messages_.clearRecord();
    EXPECT_EQ(save_.save(values).saved, c.passes) << c.cells.begin()->toStdString();
    if (!c.passes) {
      EXPECT_EQ(messages_.texts(), QStringList{kAreaMessage});
    }
  }
}

TEST_F(NolteSaveTest, AFailedTotalKeepsAreaCommentAndRowsButNotTheChoice) {
  shed().SpecFractionNolteimper(false);
  NoltePageValues values = typed("200", {"0.5", "0.4"}, true);
  values.comment = "east slope";
  EXPECT_FALSE(save_.save(values).saved);
  EXPECT_EQ(shed().AreaNolte(), "200");
  EXPECT_EQ(fixture_.element().Comments(), "east slope");
  EXPECT_EQ(shed().NolteImpers()->item("R01")->Area(), "0.5");
  EXPECT_EQ(shed().NolteImpers()->item("R02")->Area(), "0.4");
  EXPECT_FALSE(shed().SpecFractionNolteimper()) << "the choice is written only when every check passes";

  values.landUseValues[1] = "0.5";
  ASSERT_TRUE(save_.save(values).saved);
  EXPECT_TRUE(shed().SpecFractionNolteimper());
}

TEST_F(NolteSaveTest, ZeroOrEmptyValuesAreStoredEmptyAndShowEmpty) {
  NoltePageValues values = typed("10", {"10", "0", ""}, false);
  ASSERT_TRUE(save_.save(values).saved);
  EXPECT_EQ(shed().NolteImpers()->item("R02")->Area(), "");
  EXPECT_EQ(shed().NolteImpers()->item("R03")->Area(), "");
  const NoltePageValues shown = save_.load(kRows);
  EXPECT_EQ(shown.landUseValues[0], "10");
  EXPECT_EQ(shown.landUseValues[1], "");
}

TEST_F(NolteSaveTest, TotalsCountStoredRowsTheGridDoesNotShowAndMissingRowsGainOneOnlyForAValue) {
  shed().NolteImpers()->Remove("R05");
  shed().NolteImpers()->Add("R11")->Area("0.5");
  NoltePageValues values = typed("10", {"0.5"}, true);
  ASSERT_TRUE(save_.save(values).saved) << "0.5 shown and 0.5 not shown make 1";
  EXPECT_FALSE(shed().NolteImpers()->item("R05")) << "a land use without a row and without a value gains none";
  values.landUseValues[0] = "1";
  EXPECT_FALSE(save_.save(values).saved);
  values.landUseValues[0] = "0.25";
  values.landUseValues[4] = "0.25";
  ASSERT_TRUE(save_.save(values).saved);
  ASSERT_TRUE(shed().NolteImpers()->item("R05")) << "a value gives the land use its row";
  EXPECT_EQ(shed().NolteImpers()->item("R05")->Area(), "0.25");
}

TEST_F(NolteSaveTest, AStoredAreaThatIsNoNumberIsShownAsStored) {
  shed().AreaNolte("about 40");
  EXPECT_EQ(save_.load(kRows).area, "about 40");
}

TEST_F(NolteSaveTest, ARefusedIdWritesNothing) {
  fixture_.addElement("JNC001");
  NoltePageValues values = typed("200", {"1"}, true);
  values.id = "jnc001";
  const PageVerdict verdict = save_.save(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(verdict.focus, "txtElemID");
  EXPECT_EQ(fixture_.element().Elem_ID(), "WS001");
  EXPECT_EQ(shed().AreaNolte(), "0");
}

}  // namespace
}  // namespace velmora::editors
