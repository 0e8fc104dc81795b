// Loading and saving the watershed wizard's pages over a subbasin: the
// checks of each page, what a refused save leaves written, and the stored
// forms.

#include "app/editors/rules/watershed_wizard_pages.h"

#include <gtest/gtest.h>

#include "app/editors/tests/editor_test_support.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::MessageAnswer;
using gui::MessageButtons;
using gui::MessageIcon;
using gui::testing::ScopedLocale;

// Joins each row's RowID followed by a space, in the table's own iteration order. An empty table
// gives "" and rows R01 then R04 give "R01 R04 ". Comparing such strings checks which keys exist
// and their order in one assertion.
template <class Table>
std::string keysOf(const Table& table) {
  std::string keys;
  for (const auto& row : table) keys += row->RowID() + " ";
  return keys;
}

// Each test gets a fresh subbasin project and a FakeMessages recorder of boxes, beeps and answers,
// with a WatershedWizardPages built over both. The tests seed or read the model directly through
// shed() and element(), around the page's load and save calls.
class WatershedWizardPagesTest : public ::testing::Test {
 protected:
  model::Subshed& shed() { return fixture_.subshed(); }
  model::Element& element() { return fixture_.element(); }

  // A General page that saves as it stands.
  GeneralPageValues general() {
    // Starts from what the page shows and sets only the fields a General save checks: 2.5 square
    // miles, elevation 1200, zone 2. That passes every check, so a test changes one field to reach
    // one refusal.
    GeneralPageValues values = pages_.loadGeneral();
    values.area = "2.5";
    values.areaInSquareMiles = true;
    values.elevation = "1200";
    values.zone = "2";
    return values;
  }

  // Rows exclude the header. The land-use tests pass 18 rows, one per land use, where rows[i]
  // stands for key R(i+1): rows[2] is written to R03 below. Three columns hold the soil groups B,
  // C and D, and two hold the channel page's developed and undeveloped amounts.
  LandUseTableValues table(int dataRows, int columns) { return LandUseTableValues::empty(dataRows, columns); }

  testing::SubbasinProject fixture_;
  gui::testing::FakeMessages messages_;
  // Members are built in declaration order, so fixture_ and messages_ exist before pages_ takes
  // them.
  WatershedWizardPages pages_{fixture_.shared(), messages_};
};

TEST_F(WatershedWizardPagesTest, GeneralLoadShowsAGeneratedIdSelectedAndANewSubbasinInAcres) {
  const GeneralPageValues values = pages_.loadGeneral();
  EXPECT_EQ(values.id, "WS001");
  EXPECT_TRUE(values.selectWholeId);
  EXPECT_EQ(values.area, "0");
  EXPECT_FALSE(values.areaInSquareMiles);
  EXPECT_EQ(values.lagMethod, 1);
  EXPECT_TRUE(values.sendToHydrograph);

  shed().Lag_switch("7");
  shed().Area("abc");
  const GeneralPageValues odd = pages_.loadGeneral();
  // A lag switch of 7 maps to option 0, no lag method chosen.
  EXPECT_EQ(odd.lagMethod, 0) << "no lag option for a lag switch outside 1 to 3";
  EXPECT_EQ(odd.area, "abc");
  // The unreadable area "abc" is shown as typed and reads as square miles, while the new
  // subbasin's "0" was shown in acres.
  EXPECT_TRUE(odd.areaInSquareMiles);
}

// Besides writing each field, the save upper-cases the ID in the values passed in ("sb9" becomes
// "SB9"). It stores an area in acres negated, so 640 acres becomes "-640".
TEST_F(WatershedWizardPagesTest, GeneralSaveWritesEveryFieldInItsStoredForm) {
  GeneralPageValues values = general();
  values.id = "sb9";
  values.comment = "";
  values.sendToHydrograph = false;
  values.area = "640";
  values.areaInSquareMiles = false;
  values.lagMethod = 3;
  values.lag = "45";
  values.lossRateGiven = true;
  values.lossRate = "0.25";
  values.imperviousGiven = true;
  values.impervious = "35";
  ASSERT_TRUE(pages_.saveGeneral(values).saved);
  EXPECT_EQ(values.id, "SB9");
  EXPECT_EQ(element().Elem_ID(), "SB9");
  EXPECT_EQ(element().Comments(), "");
  EXPECT_EQ(element().SaveHydrograph(), "false");
  EXPECT_EQ(shed().Area(), "-640");
  EXPECT_EQ(shed().Elev(), "1200");
  EXPECT_EQ(shed().Precip_Zone(), "2");
  EXPECT_EQ(shed().Lag_switch(), "3");
  EXPECT_EQ(shed().Lag(), "45");
  EXPECT_TRUE(shed().Inf_Rate_bol());
  EXPECT_EQ(shed().Inf_Rate(), "0.25");
  EXPECT_TRUE(shed().Pct_Imp_bol());
  EXPECT_EQ(shed().Pct_Imp(), "35");

  // Read back, the "-640" shows as "640" with acres chosen. This second load no longer selects the
  // whole ID.
  const GeneralPageValues shown = pages_.loadGeneral();
  EXPECT_EQ(shown.area, "640");
  EXPECT_FALSE(shown.areaInSquareMiles);
  EXPECT_FALSE(shown.selectWholeId);

  values.lagMethod = 0;  // no option chosen stores a given lag
  ASSERT_TRUE(pages_.saveGeneral(values).saved);
  EXPECT_EQ(shed().Lag_switch(), "3");
  EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(WatershedWizardPagesTest, TypedNumbersAreStoredWithAPointUnderAnyLocale) {
  // Under a German locale the comma is the decimal point. The model stores "2,5" as "2.5", and
  // loading turns "1200.5" back into "1200,5".
  ScopedLocale german(ScopedLocale::germanGermany());
  GeneralPageValues values = general();
  values.area = "2,5";
  values.elevation = "1200,5";
  values.zone = "3";
  ASSERT_TRUE(pages_.saveGeneral(values).saved);
  EXPECT_EQ(shed().Area(), "2.5");
  EXPECT_EQ(shed().Elev(), "1200.5");
  EXPECT_EQ(shed().Precip_Zone(), "3");
  EXPECT_EQ(pages_.loadGeneral().elevation, "1200,5");

  // The other convention's separator, or a group separator, is no number
  // here: refused with a beep, nothing stored.
  struct Refusal {
    // The area is checked before the elevation. In the third case, "0,6" passes and the refusal
    // lands on txtElevation for "1.200,5".
    QString area, elevation;
    const char* focus;
  } refusals[] = {{"0.6", "0", "txtArea"}, {"1.5", "0", "txtArea"}, {"0,6", "1.200,5", "txtElevation"}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.area.toStdString() + " " + r.elevation.toStdString());
    values.area = r.area;
    values.elevation = r.elevation;
    messages_.clearRecord();
    const PageVerdict verdict = pages_.saveGeneral(values);
    EXPECT_FALSE(verdict.saved);
    EXPECT_EQ(verdict.focus, r.focus);
    // Each refusal beeps exactly once and leaves the first save's area and elevation in the model.
    EXPECT_EQ(messages_.beeps(), 1);
    EXPECT_EQ(shed().Area(), "2.5");
    EXPECT_EQ(shed().Elev(), "1200.5");
  }
}

TEST_F(WatershedWizardPagesTest, AZoneOutsideOneToThreeIsRefusedRedWithABeepAndNothingWritten) {
  // None of these four is accepted by the zone box: 4 and 0 lie outside 1 to 3, 3.5 rounds to 4,
  // and "x" is no number. Each is refused with a red mark and a beep, but no message box.
  for (const QString& zone : {QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("3.5"), QStringLiteral("x")}) {
    GeneralPageValues values = general();
    values.id = "WS777";
    values.zone = zone;
    messages_.clearRecord();
    const PageVerdict verdict = pages_.saveGeneral(values);
    EXPECT_FALSE(verdict.saved) << zone.toStdString();
    EXPECT_EQ(verdict.focus, "cboPrecipZone");
    EXPECT_EQ(verdict.mark, PageVerdict::Mark::RedBackground);
    EXPECT_EQ(messages_.beeps(), 1);
    EXPECT_TRUE(messages_.boxes().empty());
    // The ID WS777 and the 2.5 square miles from general() are both unwritten. The zone check
    // therefore comes before any field of the page is stored.
    EXPECT_EQ(element().Elem_ID(), "WS001") << "nothing is written";
    EXPECT_EQ(shed().Area(), "0");
  }
}

// The zone box's own rule takes what rounds to 1, 2 or 3; the run takes a
// whole number alone, so "2.5" is refused in its words with nothing
// written, and "2.0" is stored as typed.
TEST_F(WatershedWizardPagesTest, AZoneThatIsNoWholeNumberIsRefusedInTheRunsWordsAndAWholeOneStoredAsTyped) {
  // These zones round into 1 to 3, so they pass the box's own rule. Each then fails the
  // whole-number rule, with a message quoting the zone as typed, and the fixture's zone "1" stays.
  for (const QString& zone : {QStringLiteral("2.5"), QStringLiteral("0.6"), QStringLiteral("3.4")}) {
    GeneralPageValues values = general();
    values.id = "WS777";
    values.zone = zone;
    messages_.clearRecord();
    const PageVerdict verdict = pages_.saveGeneral(values);
    EXPECT_FALSE(verdict.saved) << zone.toStdString();
    EXPECT_EQ(verdict.focus, "cboPrecipZone");
    EXPECT_EQ(messages_.texts(),
              QStringList{"The precipitation zone \"" + zone + "\" is not a whole number; it is 1, 2 or 3."});
    EXPECT_EQ(element().Elem_ID(), "WS001") << "nothing is written";
    EXPECT_EQ(shed().Precip_Zone(), "1");
  }
  // "2.0" is whole, so it is stored and shown with its ".0", not reduced to "2".
  GeneralPageValues values = general();
  values.zone = "2.0";
  ASSERT_TRUE(pages_.saveGeneral(values).saved);
  EXPECT_EQ(shed().Precip_Zone(), "2.0");
  EXPECT_EQ(pages_.loadGeneral().zone, "2.0");
}

TEST_F(WatershedWizardPagesTest, AnAreaOrElevationThatIsNoNumberIsRefusedWithABeepAndNothingWritten) {
  GeneralPageValues values = general();
  values.id = "WS777";
  // "12 acres" is not a number and focuses txtArea. Once the area is fixed, the empty elevation
  // focuses txtElevation. That is two beeps in all, with the ID still unwritten.
  values.area = "12 acres";
  PageVerdict verdict = pages_.saveGeneral(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(verdict.focus, "txtArea");
  values.area = "12";
  values.elevation = "";
  verdict = pages_.saveGeneral(values);
  EXPECT_EQ(verdict.focus, "txtElevation");
  EXPECT_EQ(messages_.beeps(), 2);
  EXPECT_EQ(element().Elem_ID(), "WS001");
}

TEST_F(WatershedWizardPagesTest, ARefusedIdWritesNothingAndSelectsTheId) {
  // With JNC001 already in the project, "jnc001" is upper-cased before the duplicate check, so it
  // collides. The verdict selects the whole ID for retyping.
  fixture_.addElement("JNC001");
  GeneralPageValues values = general();
  values.id = "jnc001";
  const PageVerdict verdict = pages_.saveGeneral(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(verdict.focus, "txtElemID");
  EXPECT_EQ(verdict.mark, PageVerdict::Mark::SelectAll);
  EXPECT_EQ(values.id, "JNC001") << "the ID goes back upper-cased";
  EXPECT_EQ(messages_.texts(), QStringList{"Element ID \"JNC001\" is already defined; please select a different ID"});
  // "1WS" starts with a digit, so it fails the ID's form rule. The elevation still reads "0", so
  // neither refusal wrote General fields.
  values.id = "1WS";
  EXPECT_FALSE(pages_.saveGeneral(values).saved);
  EXPECT_EQ(messages_.texts().last(),
            "Please enter a valid alphanumeric ID starting with a letter and containing up to six characters.");
  EXPECT_EQ(shed().Elev(), "0");
}

TEST_F(WatershedWizardPagesTest, ElevationBelow100InZone3AsksAndNoKeepsTheFirstWrites) {
  GeneralPageValues values = general();
  values.id = "WS002";
  values.area = "640";
  values.areaInSquareMiles = false;
  values.elevation = "50";
  values.zone = "3";
  values.lagMethod = 2;
  values.lag = "30";
  // The fake gives the next box the answer No. That stops the save at the low-elevation question
  // asked for zone 3.
  messages_.answerNext(MessageAnswer::No);
  const PageVerdict verdict = pages_.saveGeneral(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(verdict.focus, "cboPrecipZone");
  EXPECT_EQ(verdict.mark, PageVerdict::Mark::SelectFirstCharacter);
  ASSERT_EQ(messages_.boxes().size(), 1u);
  const gui::testing::ShownBox& box = messages_.boxes()[0];
  EXPECT_EQ(box.text, "Warning: Are the elevation and precipitation zone are correct?");
  EXPECT_EQ(box.icon, MessageIcon::Question);
  EXPECT_EQ(box.buttons, MessageButtons::YesNo);
  EXPECT_EQ(box.helpContext, 7);
  // What came before the warning stays written; what comes after does not.
  EXPECT_EQ(element().Elem_ID(), "WS002");
  EXPECT_EQ(shed().Area(), "-640");
  EXPECT_EQ(shed().Elev(), "50");
  EXPECT_EQ(shed().Precip_Zone(), "3");
  EXPECT_EQ(shed().Lag_switch(), "1");
  EXPECT_EQ(shed().Lag(), "0");

  // Answering Yes lets the same values finish. Lag method 2 is now written as switch "2", with the
  // lag "30".
  messages_.answerNext(MessageAnswer::Yes);
  EXPECT_TRUE(pages_.saveGeneral(values).saved);
  EXPECT_EQ(shed().Lag_switch(), "2");
  EXPECT_EQ(shed().Lag(), "30");

  values.zone = "2";  // no warning elsewhere
  EXPECT_TRUE(pages_.saveGeneral(values).saved);
  // The zone-2 save shows no box, so the count stays at the two questions already asked.
  EXPECT_EQ(messages_.boxes().size(), 2u);
}

TEST_F(WatershedWizardPagesTest, LagLengthsOf5000PassAndACentroidOf5001IsRefusedWithTheMessage) {
  LagPageValues values = pages_.loadLag();
  // A centroid length equal to the watercourse length, 5000 and 5000, passes. One foot more, 5001,
  // is refused below.
  values.watercourseLength = "5000";
  values.centroidLength = "5000";
  values.slope = "0.01";
  values.basinNGiven = true;
  values.basinN = "0.05";
  ASSERT_TRUE(pages_.saveLag(values).saved);
  EXPECT_EQ(shed().Length(), "5000");
  EXPECT_EQ(shed().Lca(), "5000");
  EXPECT_EQ(shed().Slope(), "0.01");
  EXPECT_TRUE(shed().basin_n_bol());
  EXPECT_EQ(shed().basin_n(), "0.05");
  EXPECT_TRUE(messages_.boxes().empty());

  values.centroidLength = "5001";
  values.slope = "0.02";
  const PageVerdict verdict = pages_.saveLag(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(verdict.focus, "txtChannelLength");
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].title, "Invalid Watercourse Value");
  EXPECT_EQ(messages_.boxes()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(messages_.boxes()[0].text,
            "The longest watercourse to centroid must be less than length of the longest watercourse.");
  EXPECT_EQ(messages_.beeps(), 1);
  // On that refusal the focus goes to the watercourse box, with a titled box and a beep. The slope
  // typed alongside, 0.02, is not written either.
  EXPECT_EQ(shed().Lca(), "5000") << "a refused Lag page writes nothing";
  EXPECT_EQ(shed().Slope(), "0.01");
}

TEST_F(WatershedWizardPagesTest, LagCentroidZeroIsRefusedWithoutAMessageAndAZeroWatercourseWithOne) {
  LagPageValues values = pages_.loadLag();
  values.watercourseLength = "100";
  // A zero centroid length is refused with a beep alone. An empty watercourse length is refused
  // with a message box, focused on its own box.
  values.centroidLength = "0";
  PageVerdict verdict = pages_.saveLag(values);
  EXPECT_EQ(verdict.focus, "txtCentroidLength");
  EXPECT_TRUE(messages_.boxes().empty());
  EXPECT_EQ(messages_.beeps(), 1);
  values.centroidLength = "50";
  values.watercourseLength = "";
  verdict = pages_.saveLag(values);
  EXPECT_EQ(verdict.focus, "txtChannelLength");
  EXPECT_EQ(messages_.boxes().size(), 1u);
}

TEST_F(WatershedWizardPagesTest, LagInMilesIsComparedInMilesAndStoredInFeet) {
  LagPageValues values = pages_.loadLag();
  EXPECT_EQ(values.units.unit(), LengthUnits::Unit::Feet);
  // The lengths are compared in the unit shown, where 0.5 is less than 1 mile. They are stored in
  // feet: 1 × 5280 as "5280." and 0.5 × 5280 as "2640.". The values passed in switch to feet, so
  // the page then shows feet.
  values.units.reset(LengthUnits::Unit::Miles);
  values.watercourseLength = "1";
  values.centroidLength = "0.5";
  ASSERT_TRUE(pages_.saveLag(values).saved);
  EXPECT_EQ(values.units.unit(), LengthUnits::Unit::Feet);
  EXPECT_EQ(values.watercourseLength, "5280.");
  EXPECT_EQ(shed().Length(), "5280.");
  EXPECT_EQ(shed().Lca(), "2640.");
  // Shown again, the model's feet.
  const LagPageValues shown = pages_.loadLag();
  EXPECT_EQ(shown.watercourseLength, "5280.");
  EXPECT_EQ(shown.units.unit(), LengthUnits::Unit::Feet);
}

TEST_F(WatershedWizardPagesTest, LandUseAreasPassInEitherUnitAndTheMessageNamesAreaAndTotalWithUnits) {
  // The run reads amounts that total the area in square miles or 640 times
  // it (acres) alike, so the page takes either, whichever unit the area was
  // entered in.
  struct Case {
    // The area is in its stored form, where "-640" is 640 acres and "0.42" is square miles. b goes
    // in R01's B column and c in R05's C column. passes is the expected verdict.
    const char* area;
    QString b, c;
    bool passes;
    const char* inMessage;  // the run's words: "" for the page's
  } cases[] = {
      {"-640", "600", "40", true, ""},
      {"-640", "600", "35", true, ""},
      {"-640", "600", "46", true, ""},
      {"-640", "600", "33", false, "(640 acres; these areas total 633 acres)"},
      {"-640", "600", "47", false, "647, more than the subbasin's area of 640 acres"},
      {"-640", "0.6", "0.4", true, ""},  // 1 square mile
      {"-640", "0.6", "0.42", false, "(640 acres; these areas total 1.02 square miles)"},
      {"0.42", "249", "19.8", true, ""},  // 268.8 acres
      {"0.42", "0.4", "0.02", true, ""},
      {"0.42", "260", "12", false, "272, more than the subbasin's area of 268.8 acres"},
      {"0.42", "0.4", "0.03", false, "(0.42 square miles; these areas total 0.43 square miles)"},
      // The total is in the unit whose area it lies nearer to, by ratio:
      // 1 square mile (640 acres) parts at 25.3.
      {"-640", "20", "5", false, "(640 acres; these areas total 25 square miles)"},
      {"-640", "20", "6", false, "(640 acres; these areas total 26 acres)"},
      {"-640", "", "", false, "(640 acres; these areas total 0 acres)"},
      {"0.42", "", "", false, "(0.42 square miles; these areas total 0 square miles)"},
  };
  // Traced for 640 acres: 600 plus 35, 40 or 46 passes, while 633 gets the page's message and 647
  // the run's. For 0.42 square miles (268.8 acres), 268.8 acres or 0.42 square miles pass. For the
  // unit of the total, 25 lies 25 times from 1 square mile but 25.6 times from 640, so it reads as
  // square miles. 26 lies 26 times from 1 square mile but 24.6 times from 640, so it reads as
  // acres.
  for (const Case& c : cases) {
    const std::string name = std::string(c.area) + ": " + c.b.toStdString() + " + " + c.c.toStdString();
    shed().Area(c.area);
    LandUseTableValues values = table(18, 3);
    values.rows[0] = {c.b, "", ""};
    values.rows[4] = {"", c.c, ""};
    messages_.clearRecord();
    // Reads R05's stored C amount, or "" while R05 has no row. Taking it before each save lets a
    // refused case show that nothing changed, even after an earlier passing case wrote R05.
    const auto storedC = [&] {
      const std::shared_ptr<model::LossRate> row = shed().LossRates()->item("R05");
      return row ? row->TypeC() : std::string();
    };
    const std::string before = storedC();
    const PageVerdict verdict = pages_.saveLandSoil(values);
    EXPECT_EQ(verdict.saved, c.passes) << name;
    if (c.passes) continue;
    ASSERT_EQ(messages_.boxes().size(), 1u) << name;
    // A message starting with "(" is the page's own total check. It asks the wizard to reload the
    // grid, titled "Velmora", with one beep.
    if (QString(c.inMessage).startsWith('(')) {
      EXPECT_TRUE(verdict.reload);
      EXPECT_EQ(messages_.boxes()[0].text, QStringLiteral("The land use areas should total to the watershed area ") +
                                               c.inMessage + QStringLiteral("; please adjust."))
          << name;
      EXPECT_EQ(messages_.boxes()[0].title, "Velmora");
      EXPECT_EQ(messages_.beeps(), 1);
      continue;
    }
    // More than the area, which the run refuses: in its words, before any
    // row is written.
    EXPECT_EQ(verdict.focus, "fgSoilType");
    EXPECT_EQ(messages_.boxes()[0].text,
              QStringLiteral("The land-use table of the loss rate holds land-use amounts that total ") + c.inMessage +
                  "; the amounts are read as acres, their total being neither about 100 (percentages), about 1 "
                  "(fractions) nor about the area in square miles, and they cover at most the subbasin: make them "
                  "add up to its area, or give them as percentages or fractions.")
        << name;
    // The run's refusal is titled "Invalid Value" and leaves R05's stored amount as it was.
    EXPECT_EQ(messages_.boxes()[0].title, "Invalid Value");
    EXPECT_EQ(storedC(), before) << "nothing is written";
  }
}

TEST_F(WatershedWizardPagesTest, LandUsePercentagesAndFractionsHaveTheirBands) {
  struct Case {
    // With percentage on, both cells go in row 1 (R02). The total must be 100 or 1 closely: 100
    // and 1 pass, but 99, 101, 0.98 and 1.02 fail, as does an empty row totalling 0.
    std::vector<QString> cells;
    bool passes;
  } cases[] = {{{"60", "40"}, true},     {{"60", "41"}, false},    {{"60", "39"}, false}, {{"0.6", "0.4"}, true},
               {{"0.6", "0.42"}, false}, {{"0.6", "0.38"}, false}, {{"", ""}, false}};
  for (const Case& c : cases) {
    LandUseTableValues values = table(18, 3);
    values.percentage = true;
    values.rows[1] = {c.cells[0], c.cells[1], ""};
    messages_.clearRecord();
    const PageVerdict verdict = pages_.saveLandSoil(values);
    EXPECT_EQ(verdict.saved, c.passes) << c.cells[0].toStdString() << " " << c.cells[1].toStdString();
    if (!c.passes) {
      EXPECT_EQ(messages_.texts(),
                QStringList{"The land use percentage or fraction should total 1 or 100 respectively; please adjust."});
    }
  }
}

TEST_F(WatershedWizardPagesTest, AFailedLandUseTotalKeepsTheRowsAndWritesTheChoice) {
  // Adds a stored R01 with every amount zero. The percentage save of R03 then totals 30 + 20 + 10
  // = 60, which fails.
  shed().LossRates()->Add("R01");  // a stored row of zeros
  LandUseTableValues values = table(18, 3);
  values.percentage = true;
  values.rows[2] = {"30", "20", "10"};
  const PageVerdict verdict = pages_.saveLandSoil(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_TRUE(shed().SpecFractionLossRate()) << "the choice is written with the failure";
  // After the failed total the rows and the percentage choice are still written. Only R03 gains a
  // row; the 16 land uses left empty gain none, and R01's zeros stay stored.
  ASSERT_EQ(shed().LossRates()->Count(), 2) << "a land use without a row gains one only for a value";
  EXPECT_EQ(shed().LossRates()->item("R03")->TypeB(), "30");
  EXPECT_EQ(shed().LossRates()->item("R01")->TypeB(), "0") << "a stored row of zeros stays";
  // Shown again: zeros show empty, the choice as stored.
  const LandUseTableValues shown = pages_.loadLandSoil(18);
  EXPECT_EQ(shown.rows[2], (QStringList{"30", "20", "10"}));
  EXPECT_EQ(shown.rows[0], (QStringList{"", "", ""}));
  EXPECT_TRUE(shown.percentage);
}

TEST_F(WatershedWizardPagesTest, LandUseTotalsCountStoredRowsTheGridDoesNotShow) {
  // R25 lies outside the 18 shown rows but still counts toward the total. 50 shown plus 50 unshown
  // makes 100 and passes; 100 plus 50 makes 150 and fails.
  shed().LossRates()->Add("R25")->TypeB("50");
  LandUseTableValues values = table(18, 3);
  values.percentage = true;
  values.rows[0] = {"50", "", ""};
  EXPECT_TRUE(pages_.saveLandSoil(values).saved) << "50 shown and 50 not shown make 100";
  EXPECT_EQ(pages_.loadLandSoil(18).rows[0][0], "50");
  values.rows[0] = {"100", "", ""};
  EXPECT_FALSE(pages_.saveLandSoil(values).saved) << "100 shown and 50 not shown make 150";
}

TEST_F(WatershedWizardPagesTest, ChannelRowsWithoutAnAreaAreRemovedAndItsMessagesHaveTitles) {
  // A positive area is in square miles, so 10 here. R01's 6 + 4 matches it. R02 holds no amount,
  // so no row is kept for it, and percentage off writes SpecFractionBasinN false.
  shed().Area("10");
  LandUseTableValues values = table(18, 2);
  values.rows[0] = {"6", "4"};
  values.rows[1] = {"0", ""};
  ASSERT_TRUE(pages_.saveChannel(values).saved);
  EXPECT_EQ(keysOf(*shed().BasinNs()), "R01 ");
  EXPECT_FALSE(shed().SpecFractionBasinN());

  values.rows[0] = {"0", "0"};
  values.rows[3] = {"2", "3"};
  // R01 zeroed and R04 at 2 + 3 = 5 fall short of 10 and are refused. Yet the rows are rewritten:
  // R01 goes and R04 comes. The message gives both totals in square miles.
  const PageVerdict verdict = pages_.saveChannel(values);
  EXPECT_FALSE(verdict.saved);
  EXPECT_EQ(keysOf(*shed().BasinNs()), "R04 ") << "the rows stay written after the failed total";
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].title, "Invalid land use");
  EXPECT_EQ(messages_.boxes()[0].text,
            "The land use areas should total to the watershed area (10 square miles; these areas total 5 square "
            "miles); please adjust.");

  // With percentage on, the same rows fail a different check, with its own title and wording. The
  // percentage choice is still written.
  values.percentage = true;
  messages_.clearRecord();
  EXPECT_FALSE(pages_.saveChannel(values).saved);
  EXPECT_EQ(messages_.boxes()[0].title, "Invalid percentage or fraction");
  EXPECT_EQ(messages_.boxes()[0].text,
            "The land use percentage or fraction should total 1 or 100 respectively; please add the appropriate "
            "values.");
  EXPECT_TRUE(shed().SpecFractionBasinN());
  // Channel rows are shown as stored, zeros included.
  shed().BasinNs()->item("R04")->Undeveloped("0");
  EXPECT_EQ(pages_.loadChannel(18).rows[3], (QStringList{"2", "0"}));
}

TEST_F(WatershedWizardPagesTest, TravelTimeOneWithNoRowsAddsTheOverlandAndGutterRows) {
  // The defaults are upstream land use 1, overland slope ".0" and gutter side slope "0.02". The
  // save adds both the ROF and RGUT rows, in that order, even with overland unchecked. ROF keeps
  // land use 3 and slope 0.3.
  TravelTime1Values values = pages_.loadTravelTime1();
  EXPECT_EQ(values.upstreamLandUse, 1);
  EXPECT_EQ(values.overlandSlope, ".0");
  EXPECT_EQ(values.gutterSideSlope, "0.02");
  values.overland = false;
  values.upstreamLandUse = 3;
  values.overlandSlope = "0.3";
  values.gutter = true;
  values.gutterLength = "400";
  values.gutterSlope = "0.01";
  ASSERT_TRUE(pages_.saveTravelTime1(values).saved);
  EXPECT_EQ(keysOf(*shed().Travelers()), "ROF RGUT ");
  EXPECT_FALSE(shed().UseOverland());
  EXPECT_TRUE(shed().UseGutter());
  const auto overland = shed().Travelers()->item("ROF");
  EXPECT_EQ(overland->TType(), model::ttOverlandFlow);
  EXPECT_EQ(overland->Upstream(), "3");
  EXPECT_EQ(overland->Slope(), "0.3");
  const auto gutter = shed().Travelers()->item("RGUT");
  EXPECT_EQ(gutter->TType(), model::ttGroundFlow);
  EXPECT_EQ(gutter->Length(), "400");
  // A bare side slope of 0.02 is stored as the ratio "0.02:1".
  EXPECT_EQ(gutter->Side_Slope(), "0.02:1");

  const TravelTime1Values shown = pages_.loadTravelTime1();
  EXPECT_EQ(shown.gutterSideSlope, "0.02:1");
  EXPECT_EQ(shown.upstreamLandUse, 3);
  // Saving the shown values again keeps "0.02:1" and the same two keys, so no row is added twice.
  ASSERT_TRUE(pages_.saveTravelTime1(shown).saved);
  EXPECT_EQ(gutter->Side_Slope(), "0.02:1") << "the ratio shown again is stored again";
  EXPECT_EQ(keysOf(*shed().Travelers()), "ROF RGUT ");
}

TEST_F(WatershedWizardPagesTest, GutterBoxesStoreTheirLeadingNumbersAndAZeroSideSlopeStaysZero) {
  TravelTime1Values values = pages_.loadTravelTime1();
  values.gutterLength = "400 ft";
  values.gutterSlope = "abc";
  // Each gutter box keeps only its leading number: "400 ft" is stored as "400" and "abc" as "0". A
  // side slope of 0 is stored as "1:0".
  values.gutterSideSlope = "0";
  ASSERT_TRUE(pages_.saveTravelTime1(values).saved);
  const auto gutter = shed().Travelers()->item("RGUT");
  EXPECT_EQ(gutter->Length(), "400");
  EXPECT_EQ(gutter->Slope(), "0");
  EXPECT_EQ(gutter->Side_Slope(), "1:0");
  ASSERT_TRUE(pages_.saveTravelTime1(pages_.loadTravelTime1()).saved);
  EXPECT_EQ(gutter->Side_Slope(), "1:0") << "saving the page again must not turn 1:0 into 1:1";
}

TEST_F(WatershedWizardPagesTest, ReachesAreCompactedFromRowOneOnTheNextShowing) {
  TravelTime2Values values = pages_.loadTravelTime2();
  values.channelPipe = true;
  // Type "4" is a rectangular channel, "3" a pipe and "5" a trapezoidal channel. Only slots 0 and
  // 2 are filled. The stored R2 and R5 are seeded to show that a save replaces every reach.
  values.reaches[0] = {"4", "1200", "0.004", "10", "300", "0.03"};
  values.reaches[2] = {"3", "800", "0.01", "3", "120", "0.013"};
  shed().Travelers()->Add("R2")->TType(model::ttChannelRect);
  shed().Travelers()->Add("R5")->TType(model::ttChannelRect);
  ASSERT_TRUE(pages_.saveTravelTime2(values).saved);
  // Reaches are keyed by their slot, so slot 2 becomes R3, and the seeded R2 and R5 are removed.
  EXPECT_EQ(keysOf(*shed().Travelers()), "R1 R3 ");
  EXPECT_TRUE(shed().UseChannelPipe());
  const auto pipe = shed().Travelers()->item("R3");
  EXPECT_EQ(pipe->TType(), model::ttPipe);
  EXPECT_EQ(pipe->Length(), "800");
  EXPECT_EQ(pipe->Slope(), "0.01");
  EXPECT_EQ(pipe->Depth_Width(), "3");
  EXPECT_EQ(pipe->Design_Q(), "120");
  EXPECT_EQ(pipe->Mann_n(), "0.013");

  // Loading moves the reaches up with no gap, so R3 shows in slot 1. Saving those values renumbers
  // it as R2.
  const TravelTime2Values shown = pages_.loadTravelTime2();
  EXPECT_EQ(shown.reaches[0].type, "4");
  EXPECT_EQ(shown.reaches[1].type, "3");
  EXPECT_EQ(shown.reaches[1].length, "800");
  EXPECT_EQ(shown.reaches[2].type, "");
  EXPECT_TRUE(shown.warnings.empty());
  ASSERT_TRUE(pages_.saveTravelTime2(shown).saved);
  EXPECT_EQ(keysOf(*shed().Travelers()), "R1 R2 ");
  EXPECT_EQ(shed().Travelers()->item("R2")->Length(), "800");
}

TEST_F(WatershedWizardPagesTest, TheReachSlopeIsStoredAsItsTextAndOtherCellsAsNumbers) {
  TravelTime2Values values = pages_.loadTravelTime2();
  // The slope is kept as typed, trailing zero included. The unreadable depth "abc" and the empty
  // design flow are stored as "0".
  values.reaches[0] = {"5", "1200", "0.00040", "abc", "", "0.035"};
  ASSERT_TRUE(pages_.saveTravelTime2(values).saved);
  const auto reach = shed().Travelers()->item("R1");
  EXPECT_EQ(reach->Length(), "1200");
  EXPECT_EQ(reach->Slope(), "0.00040");
  EXPECT_EQ(reach->Depth_Width(), "0");
  EXPECT_EQ(reach->Design_Q(), "0");
}

TEST_F(WatershedWizardPagesTest, AReachWithoutManningsNIsRefusedBeforeAnyReachIsWritten) {
  // Three reaches saved first give R1 to R3, with a pipe at R2 whose n is 0.013.
  TravelTime2Values first = pages_.loadTravelTime2();
  first.reaches[0] = {"4", "1000", "0.004", "8", "200", "0.03"};
  first.reaches[1] = {"3", "500", "0.01", "2", "50", "0.013"};
  first.reaches[2] = {"4", "300", "0.004", "6", "100", "0.03"};
  ASSERT_TRUE(pages_.saveTravelTime2(first).saved);
  const std::string before = keysOf(*shed().Travelers());

  // The first row dropped and the pipe's n cleared: a save that wrote
  // rows 1 and 2 and stopped would leave the pipe in "R1" and again in "R2".
  TravelTime2Values edited = first;
  edited.channelPipe = true;
  edited.reaches[0] = edited.reaches[1];
  edited.reaches[0].manningsN = "0";
  edited.reaches[1] = edited.reaches[2];
  edited.reaches[2] = {};
  // Row 1, now the pipe, has n "0", so the save is refused with no icon and help context 7. The
  // keys, R1's rectangular type, R2's n and the pipe choice all stay as before.
  const PageVerdict verdict = pages_.saveTravelTime2(edited);
  EXPECT_FALSE(verdict.saved);
  ASSERT_EQ(messages_.boxes().size(), 1u);
  EXPECT_EQ(messages_.boxes()[0].text, "You must specify a Manning's \"n\" in row 1");
  EXPECT_EQ(messages_.boxes()[0].icon, MessageIcon::None);
  EXPECT_EQ(messages_.boxes()[0].helpContext, 7);
  EXPECT_EQ(keysOf(*shed().Travelers()), before);
  EXPECT_EQ(shed().Travelers()->item("R1")->TType(), model::ttChannelRect);
  EXPECT_EQ(shed().Travelers()->item("R2")->Mann_n(), "0.013");
  EXPECT_FALSE(shed().UseChannelPipe()) << "nothing of the page is written";

  // A rectangular channel needs no n; a trapezoidal one does.
  edited.reaches[0] = {"4", "100", "0.01", "5", "10", ""};
  edited.reaches[1] = {"5", "100", "0.01", "5", "10", ""};
  messages_.clearRecord();
  EXPECT_FALSE(pages_.saveTravelTime2(edited).saved);
  // Row 1 is type 4, a rectangular channel with no n, and passes. Row 2 is type 5, trapezoidal,
  // and is the one named.
  EXPECT_EQ(messages_.texts(), QStringList{"You must specify a Manning's \"n\" in row 2"});
}

TEST_F(WatershedWizardPagesTest, LoadingReachesWithoutManningsNWarnsForPipesAndTrapezoids) {
  model::Travelers& rows = *shed().Travelers();
  // ROF is the overland row and takes no reach number, so R1 to R5 are reaches 1 to 5. R1's pipe
  // has an n and R2's rectangular channel needs none. The pipe R3 and the trapezoids R4 (no n) and
  // R5 (an empty n) give the three warnings.
  rows.Add("ROF")->TType(model::ttOverlandFlow);
  const auto pipe = rows.Add("R1");
  pipe->TType(model::ttPipe);
  pipe->Mann_n("0.013");
  rows.Add("R2")->TType(model::ttChannelRect);
  rows.Add("R3")->TType(model::ttPipe);
  rows.Add("R4")->TType(model::ttChannelTrap);
  const auto empty = rows.Add("R5");
  empty->TType(model::ttChannelTrap);
  empty->Mann_n("");
  const TravelTime2Values values = pages_.loadTravelTime2();
  ASSERT_EQ(values.warnings.size(), 3u);
  pages_.showReachWarnings(values);
  EXPECT_EQ(messages_.texts(), (QStringList{"Warning: You must specify a Manning's 'n' for the pipe in row 3",
                                            "Warning: You must specify a Manning's 'n' for the trapezoidal in row 4",
                                            "Warning: You must specify a Manning's 'n' for the trapezoidal in row 5"}));
  // Each warning shows as a question box with help context 7 and its own beep.
  EXPECT_EQ(messages_.boxes()[0].icon, MessageIcon::Question);
  EXPECT_EQ(messages_.boxes()[0].helpContext, 7);
  EXPECT_EQ(messages_.beeps(), 3);
}

TEST_F(WatershedWizardPagesTest, MoreThanEightReachesShowTheFirstEight) {
  model::Travelers& rows = *shed().Travelers();
  // Nine reaches keyed X1 to X9 with lengths 100 to 900 show by position whatever their keys. The
  // eighth shown is X8's 800.
  for (int i = 1; i <= 9; ++i) {
    const auto reach = rows.Add("X" + std::to_string(i));
    reach->TType(model::ttChannelRect);
    reach->Length(std::to_string(i * 100));
  }
  const TravelTime2Values values = pages_.loadTravelTime2();
  EXPECT_EQ(values.reaches[0].length, "100");
  EXPECT_EQ(values.reaches[7].length, "800");
}

}  // namespace
}  // namespace velmora::editors
