// The watershed wizard stores nothing the run then refuses: each box the
// run bounds refuses such a number as it is left and the page refuses it
// on Next, in the run's words, with the focus on the box or cell and the
// project as it was; a number on the bound is taken, and a stored number
// the page leaves as it is stays the run's to judge.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/editors/tests/editor_test_support.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/subshed.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

using gui::EditorGrid;
using Page = WizardPage;

const QString kFromBasinN = QStringLiteral("the lag from basin \"n\" (Lag_switch 2) is computed from ");
const QString kReachSlope = QStringLiteral(
    "the time of a gutter, pipe or channel reach is computed from the square root of the slope, which is above 0 "
    "ft/ft.");

class WatershedWizardBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shed().Length("5000");
    shed().Lca("2000");
  }

  void open(Page page = Page::General) {
    wizard_ = std::make_unique<frmWizWatershed>(fixture_.shared(), fixture_.project().LandUseDescriptions(),
                                                fakes_.services());
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(*wizard_));
    if (page != Page::General) wizard_->ShowPage(page);
    fakes_.messages.clearRecord();
  }

  template <class T = QWidget>
  T* child(const char* name) {
    T* found = wizard_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The box of a line edit or of an editable drop-down.
  QLineEdit* box(const char* name) {
    auto* combo = qobject_cast<QComboBox*>(child(name));
    return combo != nullptr ? combo->lineEdit() : child<QLineEdit>(name);
  }

  void click(const char* name) {
    QWidget* target = child(name);
    const bool option = qobject_cast<QCheckBox*>(target) != nullptr || qobject_cast<QRadioButton*>(target) != nullptr;
    QTest::mouseClick(target, Qt::LeftButton, {}, option ? QPoint(8, target->height() / 2) : target->rect().center());
  }

  void type(const char* name, const QString& text) {
    QLineEdit* edit = box(name);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }

  Page page() { return *wizard_->currentPage(); }
  std::string document() { return fixture_.project().RootNode().ownerDocument().saveToText(); }
  model::Subshed& shed() { return fixture_.subshed(); }

  // The one box shown: the run's title and icon, and its text.
  void expectRefusal(const QString& text) {
    ASSERT_EQ(fakes_.messages.boxes().size(), 1u) << fakes_.messages.texts().join("\n").toStdString();
    EXPECT_EQ(fakes_.messages.boxes()[0].title, "Invalid Value");
    EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
    EXPECT_EQ(fakes_.messages.boxes()[0].text, text);
  }

  // A box of the page shown refuses `typed` as it is left, and Next
  // refuses the same text put in by the program, so that its rule never
  // ran, with the focus on the box: in the run's words, nothing stored.
  struct BoxCase {
    const char* option;  // clicked first; nullptr for none
    const char* box;
    QString typed;
    QString refusal;
    const char* leftFor = "txtElemID";  // a box of the same page
  };

  // Whether the box (or the line of a drop-down) holds the focus.
  bool focused(const char* name) {
    QWidget* control = child(name);
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == control || control->isAncestorOf(focus));
  }
  void expectRefusedBox(Page at, const BoxCase& c) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
    open(at);
    const std::string before = document();
    if (c.option != nullptr) click(c.option);
    type(c.box, c.typed);
    click(c.leftFor);
    EXPECT_TRUE(focused(c.box)) << "the box keeps the focus";
    expectRefusal(c.refusal);

    open(at);
    if (c.option != nullptr) click(c.option);
    box(c.box)->setText(c.typed);
    click("cmdNext");
    EXPECT_EQ(page(), at);
    expectRefusal(c.refusal);
    EXPECT_TRUE(focused(c.box)) << "Next puts the focus on the box";
    EXPECT_EQ(document(), before) << "nothing is stored";
  }

  testing::SubbasinProject fixture_;
  gui::testing::FakeServices fakes_;
  std::unique_ptr<frmWizWatershed> wizard_;
};

TEST_F(WatershedWizardBoundsTest, TheGeneralPageRefusesTheNumbersTheRunRefusesInItsWords) {
  const QString kLossRate = QStringLiteral(
      "; HEC-1 takes the loss rate given (Inf_Rate_bol true) as its constant loss rate: a number of at least 0: "
      "inches per hour.");
  const QString kImpervious = QStringLiteral(
      "; HEC-1 takes the percent impervious given (Pct_Imp_bol true) as the impervious share of the area: a number "
      "from 0 to 100: percent.");
  const BoxCase cases[] = {
      {"optLag_3", "txtLag", "-5", "The lag \"-5\" is out of range; it is a number: minutes, at least 0."},
      {"optLag_3", "txtLag", "1e39", "The lag \"1e39\" is out of range; it is a number: minutes, at least 0."},
      {"optLag_3", "txtLag", "600",
       "The lag \"600\" is too long for HEC-1's unit hydrograph: the county's unit graph runs to 500 % of the lag "
       "plus half a minute, 3002 one-minute ordinates, and HEC-1 takes at most 3000: a lag of at most 599.6 "
       "minutes, or divide the subbasin into smaller ones."},
      {"optLossRate_1", "txtLoss", "-0.12", "The loss rate \"-0.12\" is below 0" + kLossRate},
      {"optPctImp_1", "txtImpervious", "145", "The percent impervious \"145\" is above 100" + kImpervious},
      {"optPctImp_1", "txtImpervious", "-1", "The percent impervious \"-1\" is below 0" + kImpervious},
      {nullptr, "txtElevation", "30001",
       "The mean elevation \"30001\" is out of range; it is a number: feet, from -1500 to 30000."},
      {nullptr, "cboPrecipZone", "2.5", "The precipitation zone \"2.5\" is not a whole number; it is 1, 2 or 3."},
  };
  for (const BoxCase& c : cases) ASSERT_NO_FATAL_FAILURE(expectRefusedBox(Page::General, c));
}

// The values on the run's bounds are stored as typed.
TEST_F(WatershedWizardBoundsTest, TheGeneralPageStoresTheNumbersOnTheRunsBounds) {
  const struct {
    const char* option;
    const char* box;
    QString typed;
    std::string (model::Subshed::*stored)() const;
  } cases[] = {
      {"optLag_3", "txtLag", "599.6", &model::Subshed::Lag},
      {"optLag_3", "txtLag", "0", &model::Subshed::Lag},
      {"optLossRate_1", "txtLoss", "0", &model::Subshed::Inf_Rate},
      {"optPctImp_1", "txtImpervious", "100", &model::Subshed::Pct_Imp},
      {nullptr, "txtElevation", "30000", &model::Subshed::Elev},
      {nullptr, "cboPrecipZone", "3", &model::Subshed::Precip_Zone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed.toStdString());
    open();
    if (c.option != nullptr) click(c.option);
    type(c.box, c.typed);
    click("cmdNext");
    EXPECT_NE(page(), Page::General) << fakes_.messages.texts().join("\n").toStdString();
    EXPECT_TRUE(fakes_.messages.boxes().empty());
    EXPECT_EQ((shed().*c.stored)(), c.typed.toStdString());
  }
}

// A number stored beyond the run's bound that the page leaves as it is,
// its choice too, is the run's to judge: Finish writes nothing and asks
// nothing. A choice that makes the run read it is judged with it.
TEST_F(WatershedWizardBoundsTest, AStoredNumberLeftAsItIsIsTheRunsAndItsChoiceIsJudgedWithIt) {
  shed().Inf_Rate("-1");
  shed().Lag("700");
  shed().Pct_Imp("150");
  shed().Pct_Imp_bol(true);
  open();
  const std::string before = document();
  click("cmdFinish");
  EXPECT_FALSE(wizard_->isVisible());
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_EQ(document(), before);

  const struct {
    const char* option;
    const char* box;
    QString refusal;
  } cases[] = {
      {"optLossRate_1", "txtLoss",
       "The loss rate \"-1\" is below 0; HEC-1 takes the loss rate given (Inf_Rate_bol true) as its constant loss "
       "rate: a number of at least 0: inches per hour."},
      {"optLag_3", "txtLag",
       "The lag \"700\" is too long for HEC-1's unit hydrograph: the county's unit graph runs to 500 % of the lag "
       "plus half a minute, 3502 one-minute ordinates, and HEC-1 takes at most 3000: a lag of at most 599.6 "
       "minutes, or divide the subbasin into smaller ones."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    open();
    click(c.option);
    click("cmdFinish");
    EXPECT_TRUE(wizard_->isVisible());
    expectRefusal(c.refusal);
    EXPECT_TRUE(focused(c.box));
    EXPECT_EQ(document(), before) << "the choice is not written";
  }
}

TEST_F(WatershedWizardBoundsTest, TheBasinNLagPageRefusesTheNumbersTheRunRefusesInItsWords) {
  shed().Lag_switch("2");
  shed().Slope("0.02");
  const BoxCase cases[] = {
      {nullptr, "txtSlope", "0",
       "The slope \"0\" is not above 0; " + kFromBasinN + "its square root: a number above 0: feet per foot.",
       "txtChannelLength"},
      {nullptr, "txtSlope", "-0.01",
       "The slope \"-0.01\" is not above 0; " + kFromBasinN + "its square root: a number above 0: feet per foot.",
       "txtChannelLength"},
      // The basin "n" stored is 0: given, it is judged.
      {"optBasinN_1", "txtBasinN", "0",
       "The basin \"n\" \"0\" is not above 0; " + kFromBasinN +
           "the basin \"n\" given (basin_n_bol true): a number above 0.",
       "txtChannelLength"},
  };
  for (const BoxCase& c : cases) ASSERT_NO_FATAL_FAILURE(expectRefusedBox(Page::Lag, c));

  // A length the box's own rule refuses without a word is refused on Next
  // in the run's words; a basin "n" not given is not read.
  open(Page::Lag);
  const std::string before = document();
  box("txtCentroidLength")->setText("-5");
  click("cmdNext");
  EXPECT_EQ(page(), Page::Lag);
  expectRefusal("The length to the centroid \"-5\" is not above 0; " + kFromBasinN + "it: a number above 0: feet.");
  EXPECT_TRUE(focused("txtCentroidLength"));
  EXPECT_EQ(document(), before);

  open(Page::Lag);
  box("txtSlope")->setText("0.0001");
  box("txtBasinN")->setText("0");
  click("cmdNext");
  EXPECT_NE(page(), Page::Lag) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_EQ(shed().Slope(), "0.0001");
}

TEST_F(WatershedWizardBoundsTest, TheGutterRefusesALengthAndASlopeTheRunRefusesInItsWords) {
  shed().UseGutter(true);
  const BoxCase cases[] = {
      {nullptr, "txtGutterLength", "-5", "The length \"-5\" is out of range; it is a number: feet, at least 0.",
       "txtGutterSlope"},
      {nullptr, "txtGutterSlope", "0", "The slope \"0\" is not above 0; " + kReachSlope, "txtGutterLength"},
      {nullptr, "txtGutterSlope", "-0.01", "The slope \"-0.01\" is not above 0; " + kReachSlope, "txtGutterLength"},
  };
  for (const BoxCase& c : cases) ASSERT_NO_FATAL_FAILURE(expectRefusedBox(Page::TravelTime1, c));
}

// A gutter ticked on a subbasin without a gutter row: its empty slope box
// would leave the new row's slope of 0, which the run refuses; unticked,
// the run reads no gutter.
TEST_F(WatershedWizardBoundsTest, AGutterTickedWithoutASlopeIsRefusedAndNothingWritten) {
  open(Page::TravelTime1);
  const std::string before = document();
  child<QCheckBox>("cbGutter")->click();
  ASSERT_TRUE(child<QCheckBox>("cbGutter")->isChecked());
  ASSERT_EQ(box("txtGutterSlope")->text(), "");
  click("cmdNext");
  EXPECT_EQ(page(), Page::TravelTime1);
  expectRefusal("The slope is empty; " + kReachSlope);
  EXPECT_TRUE(focused("txtGutterSlope"));
  EXPECT_EQ(document(), before);

  type("txtGutterSlope", "0.02");
  click("cmdNext");
  EXPECT_EQ(page(), Page::TravelTime2);
  EXPECT_EQ(shed().Travelers()->item("RGUT")->Slope(), "0.02");
}

// A reach that counts refuses on Next, before any reach is written, each
// value the run refuses, with the focus on its cell.
TEST_F(WatershedWizardBoundsTest, TheReachesRefuseTheValuesTheRunRefusesAtTheirCells) {
  shed().UseChannelPipe(true);
  const QString kRow2 = QStringLiteral("Row 2 of the table of the travel times: ");
  const struct {
    QString type;  // 3 pipe, 4 rectangular, 5 trapezoidal
    int column;    // 2 length, 3 slope, 4 width, 5 design flow, 6 Manning's n
    QString value;
    QString refusal;
  } cases[] = {
      {"3", 2, "-1", kRow2 + "the length \"-1\" is out of range; it is a number: feet, at least 0."},
      {"4", 3, "0", kRow2 + "the slope \"0\" is not above 0; " + kReachSlope},
      {"5", 3, "", kRow2 + "the slope is empty; " + kReachSlope},
      {"3", 4, "-2",
       kRow2 +
           "the depth or width \"-2\" is out of range; it is a number: feet, at least 0 (0 for a size computed from "
           "the design flow)."},
      {"5", 5, "-10",
       kRow2 + "the design flow \"-10\" is out of range; it is a number: cfs, at least 0 (0 for the regional design "
               "flow)."},
      {"3", 6, "-0.013",
       kRow2 +
           "Manning's n \"-0.013\" is not above 0; the time of a pipe (TType 3) or trapezoidal channel (TType 5) is "
           "computed from Manning's n, which is above 0."},
      {"4", 6, "1e39", kRow2 + "Manning's n \"1e39\" is out of range; it is a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.toStdString() + " column " + std::to_string(c.column) + " " + c.value.toStdString());
    open(Page::TravelTime2);
    const std::string before = document();
    auto* grid = child<EditorGrid>("fgChannelPipe");
    // Row 1 takes every value; row 2 is judged.
    const QStringList taken{"3", "400", "0.01", "2", "50", "0.013"};
    for (int row = 1; row <= 2; ++row) {
      for (int column = 1; column <= 6; ++column) grid->setCellText(row, column, taken[column - 1]);
    }
    grid->setCellText(2, 1, c.type);
    grid->setCellText(2, c.column, c.value);
    click("cmdNext");
    EXPECT_EQ(page(), Page::TravelTime2);
    expectRefusal(c.refusal);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), c.column);
    EXPECT_EQ(document(), before) << "no reach is written";
  }

  // Unticked, the run reads no reach.
  open(Page::TravelTime2);
  auto* grid = child<EditorGrid>("fgChannelPipe");
  grid->setCellText(1, 1, "4");
  grid->setCellText(1, 3, "0");
  child<QCheckBox>("cbUseChannelPipe")->click();
  click("cmdNext");
  EXPECT_EQ(page(), Page::Finished) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_EQ(shed().Travelers()->item("R1")->Slope(), "0");
}

// A land use's amount below 0 is refused at its cell; amounts read as
// acres that total more than the subbasin's area, before any row is
// written. Amounts that total less are the page's own check, as before.
TEST_F(WatershedWizardBoundsTest, TheLandUsePagesRefuseAmountsTheRunRefusesInItsWords) {
  shed().Area("-100");
  shed().Lag_switch("2");
  const struct {
    Page page;
    const char* grid;
    int row, column;
    QString value;
    QString refusal;
  } cases[] = {
      {Page::LandSoil, "fgSoilType", 3, 2, "-5",
       "Row 3 of the land-use table of the loss rate: the amount on soil group B \"-5\" is out of range; it is a "
       "number: acres, square miles, percentages or fractions, at least 0."},
      {Page::LandSoil, "fgSoilType", 4, 4, "1e39",
       "Row 4 of the land-use table of the loss rate: the amount on soil group D \"1e39\" is out of range; it is a "
       "number: acres, square miles, percentages or fractions, at least 0."},
      {Page::Channel, "fgChannelized", 2, 3, "-1",
       "Row 2 of the land-use table of basin \"n\": the undeveloped amount \"-1\" is out of range; it is a number: "
       "acres, square miles, percentages or fractions, at least 0."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid + std::string(" ") + c.value.toStdString());
    open(c.page);
    const std::string before = document();
    auto* grid = child<EditorGrid>(c.grid);
    grid->setCellText(1, 2, "100");
    grid->setCellText(c.row, 2, "1");
    grid->setCellText(c.row, c.column, c.value);
    click("cmdNext");
    EXPECT_EQ(page(), c.page);
    expectRefusal(c.refusal);
    EXPECT_EQ(grid->currentRow(), c.row);
    EXPECT_EQ(grid->currentColumn(), c.column);
    EXPECT_EQ(document(), before) << "no row is written";
  }

  open(Page::LandSoil);
  const std::string before = document();
  auto* grid = child<EditorGrid>("fgSoilType");
  grid->setCellText(1, 2, "60");
  grid->setCellText(2, 3, "42");  // 102 acres of 100
  click("cmdNext");
  EXPECT_EQ(page(), Page::LandSoil);
  expectRefusal(
      "The land-use table of the loss rate holds land-use amounts that total 102, more than the subbasin's area of "
      "100 acres; the amounts are read as acres, their total being neither about 100 (percentages), about 1 "
      "(fractions) nor about the area in square miles, and they cover at most the subbasin: make them add up to its "
      "area, or give them as percentages or fractions.");
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(document(), before) << "no row is written";

  grid->setCellText(2, 3, "41");  // 101 acres: within 1 %
  click("cmdNext");
  EXPECT_EQ(page(), Page::Channel) << fakes_.messages.texts().join("\n").toStdString();
  EXPECT_EQ(shed().LossRates()->item("R02")->TypeC(), "41");
}

}  // namespace
}  // namespace velmora::editors
