// A page saved with nothing changed keeps every stored text that already
// reads as what the page shows: "1.50" for 1.5, "0" in a box or cell that
// shows nothing for 0, a table whose rows read as the grid's, a choice as
// stored; and a value that is changed is still written. Per editor, over
// the rules the window calls, with stored texts in forms the editors
// themselves would not write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/diversion_save.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/rules/nolte_save.h"
#include "app/editors/rules/retrieval_save.h"
#include "app/editors/rules/routing_pages.h"
#include "app/editors/rules/watershed_wizard_pages.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/retrieval.h"
#include "model/routing.h"
#include "model/subshed.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"
#include "platform/xml/node.h"
#include "serith/pathname.h"

namespace velmora::editors {
namespace {

using core::Value;
using core::testing::firstDifference;

// Each test stores texts in forms the editors would not write itself. It saves a page with nothing
// changed and compares the written document before and after.
class UnchangedFields : public ::testing::Test {
 protected:
  // The document as a save would write it, beside the project's file.
  static std::string document(model::BasinProject& project) {
    // The copy sits beside the last loaded file with ".saved" appended. Each call overwrites it,
    // so the before and after texts are read from the same path in turn.
    const std::filesystem::path copy = project.Parent()->LastPathnameLoaded() + ".saved";
    project.Parent()->SaveWithXSL(copy.string(), 0);
    return core::testing::readFile(copy);
  }
  // The fixture's own project is used here; the subbasin tests pass their own project to the
  // static form.
  std::string document() { return document(project_.project()); }
  // The text of the first child `name` of each row of a table node.
  static void setRowText(const xml::Node& table, std::size_t row, const char* name, const char* text) {
    table.childElements().at(row).childElement(name).setText(text);
  }

  testing::EditorProject project_;
  gui::testing::FakeMessages messages_;
};

// Under Shown::AsStored, a number reads as any text of the same value: "0.30" as "0.3", "1e3" as
// "1000". "1,000" is no number in the default locale, so it must match as typed. Under
// Shown::EmptyWhenZero, a stored 0 also reads as an empty box.
TEST(FieldTextReadsAs, AStoredTextReadsAsTheTextOnScreenWhenLoadingShowsItOrItIsTheSameNumber) {
  using Shown = FieldText::Shown;
  struct Case {
    const char* stored;
    QString onScreen;
    Shown shown;
    bool same;
  } cases[] = {
      {"0.30", "0.30", Shown::AsStored, true},
      {"0.30", "0.3", Shown::AsStored, true},
      {"0.30", "0.31", Shown::AsStored, false},
      {"6", "6.0", Shown::AsStored, true},
      {"1e3", "1000", Shown::AsStored, true},
      {"1e3", "1,000", Shown::AsStored, false},  // no number: stored as typed, another text
      {"", "", Shown::AsStored, true},
      {"", "0", Shown::AsStored, false},  // a typed 0 over an empty text is written
      {"0", "", Shown::AsStored, false},  // a box that shows 0, emptied
      {"0", "", Shown::EmptyWhenZero, true},
      {"0.0", "", Shown::EmptyWhenZero, true},
      {"", "", Shown::EmptyWhenZero, true},
      {"", "0", Shown::EmptyWhenZero, false},
      {"0", "0", Shown::EmptyWhenZero, true},
      {"12 acres", "12 acres", Shown::AsStored, true},  // as loading shows a text that is no number
      {"12 acres", "12", Shown::AsStored, false},
      {"2:1", "2:1", Shown::AsStored, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldText::readsAs(c.stored, c.onScreen, c.shown), c.same)
        << '"' << c.stored << "\" against \"" << c.onScreen.toStdString() << '"';
  }
  // In de-DE, "2,5" reads as 2.5. "2.5" is no German number, so it is taken as typed, which still
  // equals 2.50. "1.500" is likewise taken as typed, 1.5, never 1500. TextForm::Plain compares the
  // texts themselves.
  const gui::testing::ScopedLocale german(gui::testing::ScopedLocale::germanGermany());
  EXPECT_TRUE(FieldText::readsAs("2.50", "2,50"));
  EXPECT_TRUE(FieldText::readsAs("2.50", "2,5"));
  EXPECT_TRUE(FieldText::readsAs("2.50", "2.5")) << "no number of this locale, stored as typed: 2.5 all the same";
  EXPECT_FALSE(FieldText::readsAs("1500", "1.500")) << "stored as typed, the file's 1.5: never 1500";
  EXPECT_TRUE(FieldText::readsAs(TextForm::Plain, "0.30", "0.30"));
  EXPECT_FALSE(FieldText::readsAs(TextForm::Plain, "0.30", "0,3")) << "a name is a text, not a number";
}

TEST_F(UnchangedFields, EveryRoutingPage) {
  model::Routing& routing = *project_.add("CH001", model::etChannelRouting)->Routing();
  routing.Routing_Model(Value("3.0"));
  // RType_standard is set as text on the node, so a stored form the editor might not write can be
  // kept.
  routing.PartNode().childElement("RType_standard").setText("19");  // a trapezoid, Muskingum-Cunge
  routing.RType_kinematic(3);
  routing.Num_steps_Musk(Value("01"));
  routing.Musk_k(Value("1.50"));
  routing.Length_standard(Value("3200.0"));
  routing.Slope_standard(Value("5e-3"));
  routing.Side_Slope_standard(Value("2:1"));
  routing.Mann_n_standard(Value("0.0350"));
  routing.Channel_length(Value("900.0"));
  routing.SetLeftOverbank(Value("10.0"), 0);
  routing.SetMannings(Value("0.060"), 0);
  routing.Initial_dn_flow(Value("0.0"));
  routing.Width_kinematic(Value(""));
  std::vector<model::Route_Arr> storage{{0, 0}, {1.2f, 50}};
  routing.StorageDischarge(storage);
  // The stored volume "1.20" reads as the grid's 1.2 and must not be rewritten.
  setRowText(routing.PartNode().childElement("Route_Arr"), 1, "Volume", "1.20");
  const std::string before = document();

  // All pages load into and save from one RoutingValues in turn, as the wizard does.
  const RoutingPage pages[] = {RoutingPage::Model,      RoutingPage::Muskingum, RoutingPage::Standard,
                               RoutingPage::EightPoint, RoutingPage::Puls,      RoutingPage::Kinematic};
  RoutingValues values;
  for (const RoutingPage page : pages) {
    RoutingPages::LoadPage(page, routing, values);
    ASSERT_TRUE(RoutingPages::SavePage(page, values, routing, messages_, nullptr).saved);
  }
  EXPECT_EQ(firstDifference(before, document()), "");

  // Only the edited Muskingum and Puls pages are saved again. The changed k and storage row are
  // written, and the length stays "3200.0" as stored.
  values.muskingum.k = "2";
  values.puls.storage[1] = {"1.5", "50"};
  ASSERT_TRUE(RoutingPages::SavePage(RoutingPage::Muskingum, values, routing, messages_, nullptr).saved);
  ASSERT_TRUE(RoutingPages::SavePage(RoutingPage::Puls, values, routing, messages_, nullptr).saved);
  EXPECT_EQ(routing.Musk_k(), "2");
  EXPECT_EQ(routing.StorageDischarge()[1], (model::Route_Arr{1.5f, 50}));
  EXPECT_EQ(routing.Length_standard(), "3200.0");
}

TEST_F(UnchangedFields, TheDetentionDialog) {
  model::Detention& detention = *project_.add("DE001", model::etDetention)->Detention();
  detention.DType(Value("E-V"));
  detention.Init_Cond_Type(Value("E"));
  detention.Init_Cond(Value("100.0"));
  detention.O_area(Value("0"));  // shown as an empty box
  detention.S_area(Value("60.0"));
  detention.SetPumpDischarge(Value("25.0"), 0);
  detention.Pumped_hydrograph_name(Value("PUMP1"));
  std::vector<model::Det_Arr> pond{{100, 0}, {102, 4}};
  detention.PondProps(pond);
  // The stored "4.0" reads as the grid's 4.
  setRowText(detention.PartNode().childElement("Det"), 1, "Q_Area_Vol", "4.0");
  const std::string before = document();

  DetentionValues values = DetentionSave::load(detention);
  EXPECT_EQ(values.outletArea, "");
  ASSERT_TRUE(DetentionSave::save(values, detention, messages_, nullptr).saved);
  EXPECT_EQ(firstDifference(before, document()), "");

  // An outlet area typed into the empty box and a changed pump discharge are both written as
  // typed.
  values.outletArea = "3.14";
  values.pumps[0][0] = "30";
  ASSERT_TRUE(DetentionSave::save(values, detention, messages_, nullptr).saved);
  EXPECT_EQ(detention.O_area(), "3.14");
  EXPECT_EQ(detention.GetPumpDischarge(0), "30");
}

TEST_F(UnchangedFields, TheDiversionDialog) {
  model::Diversion& diversion = *project_.add("DV001", model::etDiversion)->Diversion();
  diversion.Maximum(Value("150.0"));
  diversion.Constant(Value("0.0"));
  diversion.UseRating(true);
  std::vector<model::Div_Arr> rating{{0, 0}, {100, 40}};
  diversion.DivRating(rating);
  // The stored inflow "100.0" reads as the grid's 100.
  setRowText(diversion.PartNode().childElement("Div"), 1, "Inflow", "100.0");
  const std::string before = document();

  DiversionValues values = DiversionSave::load(diversion);
  ASSERT_TRUE(DiversionSave::save(values, diversion, messages_, nullptr).saved);
  EXPECT_EQ(firstDifference(before, document()), "");

  // A changed maximum and an unticked rating are written as typed.
  values.maximumFlow = "160";
  values.useRating = false;
  ASSERT_TRUE(DiversionSave::save(values, diversion, messages_, nullptr).saved);
  EXPECT_EQ(diversion.Maximum(), "160");
  EXPECT_FALSE(diversion.UseRating());
}

TEST_F(UnchangedFields, TheRetrievalDialog) {
  const std::shared_ptr<model::Element> element = project_.add("RTV001", model::etRetrieval);
  model::Retrieval& retrieval = *element->Retrieval();
  retrieval.IsRetrievel(false);
  retrieval.HECDSSFileName("inflow.dss");
  retrieval.Area(Value("0.750"));
  serith::Pathname pathname;
  pathname.setName("/NORTH FORK/GAGE 12/FLOW//15MIN/DESIGN/");
  retrieval.DSSPathname(pathname);
  const std::string before = document();

  RetrievalValues values = RetrievalSave::load(*element, messages_, nullptr);
  ASSERT_TRUE(RetrievalSave::save(values, *element, messages_, nullptr).saved);
  EXPECT_EQ(firstDifference(before, document()), "");

  // The area "0.75" equals the stored "0.750", and the pathname differs only in case. The document
  // is unchanged, so neither counts as a change.
  values.area = "0.75";
  values.pathname = "/north fork/gage 12/flow//15min/design/";
  ASSERT_TRUE(RetrievalSave::save(values, *element, messages_, nullptr).saved);
  EXPECT_EQ(firstDifference(before, document()), "") << "the same area and the same parts";

  // An area in acres is stored negative: "480" with squareMiles false becomes "-480". fromSource
  // sets IsRetrievel.
  values.area = "480";  // acres
  values.squareMiles = false;
  values.fromSource = true;
  ASSERT_TRUE(RetrievalSave::save(values, *element, messages_, nullptr).saved);
  EXPECT_EQ(retrieval.Area().toText(), "-480");
  EXPECT_TRUE(retrieval.IsRetrievel());
}

TEST_F(UnchangedFields, EveryWatershedWizardPage) {
  testing::SubbasinProject fixture;
  model::Subshed& shed = fixture.subshed();
  shed.Area(Value("-320.0"));
  shed.Elev(Value("600.0"));
  shed.Precip_Zone(Value("1"));
  shed.Lag_switch(Value("2.0"));
  shed.Length(Value("7400.0"));
  shed.Lca(Value("3500"));
  shed.Slope(Value("0.0180"));
  shed.SpecFractionLossRate(true);
  shed.LossRates()->Add("R03")->TypeC(Value("0.40"));
  shed.LossRates()->Add("R11")->TypeC(Value("0.60"));
  // This TypeD is an empty text, which must stay empty rather than become "0".
  shed.LossRates()->item("R11")->TypeD(Value(""));
  shed.SpecFractionBasinN(true);
  shed.BasinNs()->Add("R03")->Developed(Value("0.50"));
  shed.BasinNs()->Add("R11")->Undeveloped(Value("0.500"));
  const std::shared_ptr<model::Traveler> overland = shed.Travelers()->Add("ROF");
  overland->Upstream(Value("2.0"));
  overland->Slope(Value("0.020"));
  const std::shared_ptr<model::Traveler> gutter = shed.Travelers()->Add("RGUT");
  gutter->TType(model::ttGroundFlow);
  gutter->Length(Value("1200.0"));
  const std::shared_ptr<model::Traveler> reach = shed.Travelers()->Add("R1");
  reach->TType(model::ttPipe);
  reach->Length(Value("2500.0"));
  reach->Slope(Value("0.0080"));
  reach->Mann_n(Value("0.0130"));
  const std::string before = document(fixture.project());

  WatershedWizardPages pages(fixture.shared(), messages_);
  // The count of land-use descriptions sizes the land-use and channel tables that load.
  const int rows = fixture.project().LandUseDescriptions().count();
  GeneralPageValues general = pages.loadGeneral();
  ASSERT_TRUE(pages.saveGeneral(general).saved);
  LagPageValues lag = pages.loadLag();
  ASSERT_TRUE(pages.saveLag(lag).saved);
  LandUseTableValues soil = pages.loadLandSoil(rows);
  ASSERT_TRUE(pages.saveLandSoil(soil).saved);
  ASSERT_TRUE(pages.saveChannel(pages.loadChannel(rows)).saved);
  ASSERT_TRUE(pages.saveTravelTime1(pages.loadTravelTime1()).saved);
  ASSERT_TRUE(pages.saveTravelTime2(pages.loadTravelTime2()).saved);
  EXPECT_TRUE(messages_.boxes().empty()) << messages_.texts().join("\n").toStdString();
  EXPECT_EQ(firstDifference(before, document(fixture.project())), "");

  general.elevation = "650";
  // Grid row 2 is R03: its second cell is written to TypeC. Grid row 4 is R05, which had no
  // loss-rate row: its first cell creates one with TypeB 0.1. With R11 kept, the count becomes 3.
  soil.rows[2] = {"", "0.3", ""};
  soil.rows[4] = {"0.1", "", ""};
  ASSERT_TRUE(pages.saveGeneral(general).saved);
  ASSERT_TRUE(pages.saveLandSoil(soil).saved);
  EXPECT_EQ(shed.Elev(), "650");
  EXPECT_EQ(shed.LossRates()->item("R03")->TypeC(), "0.3");
  EXPECT_EQ(shed.LossRates()->item("R05")->TypeB(), "0.1") << "a value gives its land use a row";
  EXPECT_EQ(shed.LossRates()->Count(), 3);
}

TEST_F(UnchangedFields, TheNolteDialog) {
  testing::SubbasinProject fixture;
  model::Subshed& shed = fixture.subshed();
  shed.AreaNolte(Value("268.80"));
  shed.SpecFractionNolteimper(true);
  model::NolteImpers& rows = *shed.NolteImpers();
  rows.item("R01")->Area(Value("0"));
  rows.item("R03")->Area(Value("0.55"));
  rows.item("R08")->Area(Value("0.15"));
  rows.item("R09")->Area(Value("0.30"));
  const std::string before = document(fixture.project());

  NolteSave save(fixture.shared(), messages_);
  // The count of Nolte land uses sizes the grid. R01's stored "0" loads as an empty cell and must
  // save back as "0".
  NoltePageValues values = save.load(fixture.project().NolteShedProps().count());
  EXPECT_EQ(values.landUseValues[0], "") << "a stored 0 shows as an empty cell";
  ASSERT_TRUE(save.save(values).saved);
  EXPECT_EQ(firstDifference(before, document(fixture.project())), "");

  // Index 0 is R01 and index 8 is R09. The untouched R03 keeps "0.55".
  values.landUseValues[0] = "0.1";
  values.landUseValues[8] = "0.2";
  ASSERT_TRUE(save.save(values).saved);
  EXPECT_EQ(rows.item("R01")->Area(), "0.1");
  EXPECT_EQ(rows.item("R09")->Area(), "0.2");
  EXPECT_EQ(rows.item("R03")->Area(), "0.55");
}

}  // namespace
}  // namespace velmora::editors
