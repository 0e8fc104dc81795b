// The watershed wizard as a window: its page flows and Back paths driven
// by the buttons, the field rules on leaving a box, the zone refusal, the
// length units, Undo, the caption, help, the enabled states, the editor
// launcher opening it, and a subbasin without its elevation and zone under
// a historical storm.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/rules/field_text.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/subshed.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/scoped_locale.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

using gui::EditorGrid;
using Page = WizardPage;

// Each test seeds the fixture's subshed, calls open(), drives the wizard with real mouse and key
// events, then checks three things: the widgets, what the fake services recorded (beeps, message
// boxes, help calls) and the model.
class WatershedWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts with a nonzero watercourse and centroid length. A test that needs other
    // values, or other model flags, sets them before open().
    shed().Length("5000");
    shed().Lca("2000");
  }

  void open() {
    // Building a new wizard replaces any earlier one in wizard_. Tests that reopen, such as the
    // Undo table test and the historical-storm test, rely on this to pick up model changes made
    // between openings.
    wizard_ = std::make_unique<frmWizWatershed>(fixture_.shared(), fixture_.project().LandUseDescriptions(),
                                                fakes_.services());
    // ASSERT_NO_FATAL_FAILURE inside a void helper returns only from open itself. The test body
    // keeps running, and gtest still marks the test failed.
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(*wizard_));
  }

  template <class T = QWidget>
  T* child(const char* name) {
    T* found = wizard_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // Check boxes and options take a click on their box or text, which
  // stands at their left.
  void click(const char* name) {
    QWidget* target = child(name);
    const bool option = qobject_cast<QCheckBox*>(target) != nullptr || qobject_cast<QRadioButton*>(target) != nullptr;
    // For an option, a box 20 px high is clicked at (8, 10), on its indicator. A line edit or
    // button is clicked at the centre of its rect.
    const QPoint at = option ? QPoint(8, target->height() / 2) : target->rect().center();
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
  }

  void type(const char* name, const QString& text) {
    auto* box = child<QLineEdit>(name);
    // The focus is given with a non-mouse reason, and the text arrives as separate key events. The
    // helper never leaves the box, so a rule that runs on leaving fires only when the test then
    // tabs away or clicks elsewhere.
    box->setFocus(Qt::OtherFocusReason);
    box->clear();
    QTest::keyClicks(box, text);
  }

  // currentPage is dereferenced directly, so this is valid only after open().
  Page page() { return *wizard_->currentPage(); }

  // Presses Next until Finished, then Back until General.
  std::vector<Page> pagesForward() {
    // The list starts with the page already shown. The cap of 10 entries ends the loop when a
    // refusal keeps Next on one page; the repeated page then shows in the list the test compares.
    std::vector<Page> pages{page()};
    while (page() != Page::Finished && pages.size() < 10) {
      click("cmdNext");
      pages.push_back(page());
    }
    return pages;
  }
  std::vector<Page> pagesBack() {
    // Mirrors pagesForward, pressing Back and stopping at General, with the same cap of 10.
    std::vector<Page> pages{page()};
    while (page() != Page::General && pages.size() < 10) {
      click("cmdBack");
      pages.push_back(page());
    }
    return pages;
  }

  // This is the subshed behind fixture_.shared(), which the wizard edits. Tests write to it before
  // open() and read it after a save to see what was stored.
  model::Subshed& shed() { return fixture_.subshed(); }

  testing::SubbasinProject fixture_;
  gui::testing::FakeServices fakes_;
  // Members are destroyed in reverse order, so the wizard goes first, before the fakes and the
  // fixture it was built on.
  std::unique_ptr<frmWizWatershed> wizard_;
};

TEST_F(WatershedWizardTest, OpensOnTheGeneralPageWithItsCaptionButtonsAndHelpContext) {
  open();
  EXPECT_EQ(page(), Page::General);
  // The caption is the wizard's name, the current page's title and the element ID in brackets.
  EXPECT_EQ(wizard_->windowTitle(), "Watershed Wizard - Watershed Properties [WS001]");
  EXPECT_EQ(child<QStackedWidget>("stkPages")->currentWidget()->objectName(), "fraGeneral");
  EXPECT_FALSE(child("cmdBack")->isEnabled());
  EXPECT_TRUE(child("cmdNext")->isEnabled());
  EXPECT_EQ(wizard_->property("helpContext").toInt(), 7);
  EXPECT_EQ(child<QPushButton>("cmdCancel")->text(), "&Undo");
  EXPECT_EQ(child<QPushButton>("cmdCancel")->toolTip(), "Reverts this form to previous values");
  EXPECT_EQ(child<QPushButton>("cmdBack")->toolTip(), "Saves changes and goes to next step");
  // The generated ID starts selected, so the first typed key replaces it.
  EXPECT_EQ(child<QLineEdit>("txtElemID")->selectedText(), "WS001") << "a generated ID is selected";
  EXPECT_EQ(child<QComboBox>("cboPrecipZone")->count(), 3);
  EXPECT_EQ(child<EditorGrid>("fgSoilType")->rowCountWithHeader(), 19);
  EXPECT_EQ(child<EditorGrid>("fgChannelPipe")->displayText(0, 6), "Manning's n");
}

TEST_F(WatershedWizardTest, AGivenLagWithBothGivenGoesStraightToFinishedAndBack) {
  open();
  click("optLag_3");
  click("optLossRate_1");
  click("optPctImp_1");
  // A given lag with given loss and impervious values skips every page in between, in both
  // directions.
  EXPECT_EQ(pagesForward(), (std::vector<Page>{Page::General, Page::Finished}));
  EXPECT_EQ(wizard_->windowTitle(), "Watershed Wizard - Finished [WS001]");
  // On Finished only Finish remains enabled, and the help context drops to 0.
  EXPECT_FALSE(child("cmdNext")->isEnabled());
  EXPECT_FALSE(child("cmdCancel")->isEnabled());
  EXPECT_FALSE(child("cmdHelp")->isEnabled());
  EXPECT_TRUE(child("cmdFinish")->isEnabled());
  EXPECT_EQ(wizard_->CurrentHelpContext(), 0);
  EXPECT_EQ(pagesBack(), (std::vector<Page>{Page::Finished, Page::General}));
  // Leaving General saved the lag choice, so the model reads "3" for optLag_3.
  EXPECT_EQ(shed().Lag_switch(), "3");
}

TEST_F(WatershedWizardTest, ALagFromBasinNComputedRunsThroughLagLandUseAndChannelPages) {
  open();
  click("optLag_2");
  // Back retraces exactly the forward path in reverse.
  EXPECT_EQ(pagesForward(),
            (std::vector<Page>{Page::General, Page::Lag, Page::LandSoil, Page::Channel, Page::Finished}));
  EXPECT_EQ(pagesBack(), (std::vector<Page>{Page::Finished, Page::Channel, Page::LandSoil, Page::Lag, Page::General}));
}

TEST_F(WatershedWizardTest, ALagFromTravelTimesRunsThroughBothTravelTimePages) {
  open();
  click("optLag_1");
  click("optLossRate_1");
  EXPECT_EQ(pagesForward(),
            (std::vector<Page>{Page::General, Page::LandSoil, Page::TravelTime1, Page::TravelTime2, Page::Finished}));
  EXPECT_EQ(pagesBack(),
            (std::vector<Page>{Page::Finished, Page::TravelTime2, Page::TravelTime1, Page::LandSoil, Page::General}));
  // Passing both travel-time pages writes the overland and gutter rows into the model's travelers.
  EXPECT_EQ(shed().Travelers()->Count(), 2) << "the overland and gutter rows";
}

TEST_F(WatershedWizardTest, ZoneFourTurnsTheBoxRedAndStaysAndTwoAndAHalfIsRefusedInTheRunsWords) {
  open();
  auto* zone = child<QComboBox>("cboPrecipZone");
  zone->setFocus(Qt::OtherFocusReason);
  zone->lineEdit()->selectAll();
  // "4" is not in the zone list. The rule answers with one beep and a red box, and shows no
  // message box.
  QTest::keyClicks(zone->lineEdit(), "4");
  click("cmdNext");
  EXPECT_EQ(page(), Page::General);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == zone || zone->isAncestorOf(focus)) << "the zone box takes the focus";
  EXPECT_EQ(zone->lineEdit()->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(fakes_.messages.beeps(), 1);
  EXPECT_TRUE(fakes_.messages.boxes().empty());

  zone->lineEdit()->selectAll();
  QTest::keyClicks(zone->lineEdit(), "2.5");
  // Any edit to the text restores the normal colour before the box is left again.
  EXPECT_NE(zone->lineEdit()->palette().color(QPalette::Base), QColor(Qt::red)) << "editing clears the red";
  click("cmdNext");
  EXPECT_EQ(page(), Page::General) << "the run takes a whole zone alone";
  // "2.5" is refused with a message rather than a beep, because it is not a whole number.
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"The precipitation zone \"2.5\" is not a whole number; it is 1, 2 or 3."});
  // Neither refusal reached the model; the stored zone is still the fixture's "1".
  EXPECT_EQ(shed().Precip_Zone(), "1");

  zone->lineEdit()->selectAll();
  QTest::keyClicks(zone->lineEdit(), "2");
  click("cmdNext");
  EXPECT_NE(page(), Page::General);
  // An accepted whole zone lets Next leave General and is written as typed.
  EXPECT_EQ(shed().Precip_Zone(), "2");
}

TEST_F(WatershedWizardTest, AChangedIdShowsInTheCaptionOfTheNextPage) {
  open();
  type("txtElemID", "ws010");
  click("cmdNext");
  // The lowercase ID is stored and shown in upper case, and the new caption already carries it on
  // the next page.
  EXPECT_EQ(wizard_->windowTitle(), "Watershed Wizard - Land Use and Soil Group [WS010]");
  EXPECT_EQ(fixture_.element().Elem_ID(), "WS010");
}

TEST_F(WatershedWizardTest, ARefusedFieldKeepsTheFocusAndUndoStillRestoresThePage) {
  open();
  type("txtArea", "abc");
  // Tab out of a box holding a refused text leaves the focus where it was.
  QTest::keyClick(child("txtArea"), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), child("txtArea"));
  click("cmdNext");
  EXPECT_EQ(page(), Page::General) << "the refused field blocks Next";
  // Undo restores the page from the model, so the area reads "0" again. That text no longer blocks
  // Next.
  click("cmdCancel");
  EXPECT_EQ(child<QLineEdit>("txtArea")->text(), "0");
  click("cmdNext");
  EXPECT_EQ(page(), Page::LandSoil) << "after Undo the wizard moves on";
}

TEST_F(WatershedWizardTest, EscapeUndoesAndTheTitleBarClosesWithoutSaving) {
  open();
  type("txtElevation", "55");
  // Escape in a box acts as Undo. It does not close the wizard.
  QTest::keyClick(child("txtElevation"), Qt::Key_Escape);
  EXPECT_EQ(child<QLineEdit>("txtElevation")->text(), "0");
  EXPECT_TRUE(wizard_->isVisible());
  type("txtElevation", "1500");
  // Closing from the title bar hides the wizard without saving, so the typed 1500 never reaches
  // the model.
  wizard_->close();
  EXPECT_FALSE(wizard_->isVisible());
  EXPECT_EQ(shed().Elev(), "0");
}

TEST_F(WatershedWizardTest, EachBoxKeepsTheFocusOnATextItsRuleRefusesAndLetsAnAcceptedOneGo) {
  shed().UseGutter(true);  // the gutter boxes take input
  open();
  click("optLag_3");
  click("optLossRate_1");
  click("optPctImp_1");
  // Each box is left by a click into another box of its page (Tab may
  // reach Undo or Help, which run no rule).
  struct Case {
    // The page is where the box lives, reached with ShowPage. That call bypasses Next and the
    // rules of the pages before it.
    Page page;
    const char* box;
    QString refused;
    QString accepted;
    // The leftFor box is the one clicked to leave the box under test. It lies on the same page and
    // runs its own rule only when it is itself left.
    const char* leftFor;
  } cases[] = {
      {Page::General, "txtArea", "-0.5", "0.5", "txtElemID"},
      {Page::General, "txtElevation", "abc", "450", "txtElemID"},
      {Page::General, "txtElevation", "-10", "0", "txtElemID"},
      {Page::General, "txtImpervious", "101", "100", "txtElemID"},
      {Page::General, "txtImpervious", "-1", "0", "txtElemID"},
      {Page::General, "cboPrecipZone", "two", "2", "txtElemID"},
      {Page::General, "txtLag", "", "12.5", "txtElemID"},
      {Page::General, "txtLoss", "0.2 in/hr", "0.2", "txtElemID"},
      {Page::Lag, "txtChannelLength", "-100", "5000", "txtSlope"},
      {Page::Lag, "txtCentroidLength", "half", "2500", "txtSlope"},
      {Page::Lag, "txtSlope", "", "0.01", "txtChannelLength"},
      {Page::Lag, "txtBasinN", "n", "0.05", "txtChannelLength"},
      {Page::TravelTime1, "txtGutterLength", "long", "300", "txtGutterSlope"},
      {Page::TravelTime1, "txtGutterSlope", "1:50", "0.02", "txtGutterLength"},
      {Page::TravelTime1, "txtGutterSideSlope", "", "0.02", "txtGutterLength"},
      {Page::TravelTime1, "txtGutterSideSlope", "0,02", "2:1", "txtGutterLength"},  // 0 cut from 0,02
      {Page::TravelTime1, "txtGutterSideSlope", "1:2,5", "1:2.5", "txtGutterLength"},
  };
  // Each box first gets its refused text, then its accepted one, so the box ends in a valid state.
  // Later cases on the same page can then leave it freely; for example, txtElevation is tried
  // twice.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box + std::string(" ") + c.refused.toStdString());
    if (page() != c.page) wizard_->ShowPage(c.page);
    auto* zone = qobject_cast<QComboBox*>(child(c.box));
    // For the zone combo, the key events and the focus check go to its line edit.
    QLineEdit* box = zone != nullptr ? zone->lineEdit() : child<QLineEdit>(c.box);
    QWidget* other = child(c.leftFor);
    // A disabled box could not take the focus at all, and its case would prove nothing. That is
    // why the gutter boxes are switched on before open().
    ASSERT_TRUE(box->isEnabled());
    const auto typeAndLeave = [&](const QString& text) {
      box->setFocus(Qt::MouseFocusReason);
      // Selecting all and deleting before typing makes the empty-text cases really leave the box
      // empty.
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      QTest::keyClicks(box, text);
      // The click moves the focus to the other box only when the leaving rule accepts the text.
      QTest::mouseClick(other, Qt::LeftButton);
    };
    typeAndLeave(c.refused);
    EXPECT_TRUE(box->hasFocus()) << "refused";
    typeAndLeave(c.accepted);
    EXPECT_TRUE(other->hasFocus()) << "accepted";
  }
}

// The area box takes only an area the run takes: what it would store in
// its unit is refused as the box is left, in the run's words, where the run
// would refuse it ("-0" in square miles would reopen as 0 acres), and the
// General page writes no such area, also one whose unit was changed after
// the box was left.
TEST_F(WatershedWizardTest, TheAreaBoxRefusesAnAreaTheRunRefusesInTheRunsWords) {
  shed().Area("0.3");
  open();
  // Several cases end with this text, so it is held once and joined to the typed value and the
  // rule.
  const QString kCarriedAsZero =
      QStringLiteral("is too small: the HEC-1 input file carries its square miles with 4 decimals, as 0");
  struct Case {
    const char* unit;
    QString typed;
    QString fault;
  } cases[] = {
      {"optAreaUnits_1", "-0", "is 0"},
      {"optAreaUnits_0", "-0", "is 0"},
      {"optAreaUnits_1", "0", "is 0"},
      {"optAreaUnits_0", "0.000", "is 0"},
      {"optAreaUnits_1", "1e-46", "is too small: the run reads it as 0 square miles"},
      {"optAreaUnits_0", "1e-43", "is too small: the run reads it as 0 square miles"},
      {"optAreaUnits_1", "0.00001", kCarriedAsZero},
      {"optAreaUnits_0", "0.03", kCarriedAsZero},  // 0.0000469 square miles
      {"optAreaUnits_1", "1e39", "is out of range"},
  };
  // Every area refusal ends with the same rule sentence, after the case's own fault.
  const QString rule = QStringLiteral("; a subbasin's area is in square miles, or minus the acres, and not 0.");
  for (const Case& c : cases) {
    SCOPED_TRACE((c.typed + " " + c.unit).toStdString());
    // Typing "1" first gives the box an accepted value. The unit click can then leave it, even
    // though the previous case left a refused text holding the focus.
    type("txtArea", "1");
    click(c.unit);
    ASSERT_TRUE(child<QRadioButton>(c.unit)->isChecked());
    // Clearing the record makes the single-box check count only this case's refusal.
    fakes_.messages.clearRecord();
    type("txtArea", c.typed);
    click("txtElemID");
    EXPECT_EQ(QApplication::focusWidget(), child("txtArea")) << "the box keeps the focus";
    ASSERT_EQ(fakes_.messages.boxes().size(), 1u);
    EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
    EXPECT_EQ(fakes_.messages.boxes()[0].title, "Invalid Value");
    // For example "-0" gives: The area "-0" is 0, followed by the rule sentence.
    EXPECT_EQ(fakes_.messages.boxes()[0].text, "The area \"" + c.typed + "\" " + c.fault + rule);
    click("cmdNext");
    EXPECT_EQ(page(), Page::General);
    // No refusal wrote anything; the fixture's 0.3 stays.
    EXPECT_EQ(shed().Area(), "0.3") << "nothing is stored";
  }

  // 0.01 square miles reach the BA card, 0.01 acres do not.
  type("txtArea", "0.01");
  // Clicking square miles leaves the box while 0.01 is accepted in that unit. The switch to acres
  // comes after the box was left, so only Next can refuse it.
  click("optAreaUnits_1");
  click("optAreaUnits_0");
  fakes_.messages.clearRecord();
  click("cmdNext");
  EXPECT_EQ(page(), Page::General);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"The area \"0.01\" " + kCarriedAsZero + rule});
  EXPECT_EQ(QApplication::focusWidget(), child("txtArea"));
  EXPECT_EQ(shed().Area(), "0.3");

  type("txtArea", "0.5");
  click("cmdNext");
  EXPECT_EQ(page(), Page::LandSoil);
  // 0.5 typed under acres is stored as -0.5, matching "minus the acres" in the rule text.
  EXPECT_EQ(shed().Area(), "-0.5");
}

TEST_F(WatershedWizardTest, UndoOnATablePageShowsTheStoredSpecifiedAsAgain) {
  shed().Lag_switch("2");  // the Channel information page is on the way
  struct Case {
    Page page;
    const char* percentage;
    const char* absolute;
    bool stored;  // true: percentages
  } cases[] = {
      {Page::LandSoil, "optSoilGivenIn_0", "optSoilGivenIn_1", false},
      {Page::LandSoil, "optSoilGivenIn_0", "optSoilGivenIn_1", true},
      {Page::Channel, "optChannelGivenIn_0", "optChannelGivenIn_1", false},
      {Page::Channel, "optChannelGivenIn_0", "optChannelGivenIn_1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.percentage) + (c.stored ? " stored" : ""));
    // Both flags are set alike, so whichever table page the case opens reads the stored choice it
    // is meant to show.
    shed().SpecFractionLossRate(c.stored);
    shed().SpecFractionBasinN(c.stored);
    // A fresh wizard per case makes the page load the flags just written.
    open();
    wizard_->ShowPage(c.page);
    ASSERT_EQ(child<QRadioButton>(c.percentage)->isChecked(), c.stored);
    // The click chooses the option opposite to the stored one, so Undo has a change to revert.
    click(c.stored ? c.absolute : c.percentage);
    ASSERT_NE(child<QRadioButton>(c.percentage)->isChecked(), c.stored);
    click("cmdCancel");
    EXPECT_EQ(child<QRadioButton>(c.percentage)->isChecked(), c.stored);
    EXPECT_EQ(child<QRadioButton>(c.absolute)->isChecked(), !c.stored);
    // Undo only reloads the page; the flag in the model is unchanged.
    EXPECT_EQ(shed().SpecFractionLossRate(), c.stored) << "Undo writes nothing";
  }
}

// An open-space overland slope is below 0.5 and, as the run takes it,
// above 0: a slope of 0 or below is refused with the run's words.
TEST_F(WatershedWizardTest, TheOverlandSlopeRuleShowsItsTexts) {
  shed().Lag_switch("1");
  shed().Inf_Rate_bol(true);
  // With the loss rate and imperviousness given in the model, a single Next leads from General
  // straight to TravelTime1.
  shed().Pct_Imp_bol(true);
  open();
  click("cmdNext");
  ASSERT_EQ(page(), Page::TravelTime1);
  // Choosing the third upstream land use enables the slope box. The messages below name it open
  // space (Upstream 3).
  click("optUpLandUse_3");
  ASSERT_TRUE(child("txtOverlandSlope")->isEnabled());
  const QString notAboveZero =
      "The Compute overland-flow time slope \"%1\" is not above 0; the overland time of open space (Upstream 3) is "
      "computed from the slope, which is above 0 ft/ft.";
  const struct {
    QString slope;
    QString message;
  } cases[] = {{"0.5", "Invalid Compute overland-flow time slope. Enter Valid slope"},
               {"0.6", "The Compute overland-flow time slope must be less than 0.5 ft/ft"},
               {"0", notAboveZero.arg("0")},
               {"-0", notAboveZero.arg("-0")},
               {"-0.01", notAboveZero.arg("-0.01")},
               {".0", notAboveZero.arg(".0")},
               // The page would store it empty, which the run reads as no slope.
               {"",
                "The Compute overland-flow time slope is empty; the overland time of open space (Upstream 3) is "
                "computed from the slope, which is above 0 ft/ft."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slope.toStdString());
    fakes_.messages.clearRecord();
    type("txtOverlandSlope", c.slope);
    QTest::keyClick(child("txtOverlandSlope"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child("txtOverlandSlope"));
    EXPECT_EQ(fakes_.messages.texts(), QStringList{c.message});
    // Nor does Next or Finish take it.
    fakes_.messages.clearRecord();
    // Next and Finish each run the slope rule again and each show the message once, hence the two
    // expected texts.
    click("cmdNext");
    EXPECT_EQ(page(), Page::TravelTime1);
    click("cmdFinish");
    EXPECT_TRUE(wizard_->isVisible());
    EXPECT_EQ(fakes_.messages.texts(), (QStringList{c.message, c.message}));
  }
  // None of the refused slopes wrote a travel-time row.
  EXPECT_EQ(shed().Travelers()->Count(), 0) << "no travel-time row is written";
  type("txtOverlandSlope", "0.0001");
  QTest::keyClick(child("txtOverlandSlope"), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), child("txtOverlandSlope")) << "a slope above 0 is taken";
}

// Under de-DE the slope box reads "0,3" and, as the guide says of it, a
// number with "." in any language: "0.3" and "0.25" are taken and stored
// as the run reads them, "-0.1" is refused as the run refuses it, and
// "0.300" (three hundred to de-DE's grouping) is no slope.
TEST_F(WatershedWizardTest, UnderGermanSettingsTheOverlandSlopeTakesANumberWithAPoint) {
  shed().Lag_switch("1");
  shed().Inf_Rate_bol(true);
  shed().Pct_Imp_bol(true);
  // The German locale holds until the test ends, covering the wizard built in open().
  gui::testing::ScopedLocale german(gui::testing::ScopedLocale::germanGermany());
  open();
  click("cmdNext");
  ASSERT_EQ(page(), Page::TravelTime1);
  click("optUpLandUse_3");
  const struct {
    QString slope;
    QString message;  // "" when taken
  } cases[] = {{"0.3", ""},
               {"0.25", ""},
               {"0,3", ""},
               {"-0.1",
                "The Compute overland-flow time slope \"-0.1\" is not above 0; the overland time of open space "
                "(Upstream 3) is computed from the slope, which is above 0 ft/ft."},
               {"0.300", "Invalid Compute overland-flow time slope. Enter Valid slope"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slope.toStdString());
    fakes_.messages.clearRecord();
    type("txtOverlandSlope", c.slope);
    QTest::keyClick(child("txtOverlandSlope"), Qt::Key_Tab);
    // The focus stays in the box exactly when a message is expected.
    EXPECT_EQ(QApplication::focusWidget() == child("txtOverlandSlope"), !c.message.isEmpty());
    EXPECT_EQ(fakes_.messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
  }
  type("txtOverlandSlope", "0.3");
  click("cmdNext");
  EXPECT_EQ(page(), Page::TravelTime2);
  // Under de-DE the slope typed with a point is stored with a point, in the ROF row.
  EXPECT_EQ(shed().Travelers()->item("ROF")->Slope(), "0.3");
}

// Open space chosen, the ".0" a new overland row shows stops Next with
// the run's words though its box never had the focus; unticked, the run
// reads no overland row and the page is saved.
TEST_F(WatershedWizardTest, AnOpenSpaceSlopeOfZeroTheBoxNeverHeldStopsTheSave) {
  shed().Lag_switch("1");
  shed().Inf_Rate_bol(true);
  shed().Pct_Imp_bol(true);
  open();
  click("cmdNext");
  ASSERT_EQ(page(), Page::TravelTime1);
  click("optUpLandUse_3");
  // The new overland row shows ".0", and the box has not yet had the focus.
  ASSERT_EQ(child<QLineEdit>("txtOverlandSlope")->text(), ".0");
  click("cmdNext");
  EXPECT_EQ(page(), Page::TravelTime1);
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"The Compute overland-flow time slope \".0\" is not above 0; the overland time of open space "
                        "(Upstream 3) is computed from the slope, which is above 0 ft/ft."});
  EXPECT_EQ(QApplication::focusWidget(), child("txtOverlandSlope"));
  // The refusal on Next stops the whole save; no travel-time row appears.
  EXPECT_EQ(shed().Travelers()->Count(), 0) << "nothing of the page is written";

  // The box keeps the focus; the check box is unticked with the keyboard's
  // access, which runs no rule.
  child<QCheckBox>("cbOverland")->click();
  ASSERT_FALSE(child<QCheckBox>("cbOverland")->isChecked());
  click("cmdNext");
  EXPECT_EQ(page(), Page::TravelTime2);
  // Unticking adds no message box; the one counted is the earlier refusal, since the record was
  // not cleared.
  EXPECT_EQ(fakes_.messages.boxes().size(), 1u);
}

TEST_F(WatershedWizardTest, TheUnitSwitchThereAndBackLeavesTheStoredLengths) {
  shed().Lag_switch("2");
  shed().Length("1000");
  shed().Lca("450");
  open();
  click("cmdNext");
  ASSERT_EQ(page(), Page::Lag);
  auto* watercourse = child<QLineEdit>("txtChannelLength");
  auto* centroid = child<QLineEdit>("txtCentroidLength");
  // Feet are shown first.
  EXPECT_TRUE(child<QRadioButton>("optUnits_0")->isChecked());
  click("optUnits_1");
  // 1000 / 5280 = 0.1894 shows as 0.189, and 450 / 5280 = 0.0852 shows as 0.085.
  EXPECT_EQ(watercourse->text(), "0.189");
  EXPECT_EQ(centroid->text(), "0.085");
  EXPECT_EQ(shed().Length(), "1000") << "a switch writes nothing";
  click("optUnits_1");
  EXPECT_EQ(watercourse->text(), "0.189") << "choosing the unit shown converts nothing";
  click("optUnits_0");
  // Switching back shows the stored lengths, not 0.189 × 5280 = 997.92.
  EXPECT_EQ(watercourse->text(), "1000.");
  EXPECT_EQ(centroid->text(), "450.");
  click("optUnits_1");
  click("cmdNext");  // saved while shown in miles: "1000." and "450." in feet
  // The converted text "1000." stands for the same number as the stored "1000", which is therefore
  // left as it was.
  EXPECT_EQ(shed().Length(), "1000") << "the stored text already reads as the length";
  EXPECT_EQ(shed().Lca(), "450");
  click("cmdBack");
  ASSERT_EQ(page(), Page::Lag);
  EXPECT_TRUE(child<QRadioButton>("optUnits_0")->isChecked()) << "the page shows feet again";
  // Back reloads the page in feet from the stored text, without the trailing point.
  EXPECT_EQ(watercourse->text(), "1000");
  watercourse->setText("1200");
  click("optUnits_1");
  click("cmdNext");
  // Here the length was typed in feet, switched to miles and saved. It is stored in feet in the
  // converted form "1200." with a trailing point.
  EXPECT_EQ(shed().Length(), "1200.") << "a length changed in miles is stored in feet";
}

TEST_F(WatershedWizardTest, AManningsNRefusalStaysOnTheReachPageAndWritesNothing) {
  shed().Lag_switch("1");
  shed().Inf_Rate_bol(true);
  shed().Pct_Imp_bol(true);
  open();
  click("cmdNext");
  click("cmdNext");
  ASSERT_EQ(page(), Page::TravelTime2);
  auto* grid = child<EditorGrid>("fgChannelPipe");
  EXPECT_EQ(grid->cellText(3, 0), "3");
  // Code 3 in the type column displays as Pipe. Its Manning's n is left empty.
  grid->setCellText(1, 1, "3");
  grid->setCellText(1, 2, "500");
  EXPECT_EQ(grid->displayText(1, 1), "Pipe");
  click("cmdNext");
  EXPECT_EQ(page(), Page::TravelTime2);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"You must specify a Manning's \"n\" in row 1"});
  // The refusal keeps the whole page unwritten, so no R1 row exists yet.
  EXPECT_FALSE(shed().Travelers()->item("R1"));
  grid->setCellText(1, 6, "0.013");
  click("cmdNext");
  EXPECT_EQ(page(), Page::Finished);
  EXPECT_EQ(shed().Travelers()->item("R1")->Mann_n(), "0.013");
}

TEST_F(WatershedWizardTest, LoadingTheReachPageWarnsAboutAPipeWithoutManningsN) {
  shed().Lag_switch("1");
  shed().Inf_Rate_bol(true);
  shed().Pct_Imp_bol(true);
  // The model starts with a pipe row that has no Manning's n.
  shed().Travelers()->Add("R1")->TType(model::ttPipe);
  open();
  click("cmdNext");
  click("cmdNext");
  ASSERT_EQ(page(), Page::TravelTime2);
  EXPECT_EQ(fakes_.messages.texts(), QStringList{"Warning: You must specify a Manning's 'n' for the pipe in row 1"});
  // Loading the page warns once with a beep. It does not keep the wizard from showing the page.
  EXPECT_EQ(fakes_.messages.beeps(), 1);
}

TEST_F(WatershedWizardTest, EnabledStatesFollowTheirChoices) {
  open();
  // Computing the lag from travel times disables the typed lag; the given-lag option enables it.
  click("optLag_1");
  EXPECT_FALSE(child("txtLag")->isEnabled());
  click("optLag_3");
  EXPECT_TRUE(child("txtLag")->isEnabled());
  EXPECT_FALSE(child("txtLoss")->isEnabled());
  click("optLossRate_1");
  EXPECT_TRUE(child("txtLoss")->isEnabled());
  click("optPctImp_1");
  EXPECT_TRUE(child("txtImpervious")->isEnabled());

  wizard_->ShowPage(Page::Lag);
  click("txtBasinN");
  // Clicking into the basin n box also selects the option that makes it count.
  EXPECT_TRUE(child<QRadioButton>("optBasinN_1")->isChecked()) << "clicking into the box chooses Specify";

  wizard_->ShowPage(Page::TravelTime1);
  // The new subbasin starts with overland flow on, its slope box disabled until open space is
  // chosen, and gutter flow off.
  EXPECT_TRUE(child("fraOverland")->isEnabled()) << "the new subbasin computes overland flow";
  EXPECT_FALSE(child("txtOverlandSlope")->isEnabled());
  EXPECT_FALSE(child("fraGutter")->isEnabled()) << "and no gutter flow";
  click("optUpLandUse_3");
  EXPECT_TRUE(child("txtOverlandSlope")->isEnabled());
  click("cbOverland");
  // Unticking overland flow disables its frame and the slope box inside it.
  EXPECT_FALSE(child("fraOverland")->isEnabled());
  EXPECT_FALSE(child("txtOverlandSlope")->isEnabled());
  click("cbGutter");
  EXPECT_TRUE(child("txtGutterSideSlope")->isEnabled());

  wizard_->ShowPage(Page::TravelTime2);
  // The channel and pipe grid stays disabled until its check box is ticked.
  EXPECT_FALSE(child("fgChannelPipe")->isEnabled());
  click("cbUseChannelPipe");
  EXPECT_TRUE(child("fgChannelPipe")->isEnabled());
}

TEST_F(WatershedWizardTest, AZeroIsSelectedWholeWhenItsBoxIsClicked) {
  open();
  auto* area = child<QLineEdit>("txtArea");
  QTest::mouseClick(area, Qt::LeftButton);
  // Queued events run before the selection is read, so a selection made after the click is also
  // seen.
  QApplication::processEvents();
  EXPECT_EQ(area->selectedText(), "0");
}

TEST_F(WatershedWizardTest, HelpOpensThePagesContextAndTheMapButtonTheMap) {
  open();
  click("cmdHelp");
  click("cmdShowMap");
  click("cmdNext");
  click("cmdHelp");
  // The help calls are recorded in order: Help on General, the map button, then Help on the next
  // page. The map button carries its own help context.
  EXPECT_EQ(fakes_.help.contexts(), (std::vector<int>{7, 202, 8}));
  EXPECT_EQ(child("cmdShowMap")->property("helpContext").toInt(), 202);
}

TEST_F(WatershedWizardTest, AWriteTheModelRefusesKeepsThePageOnScreenWithWhatWasTyped) {
  open();
  // The model refuses the elevation: its node has gone.
  shed().PartNode().childElement("Elev").remove();
  type("txtArea", "0.3");
  type("txtElevation", "1500");
  // The failed save on Next leaves the wizard on General.
  click("cmdNext");
  EXPECT_EQ(page(), Page::General);
  click("cmdFinish");
  EXPECT_TRUE(wizard_->isVisible());
  // Next and Finish each report the failed store once, giving two two-part messages.
  ASSERT_EQ(fakes_.messages.twoParts().size(), 2u);
  EXPECT_EQ(fakes_.messages.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  // The typed texts stay on screen; the failed save did not reload the page from the model.
  EXPECT_EQ(child<QLineEdit>("txtArea")->text(), "0.3");
  EXPECT_EQ(child<QLineEdit>("txtElevation")->text(), "1500");
}

TEST_F(WatershedWizardTest, FinishSavesThePageAndCloses) {
  open();
  type("txtElevation", "1500");
  click("cmdFinish");
  EXPECT_FALSE(wizard_->isVisible());
  // Finish saves the page first, then accepts the dialog.
  EXPECT_EQ(wizard_->result(), QDialog::Accepted);
  EXPECT_EQ(shed().Elev(), "1500");
}

// Either convention's separator typed under the other: "0.6" and "1,5" in
// the area box and in a land-use cell are refused (the box keeps the
// focus, the cell beeps and keeps its editor open), nothing is stored, and
// never as 6, 06 or 15; the locale's own form is stored with the point.
class WatershedWizardSeparatorTest : public WatershedWizardTest {
 protected:
  struct Texts {
    QStringList refused;  // no number of the locale
    QString area;         // 1.5 in the locale's form
    QString landUse;      // 0.6 in the locale's form
  };

  void typedUnder(const QLocale& locale, const Texts& texts) {
    // The locale is restored when typedUnder returns, after every check below.
    gui::testing::ScopedLocale scoped(locale);
    shed().Area("0.6");  // square miles
    open();
    ASSERT_TRUE(child<QRadioButton>("optAreaUnits_1")->isChecked());
    // The stored 0.6 square miles shows in the locale's form, which is the same text the land-use
    // cell later takes.
    ASSERT_EQ(child<QLineEdit>("txtArea")->text(), texts.landUse) << "the stored area in the locale's form";
    for (const QString& refused : texts.refused) {
      SCOPED_TRACE("area " + refused.toStdString());
      type("txtArea", refused);
      QTest::keyClick(child("txtArea"), Qt::Key_Tab);
      // The box keeps the focus on each refused text.
      EXPECT_EQ(QApplication::focusWidget(), child("txtArea")) << "the box keeps the focus";
      click("cmdNext");
      EXPECT_EQ(page(), Page::General);
      EXPECT_EQ(shed().Area(), "0.6") << "nothing is stored";
    }
    // A separator that is not the locale's is refused without a message box, unlike the area-size
    // rules.
    EXPECT_TRUE(fakes_.messages.boxes().empty());
    type("txtArea", texts.area);
    click("cmdNext");
    ASSERT_EQ(page(), Page::LandSoil);
    // The locale's own form of 1.5 is stored with a point.
    EXPECT_EQ(shed().Area(), "1.5");
    wizard_->ShowPage(Page::General);  // back without saving the empty land uses
    type("txtArea", texts.landUse);
    click("cmdNext");
    ASSERT_EQ(page(), Page::LandSoil);
    EXPECT_EQ(shed().Area(), "0.6");

    auto* grid = child<EditorGrid>("fgSoilType");
    for (const QString& refused : texts.refused) {
      SCOPED_TRACE("land use " + refused.toStdString());
      const int beeps = fakes_.messages.beeps();
      // The helper types into row 1, column 2 of the land-use grid and returns the open cell
      // editor.
      QLineEdit* editor = testing::enterIntoCell(*grid, 1, 2, refused);
      ASSERT_NE(editor, nullptr);
      // Each refused cell text beeps once and stores nothing; the cell stays empty.
      EXPECT_EQ(fakes_.messages.beeps(), beeps + 1);
      EXPECT_TRUE(grid->isEditing()) << "the editor stays open with the text typed";
      EXPECT_EQ(grid->cellText(1, 2), "");
      // Escape closes the editor, so the next text starts in a fresh one.
      QTest::keyClick(editor, Qt::Key_Escape);
    }
    ASSERT_NE(testing::enterIntoCell(*grid, 1, 2, texts.landUse), nullptr);
    // An accepted text commits and closes the editor, and the cell shows it in the locale's form.
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cellText(1, 2), texts.landUse);
    click("cmdNext");
    EXPECT_NE(page(), Page::LandSoil) << fakes_.messages.texts().join("\n").toStdString();
    ASSERT_TRUE(shed().LossRates()->item("R01"));
    // Row 1 of the grid is written as row R01, with the point form 0.6 under either locale.
    EXPECT_EQ(shed().LossRates()->item("R01")->TypeB(), "0.6");
    EXPECT_TRUE(fakes_.messages.boxes().empty()) << fakes_.messages.texts().join("\n").toStdString();
  }
};

TEST_F(WatershedWizardSeparatorTest, UnderGermanThePointIsRefusedAndTheCommaStored) {
  // Under German, the English forms "0.6", "1.5", "1.500" and "0.42" are all refused.
  typedUnder(gui::testing::ScopedLocale::germanGermany(), {{"0.6", "1.5", "1.500", "0.42"}, "1,5", "0,6"});
}

TEST_F(WatershedWizardSeparatorTest, UnderUsEnglishTheCommaIsRefusedAndThePointStored) {
  typedUnder(gui::testing::ScopedLocale::englishUs(), {{"1,5", "0,6", "1,500"}, "1.5", "0.6"});
}

// WS001 of the bundled example: 0.42 square miles, its land uses given as
// 268.8 acres, as the run takes them.
TEST(WatershedWizardOnTheExample, LandUseAcresOfASubbasinInSquareMilesPassAndATotalOutsideBothBandsIsRefused) {
  shared::testing::TemplateProject example(shared::testing::exampleProjectFile());
  // The example's WS001 is edited through its own project, not the fixture.
  const std::shared_ptr<model::Subshed> ws001 = example.project().Elements()->item("WS001")->Subshed();
  gui::testing::FakeServices fakes;
  frmWizWatershed wizard(ws001, example.project().LandUseDescriptions(), fakes.services());
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(wizard));
  // Buttons are pressed at their centre. No option clicks are needed here.
  const auto press = [&](const char* name) { QTest::mouseClick(wizard.findChild<QPushButton*>(name), Qt::LeftButton); };
  press("cmdNext");
  ASSERT_EQ(wizard.currentPage(), WizardPage::LandSoil);
  auto* grid = wizard.findChild<EditorGrid*>("fgSoilType");
  EXPECT_EQ(grid->cellText(10, 3), "18.8");
  // The example gives its land uses as absolute areas, not percentages.
  EXPECT_TRUE(wizard.findChild<QRadioButton*>("optSoilGivenIn_1")->isChecked()) << "absolute areas";

  press("cmdNext");
  EXPECT_EQ(wizard.currentPage(), WizardPage::TravelTime1);
  EXPECT_TRUE(fakes.messages.boxes().empty()) << fakes.messages.texts().join("\n").toStdString();
  // Grid row 10 is stored as row R10, with the cell's 18.8 unchanged.
  EXPECT_EQ(ws001->LossRates()->item("R10")->TypeC(), "18.8");

  press("cmdBack");
  ASSERT_EQ(wizard.currentPage(), WizardPage::LandSoil);
  // Row 4 held 120, so the total goes from 268.8 − 120 + 220 = 368.8, which exceeds the area.
  grid->setCellText(4, 2, "220");  // 368.8 acres in all
  press("cmdNext");
  EXPECT_EQ(wizard.currentPage(), WizardPage::LandSoil);
  EXPECT_EQ(fakes.messages.texts(),
            QStringList{"The land-use table of the loss rate holds land-use amounts that total 368.8, more than the "
                        "subbasin's area of 268.8 acres; the amounts are read as acres, their total being neither "
                        "about 100 (percentages), about 1 (fractions) nor about the area in square miles, and they "
                        "cover at most the subbasin: make them add up to its area, or give them as percentages or "
                        "fractions."});
  // The refusal leaves row R04 at its stored 120.
  EXPECT_EQ(ws001->LossRates()->item("R04")->TypeB(), "120") << "nothing is written";
  press("cmdFinish");
  EXPECT_TRUE(wizard.isVisible()) << "nor does Finish pass";
}

// The launcher opens the wizard for a county project and the Nolte dialog
// under the Nolte method; each closes without a change.
TEST(SubbasinEditorLaunch, TheRunMethodChoosesTheEditor) {
  testing::SubbasinProject fixture;
  gui::testing::FakeServices fakes;
  ModalEditorLauncher launcher;
  launcher.setServices(fakes.services());
  // Each pair sets the project's method and names the form the launcher is expected to open for
  // it.
  for (const auto& [method, form] : {std::pair<int, QString>{7, "frmWizWatershed"}, {2, "frmNolte"}}) {
    fixture.project().Method(method);
    QString opened;
    // The answer handler records the modal's object name and closes it, so edit() returns.
    const gui::testing::ModalAnswer answer([&opened](QWidget& modal) {
      opened = modal.objectName();
      modal.close();
    });
    launcher.edit(fixture.sharedElement(), fixture.sharedProject(), nullptr);
    EXPECT_EQ(opened, form);
  }
  // Closing each form without a change leaves the element's ID as it was.
  EXPECT_EQ(fixture.element().Elem_ID(), "WS001");
}

// Only design storms read a subbasin's elevation and precipitation zone:
// with a historical storm, Finish takes a subbasin whose file lacks them,
// lets the focus leave their empty boxes and writes nothing when nothing
// changed.
// Design storms still ask for the elevation.
class WatershedWizardWithoutElevationTest : public WatershedWizardTest {
 protected:
  void SetUp() override {
    WatershedWizardTest::SetUp();
    // Both members are removed from the subshed's node, so the file lacks them before the wizard
    // opens.
    for (const char* member : {"Elev", "Precip_Zone"}) shed().PartNode().childElement(member).remove();
  }
  // The whole owning document is saved as text, so any write anywhere shows up in a comparison.
  std::string document() { return shed().PartNode().ownerDocument().saveToText(); }
};

TEST_F(WatershedWizardWithoutElevationTest, WithAHistoricalStormFinishWithNothingChangedWritesNothing) {
  fixture_.project().UseDesignStorm(false);
  // This snapshot is compared after Finish to prove that nothing was written.
  const std::string before = document();
  open();
  EXPECT_EQ(child<QLineEdit>("txtElevation")->text(), "");
  EXPECT_EQ(child<QComboBox>("cboPrecipZone")->currentText(), "");
  // The zone is checked through its line edit, which is what holds the focus inside the combo.
  for (QWidget* box : {child("txtElevation"), static_cast<QWidget*>(child<QComboBox>("cboPrecipZone")->lineEdit())}) {
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), box) << "the empty box lets the focus go";
  }
  click("cmdFinish");
  EXPECT_FALSE(wizard_->isVisible());
  EXPECT_EQ(fakes_.messages.beeps(), 0);
  EXPECT_TRUE(fakes_.messages.boxes().empty());
  // An empty first difference means the document text is unchanged.
  EXPECT_EQ(core::testing::firstDifference(before, document()), "");
}

// A typed elevation over a member the file lacks goes to the model as
// every edit does, which refuses it naming the member (nothing of the save
// stays); where the file holds them empty, a typed elevation and zone are
// stored, and a zone that is no zone is still refused.
TEST_F(WatershedWizardWithoutElevationTest, WithAHistoricalStormATypedElevationAndZoneAreStoredWhereTheFileHoldsThem) {
  fixture_.project().UseDesignStorm(false);
  const std::string before = document();
  open();
  type("txtElevation", "1500");
  click("cmdFinish");
  EXPECT_TRUE(wizard_->isVisible());
  ASSERT_EQ(fakes_.messages.twoParts().size(), 1u);
  // The refusal names the missing <Elev> member in its specifics.
  EXPECT_TRUE(fakes_.messages.twoParts()[0].specifics.contains("<Elev>"))
      << fakes_.messages.twoParts()[0].specifics.toStdString();
  // The refused elevation left no part of the save in the document.
  EXPECT_EQ(core::testing::firstDifference(before, document()), "");
  // Rejecting closes this wizard before the members are added and a new one is opened.
  wizard_->reject();

  for (const char* member : {"Elev", "Precip_Zone"}) {
    // Empty Elev and Precip_Zone members are appended, so the file now holds them.
    shed().PartNode().appendChild(shed().PartNode().ownerDocument().createElement(member));
  }
  open();
  type("txtElevation", "1500");
  auto* zone = child<QComboBox>("cboPrecipZone");
  zone->setFocus(Qt::OtherFocusReason);
  // The zone box is empty, so "4" is typed without selecting first.
  QTest::keyClicks(zone->lineEdit(), "4");
  click("cmdFinish");
  EXPECT_TRUE(wizard_->isVisible()) << "zone 4 is refused";
  EXPECT_EQ(zone->lineEdit()->palette().color(QPalette::Base), QColor(Qt::red));
  zone->lineEdit()->selectAll();
  QTest::keyClicks(zone->lineEdit(), "2");
  click("cmdFinish");
  EXPECT_FALSE(wizard_->isVisible());
  // With the members present, both the typed elevation and the zone are stored.
  EXPECT_EQ(shed().Elev(), "1500");
  EXPECT_EQ(shed().Precip_Zone(), "2");
}

TEST_F(WatershedWizardWithoutElevationTest, WithDesignStormsFinishStillAsksForTheElevationAndZone) {
  open();
  click("cmdFinish");
  EXPECT_TRUE(wizard_->isVisible());
  // With design storms, the empty elevation is refused with a beep at Finish. The member is still
  // missing from the file.
  EXPECT_EQ(fakes_.messages.beeps(), 1);
  EXPECT_TRUE(FieldText::lacks(shed().PartNode(), "Elev"));
}

}  // namespace
}  // namespace velmora::editors
