// Subbasins: the value children, the area sign convention and the four
// keyed row tables.

#include "model/subshed.h"

#include <optional>

#include "model/area_sign.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/subshed_tables.h"
#include "model/tests/test_support.h"

namespace velmora::model {
namespace {

using testing::errorOf;

template <class Table>
std::string keysOf(const Table& table) {
  std::string keys;
  for (const auto& row : table) keys += row->RowID() + " ";
  return keys;
}

std::string rowIdsInDocument(const xml::Node& table) {
  std::string keys;
  for (const xml::Node& row : table.childElements()) keys += row.attribute("RowID").value_or("(none)") + " ";
  return keys;
}

class SubshedTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    projects_ = load("network.velmo");
    elements_ = projects_->item(1)->Elements();
    ws1_ = elements_->item("WS1")->Subshed();
  }
  xml::Node tableNode(const std::shared_ptr<Subshed>& subshed, const char* name) const {
    return subshed->PartNode().childElement(name);
  }

  std::shared_ptr<Projects> projects_;
  std::shared_ptr<Elements> elements_;
  std::shared_ptr<Subshed> ws1_;
};

TEST_F(SubshedTest, ValueChildrenReadAndWriteTheirText) {
  EXPECT_EQ(ws1_->Parent(), elements_->item("WS1"));
  EXPECT_EQ(ws1_->Elev(), "1250");
  EXPECT_EQ(ws1_->Lag_switch(), "1");
  EXPECT_EQ(ws1_->Lag(), "15");
  EXPECT_EQ(ws1_->Precip_Zone(), "2");
  EXPECT_EQ(ws1_->Length(), "5280");
  EXPECT_EQ(ws1_->Lca(), "2400");
  EXPECT_EQ(ws1_->Slope(), "0.012");
  EXPECT_EQ(ws1_->basin_n(), "0.05");
  EXPECT_EQ(ws1_->Pct_Imp(), "35");
  EXPECT_EQ(ws1_->Inf_Rate(), "0.2");
  EXPECT_FALSE(ws1_->basin_n_bol());
  EXPECT_TRUE(ws1_->Pct_Imp_bol());  // stored "TRUE"
  EXPECT_FALSE(ws1_->Inf_Rate_bol());
  EXPECT_TRUE(ws1_->SpecFractionBasinN());
  EXPECT_TRUE(ws1_->SpecFractionLossRate());
  EXPECT_FALSE(ws1_->SpecFractionNolteimper());
  EXPECT_TRUE(ws1_->UseOverland());
  EXPECT_TRUE(ws1_->UseGutter());
  EXPECT_FALSE(ws1_->UseChannelPipe());

  ws1_->Lag_switch(2);
  ws1_->Slope(0.0125f);
  ws1_->UseGutter(false);
  ws1_->Pct_Imp_bol(true);
  xml::Node node = ws1_->PartNode();
  EXPECT_EQ(node.childElement("Lag_switch").text(), "2");
  EXPECT_EQ(node.childElement("Slope").text(), "0.0125");
  EXPECT_EQ(node.childElement("UseGutter").text(), "false");
  EXPECT_EQ(node.childElement("Pct_Imp_bol").text(), "true");

  node.childElement("UseGutter").setText("");
  EXPECT_EQ(errorOf([&] { ws1_->UseGutter(); }).number(), 13);
  EXPECT_EQ(errorOf([&] { ws1_->Elev(core::Value::null()); }).number(), 94);
  EXPECT_EQ(ws1_->Elev(), "1250");
  node.childElement("Lca").remove();
  EXPECT_EQ(errorOf([&] { ws1_->Lca(); }).number(), 91);
  EXPECT_EQ(errorOf([&] { ws1_->Lca("1"); }).number(), 91);
}

TEST_F(SubshedTest, AreaSignConvention) {
  struct Case {
    const char* stored;
    double squareMiles;
    double acres;
  } cases[] = {
      {"2", 2, 1280}, {"-640", 1, 640}, {"-320", 0.5, 320}, {"0", 0, 0}, {"", 0, 0}, {"abc", 0, 0}, {"0.25", 0.25, 160},
  };
  for (const Case& c : cases) {
    ws1_->Area(c.stored);
    EXPECT_EQ(ws1_->Area(), c.stored);
    EXPECT_DOUBLE_EQ(ws1_->AreaInSqMi(), c.squareMiles) << c.stored;
    EXPECT_DOUBLE_EQ(ws1_->AreaInAcres(), c.acres) << c.stored;
  }
  ws1_->Area(-640);
  ws1_->AreaNolte(35);
  EXPECT_EQ(ws1_->AreaNolte(), "35");  // always acres
  EXPECT_DOUBLE_EQ(ws1_->AreaInSqMi(), 1);
}

// A run takes a subbasin's area as its square miles in a 32-bit real.
TEST(SubbasinArea, IsTakenWhenItsSquareMilesAreA32BitRealOtherThanZero) {
  struct Case {
    double stored;
    SubbasinAreaFault fault;
  } cases[] = {
      {0.3, SubbasinAreaFault::None},         {-640, SubbasinAreaFault::None},
      {0.0, SubbasinAreaFault::Zero},         {-0.0, SubbasinAreaFault::Zero},
      {1e-46, SubbasinAreaFault::TooSmall},   {-1e-43, SubbasinAreaFault::TooSmall},  // 1.6e-46 square miles
      {1e-44, SubbasinAreaFault::None},       {1e39, SubbasinAreaFault::OutOfRange},
      {-1e42, SubbasinAreaFault::OutOfRange}, {-1e41, SubbasinAreaFault::None},  // 1.6e38 square miles
  };
  for (const Case& c : cases) EXPECT_EQ(subbasinAreaFault(c.stored), c.fault) << c.stored;
}

TEST(CountyLandUse, ARowIsReadAsTheClassItsKeyNamesAfterItsFirstCharacter) {
  struct Case {
    const char* rowId;
    std::optional<int> landUse;
  } cases[] = {
      {"R01", 1},
      {"R7", 7},
      {"r18", 18},
      {"X12", 12},
      {"R07.0", 7},
      {"R19", std::nullopt},
      {"R0", std::nullopt},
      {"R", std::nullopt},
      {"", std::nullopt},
      {"R1.5", std::nullopt},
      {"ROF", std::nullopt},
      {"R-1", std::nullopt},
      {"RR01", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(countyLandUseOf(c.rowId), c.landUse) << c.rowId;
}

TEST_F(SubshedTest, TablesAreBuiltOnceAndKept) {
  EXPECT_EQ(ws1_->Travelers(), ws1_->Travelers());
  EXPECT_EQ(ws1_->LossRates(), ws1_->LossRates());
  std::shared_ptr<Travelers> first = ws1_->Travelers();
  ws1_->Travelers(nullptr);
  std::shared_ptr<Travelers> second = ws1_->Travelers();
  EXPECT_NE(first, second);
  EXPECT_EQ(keysOf(*second), "ROF RGUT R1 ");

  tableNode(ws1_, "Basin_n").remove();
  EXPECT_EQ(errorOf([&] { ws1_->BasinNs(); }).number(), 91);
  EXPECT_EQ(errorOf([&] { ws1_->BasinNs(); }).number(), 91);
}

TEST_F(SubshedTest, LoadedRowsReadTheirValues) {
  std::shared_ptr<LossRates> lossRates = ws1_->LossRates();
  EXPECT_EQ(keysOf(*lossRates), "R01 R04 ");
  EXPECT_EQ(lossRates->item("r04")->TypeC(), "100");
  EXPECT_EQ(lossRates->item(1)->TypeB(), "60");
  EXPECT_EQ(ws1_->BasinNs()->item("R01")->Developed(), "40");
  EXPECT_EQ(ws1_->BasinNs()->item("R01")->Undeveloped(), "10");
  EXPECT_EQ(ws1_->NolteImpers()->item("R02")->Area(), "");
  EXPECT_EQ(ws1_->NolteImpers()->item("R03")->Area(), "25.5");

  std::shared_ptr<Traveler> channel = ws1_->Travelers()->item("R1");
  EXPECT_EQ(channel->TType(), ttChannelTrap);
  EXPECT_EQ(channel->Upstream(), "0");
  EXPECT_EQ(channel->Slope(), "0.005");
  EXPECT_EQ(channel->Length(), "2000");
  EXPECT_EQ(channel->Side_Slope(), "2:1");
  EXPECT_FLOAT_EQ(channel->Side_Slope_Decimal(), 0.5f);
  EXPECT_EQ(channel->Depth_Width(), "6");
  EXPECT_EQ(channel->Design_Q(), "150");
  EXPECT_EQ(channel->Mann_n(), "0.035");
  EXPECT_EQ(ws1_->Travelers()->item("ROF")->Side_Slope_Decimal(), -1.0f);

  EXPECT_EQ(lossRates->item("R18"), nullptr);  // no row, no error
  EXPECT_EQ(errorOf([&] { lossRates->item(3); }).number(), 9);
}

TEST_F(SubshedTest, ANewSubbasinStartsWithEmptyTablesAndKeyedNolteRows) {
  std::shared_ptr<Subshed> fresh = elements_->Add("WS3", etSubshed)->Subshed();
  xml::Node lossRate = tableNode(fresh, "Loss_Rate");
  EXPECT_EQ(rowIdsInDocument(lossRate), " ");  // the template row, RowID ""
  EXPECT_EQ(fresh->LossRates()->Count(), 0);
  EXPECT_FALSE(lossRate.hasChildNodes());  // removed on first use
  EXPECT_EQ(fresh->Travelers()->Count(), 0);
  EXPECT_EQ(fresh->BasinNs()->Count(), 0);
  // One row per Nolte class of the new-project template.
  std::shared_ptr<NolteImpers> nolte = fresh->NolteImpers();
  EXPECT_GE(nolte->Count(), 1);
  EXPECT_EQ(nolte->item(1)->RowID(), "R01");
  EXPECT_EQ(nolte->item("R01")->Area(), "");
}

TEST_F(SubshedTest, AddReturnsTheExistingRowOrAppendsATemplateRow) {
  std::shared_ptr<Subshed> fresh = elements_->Add("WS3", etSubshed)->Subshed();
  std::shared_ptr<LossRates> lossRates = fresh->LossRates();
  std::shared_ptr<LossRate> r01 = lossRates->Add("R01");
  EXPECT_EQ(rowIdsInDocument(tableNode(fresh, "Loss_Rate")), "R01 ");
  EXPECT_EQ(lossRates->item("r01"), r01);
  EXPECT_EQ(lossRates->Add("r01"), r01);
  EXPECT_EQ(r01->TypeB(), "0");  // the template's text
  r01->TypeB(12.5);
  EXPECT_EQ(tableNode(fresh, "Loss_Rate").firstChild().childElement("Type_B").text(), "12.5");

  std::shared_ptr<Travelers> travelers = fresh->Travelers();
  std::shared_ptr<Traveler> gutter = travelers->Add("RGUT");
  EXPECT_EQ(travelers->Add("RGUT"), gutter);
  EXPECT_EQ(travelers->Count(), 1);
  travelers->Add("R1");
  travelers->Add("ROF");
  EXPECT_EQ(keysOf(*travelers), "RGUT R1 ROF ");
  EXPECT_EQ(rowIdsInDocument(tableNode(fresh, "Travel_Time")), "RGUT R1 ROF ");
}

TEST_F(SubshedTest, RemoveFollowsTheRuleOfEachTable) {
  std::shared_ptr<Travelers> travelers = ws1_->Travelers();
  std::shared_ptr<Traveler> gutter = travelers->item("RGUT");
  travelers->Remove("rgut");
  EXPECT_EQ(keysOf(*travelers), "ROF R1 ");
  EXPECT_EQ(rowIdsInDocument(tableNode(ws1_, "Travel_Time")), "ROF R1 ");
  EXPECT_EQ(gutter->Side_Slope(), "20:1");  // still reads its detached row
  travelers->Remove("R5");                  // a missing key is ignored
  EXPECT_EQ(travelers->Count(), 2);

  ws1_->LossRates()->Remove("R09");  // ignored
  ws1_->LossRates()->Remove("R04");
  EXPECT_EQ(keysOf(*ws1_->LossRates()), "R01 ");

  EXPECT_EQ(errorOf([&] { ws1_->BasinNs()->Remove("R09"); }).number(), 5);
  EXPECT_EQ(errorOf([&] { ws1_->NolteImpers()->Remove("R09"); }).number(), 5);
  ws1_->BasinNs()->Remove("R01");
  ws1_->NolteImpers()->Remove(2);
  EXPECT_EQ(ws1_->BasinNs()->Count(), 0);
  EXPECT_EQ(keysOf(*ws1_->NolteImpers()), "R01 R03 ");
  EXPECT_EQ(rowIdsInDocument(tableNode(ws1_, "Nolte_Imper")), "R01 R03 ");
}

TEST_F(SubshedTest, TableLoadingRules) {
  struct Case {
    const char* change;
    std::int32_t number;  // 0: loads
    const char* keys;
  } cases[] = {
      {"same key twice", 457, ""},          {"same key in another case", 457, ""},   {"comment", 13, ""},
      {"row without RowID", 0, "R01 R04 "}, {"row with empty RowID", 0, "R01 R04 "},
      {"template's row", 0, "R01 R04 "},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Subshed> subshed = elements_->item("WS2")->Subshed();
    subshed->LossRates(nullptr);
    xml::Node table = tableNode(subshed, "Loss_Rate");
    // Start from the fixture's two rows.
    while (table.childCount() > 2) table.lastChild().remove();
    std::string change = c.change;
    xml::Node extra = table.firstChild().cloneNode(true);
    if (change == "same key in another case") extra.setAttribute("RowID", "r01");
    if (change == "row without RowID") extra.removeAttribute("RowID");
    if (change == "row with empty RowID") extra.setAttribute("RowID", "");
    if (change == "template's row") {
      extra.setAttribute("RowID", "");
      for (const xml::Node& value : extra.childElements()) value.setText("0");
    }
    if (change == "comment") {
      table.appendChild(table.ownerDocument().createComment("x"));
    } else {
      table.appendChild(extra);
    }
    if (c.number != 0) {
      EXPECT_EQ(errorOf([&] { subshed->LossRates(); }).number(), c.number) << c.change;
      continue;
    }
    EXPECT_EQ(keysOf(*subshed->LossRates()), c.keys) << c.change;
    if (change == "template's row") {
      EXPECT_EQ(table.childCount(), 2u);  // removed
    } else {
      // Left in the document, outside the table: a row that holds values
      // with an empty RowID is kept for the run to refuse.
      EXPECT_EQ(table.childCount(), 3u);
    }
  }
}

TEST_F(SubshedTest, TablesReadAsStoredLeaveTheDocumentAsItIs) {
  std::shared_ptr<Subshed> subshed = elements_->item("WS2")->Subshed();
  xml::Node table = tableNode(subshed, "Loss_Rate");
  xml::Node placeholder = table.firstChild().cloneNode(true);
  placeholder.setAttribute("RowID", "");
  for (const xml::Node& value : placeholder.childElements()) value.setText("0");
  table.appendChild(placeholder);
  const std::string inDocument = rowIdsInDocument(table);

  const std::shared_ptr<const LossRates> stored = subshed->LossRatesAsStored();
  EXPECT_EQ(keysOf(*stored), "R01 R04 ");
  EXPECT_EQ(rowIdsInDocument(table), inDocument) << "the placeholder stays";
  EXPECT_EQ(subshed->LossRatesAsStored(), stored) << "read once for the next reads";

  // Once the table is in use, reading as stored gives that table, and rows
  // added through it are read.
  const std::shared_ptr<LossRates> used = subshed->LossRates();
  EXPECT_EQ(rowIdsInDocument(table), "R01 R04 ");
  EXPECT_EQ(subshed->LossRatesAsStored(), used);
  used->Add("R09");
  subshed->LossRates(nullptr);
  EXPECT_EQ(keysOf(*subshed->LossRatesAsStored()), "R01 R04 R09 ") << "a table set drops the one read before";

  tableNode(subshed, "Basin_n").remove();
  EXPECT_NE(errorOf([&] { subshed->BasinNsAsStored(); }).number(), 0) << "a missing table fails as its get does";
}

TEST_F(SubshedTest, TravelerValues) {
  std::shared_ptr<Traveler> gutter = ws1_->Travelers()->item("RGUT");
  struct Case {
    core::Value given;
    const char* stored;
    float decimal;
  } cases[] = {
      {core::Value(3), "3:1", 1.0f / 3},
      {core::Value("2:1"), "2:1", 0.5f},
      {core::Value(" 1 : 2.50 "), "1:2.5", 2.5f},
      {core::Value(":4"), "1:4", 4},
      {core::Value("3:"), "3:1", 1.0f / 3},
      {core::Value(-2), "1:-2", -2},
      {core::Value("abc"), "1:0", 0},
      {core::Value(""), "", -1},
  };
  for (const Case& c : cases) {
    gutter->Side_Slope(c.given);
    EXPECT_EQ(gutter->Side_Slope(), c.stored) << c.given.toText();
    EXPECT_FLOAT_EQ(gutter->Side_Slope_Decimal(), c.decimal) << c.given.toText();
  }
  gutter->Side_Slope("0:5");
  EXPECT_EQ(errorOf([&] { gutter->Side_Slope_Decimal(); }).number(), 11);

  gutter->TType(ttGroundFlow);
  EXPECT_EQ(ws1_->PartNode().childElement("Travel_Time").childAt(1).childElement("TType").text(), "2");
  EXPECT_EQ(gutter->TType(), ttGroundFlow);
  ws1_->PartNode().childElement("Travel_Time").childAt(1).childElement("TType").setText("");
  EXPECT_EQ(errorOf([&] { gutter->TType(); }).number(), 13);
}

TEST_F(SubshedTest, ASubbasinWithoutItsTableFailsEveryMember) {
  ws1_->PartNode().remove();
  std::shared_ptr<Element> element = elements_->item("WS1");
  element->Elem_ID("WS9");  // binds again, to nothing
  std::shared_ptr<Subshed> subshed = element->Subshed();
  core::ComponentError error = errorOf([&] { subshed->Area(); });
  EXPECT_EQ(error.number(), 91);
  EXPECT_NE(error.description().find("<Subshed_Table>"), std::string::npos) << error.description();
  EXPECT_EQ(errorOf([&] { subshed->UseGutter(true); }).number(), 91);
  EXPECT_EQ(errorOf([&] { subshed->AreaInSqMi(); }).number(), 91);
}

}  // namespace
}  // namespace velmora::model
