// frmWizRouting and frmnstps driven offscreen: the page flow of each model
// and its Back paths, the default ID selected, the model stored before its
// page shows, a storage table longer than the grid kept whole with its raw
// values, a row of the file without its flow refusing an edited table,
// field rules on every focus move (Undo included), every number box
// refusing a text that is no number and a bounded one a number the run
// refuses, the calculator and what Compute
// writes, the side-slope box, Finish and the title-bar button.

#include "app/editors/routing/frm_wiz_routing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>

#include "app/editors/routing/frm_nstps.h"
#include "app/editors/routing/section_picture.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "model/projects.h"
#include "model/routing.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;

// Fixture with one project holding a channel-routing element CH001, its routing and fake services.
// Each test builds the wizard over routing_ with open(), so anything a test writes into routing_
// beforehand is what the wizard reads, and calling open() again after Finish shows what was
// stored.
class frmWizRoutingTest : public ::testing::Test {
 protected:
  // The calculator keeps its texts from one instance to the next, as the later calculator test
  // shows, so each test clears them first; otherwise a length typed in one test would change the
  // caption and step count another test expects.
  void SetUp() override { frmnstps::forgetKeptTexts(); }

  // Replaces any earlier wizard with a new one over the same routing. The fatal-failure assertion
  // stops the test here when the window cannot be shown active, instead of clicking on a hidden
  // window.
  void open() {
    wizard_ = std::make_unique<frmWizRouting>(routing_, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*wizard_));
  }
  // QLineEdit is the default type because most lookups are text boxes; the result is null when no
  // child of that type has the name, and callers assert on it where that matters.
  template <class T = QLineEdit>
  T* find(const QString& name) {
    return wizard_->findChild<T*>(name);
  }
  // Clicks the named button with the left mouse button, which runs the same path as a user's
  // click, focus change included.
  void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
  // The model options are named optmodel_ followed by an index, and that index is what Next stores
  // as Routing_Model, e.g. option 3 stores "3".
  void chooseModel(int index) { testing::clickOption(find<QRadioButton>(QString("optmodel_%1").arg(index))); }
  // Builds one character per button, '1' when enabled, in the order Cancel (Undo), Back, Next,
  // Finish, Help; e.g. "10111" means every button but Back is enabled.
  QString enabledButtons() {
    QString states;
    for (const char* name : {"cmdCancel", "cmdBack", "cmdNext", "cmdFinish", "cmdHelp"}) {
      states += find<QPushButton>(name)->isEnabled() ? "1" : "0";
    }
    return states;
  }
  // Runs "&Compute..." with the calculator answered by `answer`.
  void compute(const std::function<void(frmnstps&)>& answer) {
    // The answer is set up before the click that brings the calculator up and stays in place until
    // compute returns; the cast check fails the test if a window other than the calculator comes
    // up.
    const gui::testing::ModalAnswer modal([answer](QWidget& window) {
      auto* calculator = qobject_cast<frmnstps*>(&window);
      ASSERT_NE(calculator, nullptr);
      answer(*calculator);
    });
    click("cmdCompute");
  }

  // Field initializers run in declaration order, so the project exists before element_ is added to
  // it and element_ exists before routing_ is read from it.
  testing::EditorProject project_;
  FakeServices fakes_;
  // The element is added as CH001, the ID every expected title and the duplicate-ID test rely on.
  std::shared_ptr<model::Element> element_ = project_.add("CH001", model::etChannelRouting);
  // The routing the wizard edits and the tests read back from after Finish.
  std::shared_ptr<model::Routing> routing_ = element_->Routing();
  std::unique_ptr<frmWizRouting> wizard_;
};

// For each of the five models: the opening page and its buttons, Next to the model's page, Next to
// Finished, Back twice to the model page with the option still chosen, then Finish closing the
// window.
TEST_F(frmWizRoutingTest, EachModelsPageFlowAndItsBackPaths) {
  struct Flow {
    int option;
    RoutingPage page;
    const char* frame;
    const char* title;
  };
  // Each row pairs an option index with the page Next must show, that page's frame object name and
  // the window title with the element ID in brackets.
  const std::vector<Flow> flows{
      {0, RoutingPage::Muskingum, "fraMsk", "Routing Wizard - Muskingum [CH001]"},
      {1, RoutingPage::Standard, "fraMuskCung", "Routing Wizard - Muskingum-Cunge Standard [CH001]"},
      {2, RoutingPage::EightPoint, "fraMuskCung8", "Routing Wizard - Muskingum-Cunge 8-pt Cross Section [CH001]"},
      {3, RoutingPage::Puls, "fraModifiedPuls", "Routing Wizard - Modified Puls (storage) [CH001]"},
      {4, RoutingPage::Kinematic, "fraKinematicWave", "Routing Wizard - Kinematic Wave [CH001]"},
  };
  // Buttons: Undo, Back, Next, Finish, Help.
  for (const Flow& flow : flows) {
    SCOPED_TRACE(flow.title);
    // A new wizard each pass over the same routing, so it opens with the model stored by the pass
    // before; chooseModel then sets this pass's model.
    open();
    // An empty name matches any object name in Qt's findChild, so this yields the wizard's stacked
    // widget of pages.
    auto* pages = find<QStackedWidget>({});
    EXPECT_EQ(wizard_->windowTitle(), "Routing Wizard - Routing Models [CH001]");
    // On the model page only Back is disabled, since there is no page before it.
    EXPECT_EQ(enabledButtons(), "10111");
    chooseModel(flow.option);
    click("cmdNext");
    EXPECT_EQ(wizard_->page(), flow.page);
    EXPECT_EQ(pages->currentWidget()->objectName(), flow.frame);
    EXPECT_EQ(wizard_->windowTitle(), flow.title);
    // On a model's own page all five buttons are enabled.
    EXPECT_EQ(enabledButtons(), "11111");
    // Next has already stored the chosen option's index as text before the page shows.
    EXPECT_EQ(routing_->Routing_Model(), std::to_string(flow.option));
    click("cmdNext");
    EXPECT_EQ(wizard_->page(), RoutingPage::Finished);
    EXPECT_EQ(wizard_->windowTitle(), "Routing Wizard - Finished [CH001]");
    // On the Finished page only Back and Finish stay enabled.
    EXPECT_EQ(enabledButtons(), "01010");
    click("cmdBack");
    EXPECT_EQ(wizard_->page(), flow.page);
    click("cmdBack");
    EXPECT_EQ(wizard_->page(), RoutingPage::Model);
    EXPECT_TRUE(find<QRadioButton>(QString("optmodel_%1").arg(flow.option))->isChecked());
    click("cmdFinish");
    EXPECT_FALSE(wizard_->isVisible());
  }
}

// The element ID box opens with its text selected, and each Help press records the help context of
// the page then shown.
TEST_F(frmWizRoutingTest, ANewRoutingSelectsItsIdAndTheHelpFollowsThePage) {
  open();
  EXPECT_EQ(find("txtelementid")->selectedText(), "CH001");
  click("cmdHelp");
  chooseModel(3);
  click("cmdNext");
  click("cmdHelp");
  click("cmdNext");
  // The first context is the model page's and the second the Puls page's, in the order Help was
  // pressed.
  EXPECT_EQ(fakes_.help.contexts(), (std::vector<int>{86, 91}));
  // After Next to the Finished page the window's helpContext property reads 0.
  EXPECT_EQ(wizard_->property("helpContext").toInt(), 0);
}

// Next from the model page writes the ID and model into the routing before the Puls page is shown,
// and the title takes the stored ID.
TEST_F(frmWizRoutingTest, NextStoresTheModelPageBeforeThePulsPageShows) {
  open();
  find("txtelementid")->setText("reach9");
  chooseModel(3);
  click("cmdNext");
  EXPECT_EQ(routing_->Routing_Model(), "3");
  // The ID typed as "reach9" is stored upper-cased as "REACH9".
  EXPECT_EQ(element_->Elem_ID(), "REACH9");
  EXPECT_EQ(wizard_->windowTitle(), "Routing Wizard - Modified Puls (storage) [REACH9]");
}

// An ID already taken by another element keeps the wizard on the model page and leaves both the
// model and the ID as they were.
TEST_F(frmWizRoutingTest, ADuplicateIdKeepsTheModelPageAndWritesNothing) {
  project_.add("CH002", model::etChannelRouting);
  open();
  // Typed in lower case, it is upper-cased as at Next and then matches CH002, as the message
  // quotes it.
  find("txtelementid")->setText("ch002");
  chooseModel(4);
  click("cmdNext");
  EXPECT_EQ(wizard_->page(), RoutingPage::Model);
  EXPECT_EQ(fakes_.messages.texts(),
            QStringList{"Element ID \"CH002\" is already defined; please select a different ID"});
  // Focus returns to the ID box so the user can change it at once.
  EXPECT_EQ(QApplication::focusWidget(), find("txtelementid"));
  // "0" is the model the new routing holds, so nothing was written.
  EXPECT_EQ(routing_->Routing_Model(), "0");
  EXPECT_EQ(element_->Elem_ID(), "CH001");
}

// A table of 14 rows, longer than the grid shows, is loaded whole and stored back exactly,
// including a value its display format rounds away.
TEST_F(frmWizRoutingTest, AStorageTableOf14RowsIsKeptWholeAndItsRawValuesSaved) {
  // The first row's volume 0.0004 is below what the three-decimal display can show.
  std::vector<model::Route_Arr> table{{0.0004f, 1}};
  // Rows 2 to 14 take volume 1.25*i and flow 10*i, so row 14's flow is 140.
  for (int i = 2; i <= 14; ++i) table.push_back({1.25f * i, 10.0f * i});
  // The table is kept apart from the one handed to the routing as the expected result after
  // Finish.
  std::vector<model::Route_Arr> stored = table;
  routing_->StorageDischarge(stored);
  routing_->Routing_Model("3");
  routing_->Initial_dn_flow("-1");  // the first inflow, which the run takes with any table
  open();
  click("cmdNext");
  ASSERT_EQ(wizard_->page(), RoutingPage::Puls);
  auto* grid = find<gui::EditorGrid>("flexmodifiedPulsProps");
  // One header row plus the 14 stored rows.
  EXPECT_EQ(grid->rowCountWithHeader(), 15);
  // cellText is the raw value kept in the grid, while displayText is its formatted form.
  EXPECT_EQ(grid->cellText(1, 0), "0.0004");
  EXPECT_EQ(grid->displayText(1, 0), ".");  // "#.###" shows it rounded
  EXPECT_EQ(grid->cellText(14, 1), "140");
  EXPECT_EQ(grid->cellText(0, 0), "Volume, ac-ft");
  EXPECT_EQ(grid->cellText(0, 1), "Flow, cfs");
  click("cmdFinish");
  EXPECT_FALSE(wizard_->isVisible());
  // Finish with nothing edited writes back the raw 0.0004, not the rounded text the grid displays.
  EXPECT_EQ(routing_->StorageDischarge(), table);
}

// A file written by hand: the second row lacks its Discharge. Its flow
// cell is empty and the volume is never written as the discharge. Finish
// with nothing changed leaves the file as it was; once another cell is
// edited, Finish and Next are refused by name, with the focus on the empty
// cell and nothing written, so the row is never dropped without a word;
// with the flow entered, Finish writes the whole table.
TEST_F(frmWizRoutingTest, AStorageRowWithoutItsDischargeShowsNoFlowAndRefusesAnEditUntilTheFlowIsEntered) {
  std::vector<model::Route_Arr> stored{{1, 10}, {3, 30}, {5, 50}};
  routing_->StorageDischarge(stored);
  routing_->Routing_Model("3");
  routing_->Initial_dn_flow("-1");  // the first inflow, which the run takes with any table
  // Removes the second row's Discharge element from the routing's document directly, giving the
  // row a hand-written file would have.
  routing_->PartNode().childElement("Route_Arr").childAt(1).childElement("Discharge").remove();
  model::Projects& projects = *project_.project().Parent();
  // Saving clears the changed flag, so Changed() and the saved text later show whether Finish
  // wrote anything.
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string before = projects.ProjectDocument().saveToText();
  ASSERT_FALSE(projects.Changed());

  open();
  click("cmdNext");
  ASSERT_EQ(wizard_->page(), RoutingPage::Puls);
  auto* grid = find<gui::EditorGrid>("flexmodifiedPulsProps");
  // Grid row 2 is the second stored row, since row 0 is the header.
  EXPECT_EQ(grid->cellText(2, 0), "3");
  EXPECT_EQ(grid->cellText(2, 1), "") << "the flow the file lacks";
  click("cmdFinish");
  ASSERT_FALSE(wizard_->isVisible());
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
  EXPECT_FALSE(projects.Changed());
  EXPECT_TRUE(fakes_.messages.boxes().empty());

  open();
  click("cmdNext");
  grid = find<gui::EditorGrid>("flexmodifiedPulsProps");
  // Editing another cell, the first row's flow, is what turns the row without its flow into a
  // refusal at Finish.
  ASSERT_NE(testing::enterIntoCell(*grid, 1, 1, "12"), nullptr);
  // The message names the grid row, 2, and states both ways out: enter the flow or clear the row.
  const QString refusal =
      "Row 2 of the storage-discharge table has no flow. Enter the flow, or clear both of its cells to delete the "
      "row.";
  click("cmdFinish");
  ASSERT_TRUE(wizard_->isVisible());
  EXPECT_EQ(fakes_.messages.texts(), QStringList{refusal});
  EXPECT_EQ(fakes_.messages.boxes()[0].icon, gui::MessageIcon::Exclamation);
  // The focus goes to the grid's empty flow cell, row 2 column 1.
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentRow(), 2);
  EXPECT_EQ(grid->currentColumn(), 1);
  click("cmdNext");
  EXPECT_EQ(wizard_->page(), RoutingPage::Puls);
  // Next is refused the same way, so the record holds the message twice.
  EXPECT_EQ(fakes_.messages.texts(), (QStringList{refusal, refusal}));
  EXPECT_EQ(projects.ProjectDocument().saveToText(), before);
  EXPECT_FALSE(projects.Changed());

  // With the flow entered, Finish goes through without a third message.
  ASSERT_NE(testing::enterIntoCell(*grid, 2, 1, "30"), nullptr);
  click("cmdFinish");
  ASSERT_FALSE(wizard_->isVisible());
  EXPECT_EQ(fakes_.messages.boxes().size(), 2u);
  // The edited first flow 12 and the entered 30 are stored, with the third row unchanged.
  EXPECT_EQ(routing_->StorageDischarge(), (std::vector<model::Route_Arr>{{1, 12}, {3, 30}, {5, 50}}));
  EXPECT_TRUE(projects.Changed());
}

// A storage row typed below the table, out of order: the model would sort
// it in by its volume so that the flows fall, which the run refuses. Finish
// and Next refuse it first, in the run's words, with the focus on the flow
// that falls and nothing written; with a flow that rises, Finish stores the
// table sorted.
TEST_F(frmWizRoutingTest, AStorageRowTypedOutOfOrderThatLetsTheFlowsFallIsRefusedBeforeFinish) {
  // A rising table; the project is saved so the saved text shows whether a refused Finish wrote
  // anything.
  std::vector<model::Route_Arr> stored{{0, 0}, {1, 50}, {2, 100}};
  routing_->StorageDischarge(stored);
  routing_->Routing_Model("3");
  model::Projects& projects = *project_.project().Parent();
  projects.SaveTo((project_.folder() / "project.velmo").string(), false);
  const std::string before = projects.ProjectDocument().saveToText();

  open();
  click("cmdNext");
  ASSERT_EQ(wizard_->page(), RoutingPage::Puls);
  auto* grid = find<gui::EditorGrid>("flexmodifiedPulsProps");
  // Grid row 4 is the first empty row under the three stored ones; its volume 1.5 sorts it between
  // volumes 1 and 2, so the flows in volume order would read 0, 50, 120, 100.
  ASSERT_NE(testing::enterIntoCell(*grid, 4, 0, "1.5"), nullptr);
  ASSERT_NE(testing::enterIntoCell(*grid, 4, 1, "120"), nullptr);
  // Once sorted, the flow 100 sits after 120, so the message names row 3's 100 against row 4's
  // 120.
  const QString refusal =
      "Row 3 of the storage-discharge table: the flow \"100\" is below row 4's \"120\"; HEC-1 takes the discharges "
      "(SQ card) none below the one in the row before it: raise it, or lower row 4's. The rows are stored in the "
      "order of their volumes.";
  for (const char* button : {"cmdFinish", "cmdNext"}) {
    SCOPED_TRACE(button);
    // Cleared before each button so each is checked for exactly one message.
    fakes_.messages.clearRecord();
    click(button);
    ASSERT_TRUE(wizard_->isVisible());
    EXPECT_EQ(wizard_->page(), RoutingPage::Puls);
    EXPECT_EQ(fakes_.messages.texts(), QStringList{refusal});
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // The focus lands on row 3's flow, the one that falls.
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(projects.ProjectDocument().saveToText(), before) << "nothing written";
  }

  // 75 lies between 50 and 100, so in volume order the flows read 0, 50, 75, 100 and Finish stores
  // the table sorted.
  ASSERT_NE(testing::enterIntoCell(*grid, 4, 1, "75"), nullptr);
  click("cmdFinish");
  ASSERT_FALSE(wizard_->isVisible());
  EXPECT_EQ(routing_->StorageDischarge(), (std::vector<model::Route_Arr>{{0, 0}, {1, 50}, {1.5f, 75}, {2, 100}}));
}

// What the run refuses of a standard or kinematic-wave section, of an
// eight-point section's stations and of the storage table's rows is
// refused before Finish writes anything, in the run's words, with the
// focus on the box or the cell. Each routing holds, for its model, values
// the run takes: a pipe 4 ft wide, stations 0 to 70 ft from point to
// point, a storage table of three rows.
TEST_F(frmWizRoutingTest, WhatTheRunRefusesOfASectionItsStationsAndTheStorageRowsIsRefusedBeforeFinish) {
  // One case per refusal or acceptance at Finish: the model, an option clicked first, boxes typed
  // in turn, storage rows, and the expected message and focus.
  struct Case {
    const char* name;
    int model;
    const char* option;  // a type option clicked first, or nullptr
    std::vector<std::pair<QString, QString>> boxes;  // typed in turn
    CellRows storage;                                // replaces the storage grid's first rows
    QString message;                                 // "" when Finish stores it
    QString focus = {};
    int row = 0;  // the storage grid's cell
  };
  // Shared tails of the width messages.
  const QString pipe = "; HEC-1 takes a pipe's diameter or a rectangle's width above 0: raise it.";
  const QString stations = "; HEC-1 takes an eight-point section's stations (RX card) with ";
  // The stations start at 0, 10, 20 (left overbank), 30, 40 (channel), 50, 60, 70 (right bank).
  // Typing 50 at point 3 leaves point 4's 30 below it, so the refusal focuses point 4's box; 69.96
  // and 70.04 both carry as 70.0 with one decimal, leaving the section no width.
  const std::vector<Case> cases{
      {"a pipe the input file carries 0 wide", 1, nullptr, {{"txtWidth_standard", "0.04"}}, {},
       "The bottom width or diameter \"0.04\" is not above 0 as the HEC-1 input file carries it, with 1 decimal" + pipe,
       "txtWidth_standard"},
      {"a rectangle of no width", 1, "optstandard_2", {{"txtWidth_standard", "0"}}, {},
       "The bottom width or diameter \"0\" is not above 0" + pipe, "txtWidth_standard"},
      {"a kinematic-wave pipe of no width", 4, nullptr, {{"txtWidth_kinematic", "-1"}}, {},
       "The bottom width or diameter \"-1\" is not above 0" + pipe, "txtWidth_kinematic"},
      {"a trapezoid below 0 wide", 1, "optstandard_3", {{"txtWidth_standard", "-12"}, {"txtSide_Slope_standard", "2:1"}},
       {},
       "The bottom width or diameter \"-12\" is below 0; HEC-1 takes a trapezoid's bottom width not below 0: make it "
       "at least 0.",
       "txtWidth_standard"},
      {"a trapezoid without a side slope", 1, "optstandard_3", {}, {},
       "The side slope is empty; a trapezoid has a side slope: give it as horizontal:vertical (2:1).",
       "txtSide_Slope_standard"},
      {"a trapezoid's side slope below 0", 4, "optken_3", {{"txtSide_Slope_kinematic", "-2:1"}}, {},
       "The side slope \"-2:1\" is not above 0; a trapezoid has a side slope: give it as horizontal:vertical (2:1).",
       "txtSide_Slope_kinematic"},
      {"a trapezoid of no width on the input file", 1, "optstandard_3",
       {{"txtWidth_standard", "0"}, {"txtSide_Slope_standard", "1:10000"}}, {},
       "The bottom width or diameter \"0\" and the side slope \"1:10000\" leave the trapezoid no width on the HEC-1 "
       "input file (the width with 1 decimal, the run per foot of rise with 3); HEC-1 takes a trapezoid with a width or "
       "a side slope above 0: widen the bottom or flatten the sides.",
       "txtWidth_standard"},
      {"a station below the one before it", 2, nullptr, {{"txtStation_1", "-5"}}, {},
       "The station of point 2 (Left overbank 2) \"-5\" is below that of point 1 (Left overbank 1) \"0\"" + stations +
           "no station below the one of the point before it: raise it, or lower point 1's.",
       "txtStation_1"},
      {"a station that leaves the next one below it", 2, nullptr, {{"txtStation_2", "50"}}, {},
       "The station of point 4 (Channel pt 1) \"30\" is below that of point 3 (Left Bank) \"50\"" + stations +
           "no station below the one of the point before it: raise it, or lower point 3's.",
       "txtStation_3"},
      {"a section the input file carries no wider than its first point", 2, nullptr,
       {{"txtStation_0", "69.96"}, {"txtStation_1", "69.96"}, {"txtStation_2", "69.96"}, {"txtStation_3", "69.96"},
        {"txtStation_4", "69.96"}, {"txtStation_5", "69.96"}, {"txtStation_6", "69.96"}, {"txtStation_7", "70.04"}},
       {},
       "The station of point 8 (Right overbank 2) \"70.04\" is not above that of point 1 (Left overbank 1) "
       "\"69.96\"" +
           stations + "point 8's above point 1's: the section has a width.",
       "txtStation_7"},
      {"a storage table of one row", 3, nullptr, {}, {{"0", "0"}, {"", ""}, {"", ""}},
       "The storage-discharge table holds 1 row; HEC-1 takes 2 to 20: add rows.", "flexmodifiedPulsProps", 2},
      {"a trapezoid of no bottom width with a side slope", 1, "optstandard_3",
       {{"txtWidth_standard", "0"}, {"txtSide_Slope_standard", "2:1"}}, {}, ""},
      {"stations typed rising", 2, nullptr, {{"txtStation_7", "75"}}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new project for each case, so every Finish starts from the same document.
    testing::EditorProject project;
    const std::shared_ptr<model::Routing> routing = project.add("CH001", model::etChannelRouting)->Routing();
    routing->Routing_Model(std::to_string(c.model));
    routing->Width_standard("4");
    routing->Length_standard("1000");
    routing->Slope_standard("0.005");
    routing->Width_kinematic("4");
    routing->Length_kinematic("1000");
    routing->Slope_kinematic("0.005");
    // Stations go at even indices 0, 2, 4 of the left overbank and right bank, each point's
    // elevation at the odd index after it, here left unset.
    for (std::int16_t point = 0; point < 3; ++point) {
      routing->SetLeftOverbank(std::to_string(10 * point), static_cast<std::int16_t>(2 * point));
      routing->SetRightBank(std::to_string(50 + 10 * point), static_cast<std::int16_t>(2 * point));
    }
    // The channel's two points, 30 and 40, lie between the overbank's 20 and the right bank's 50.
    routing->SetChannel("30", 0);
    routing->SetChannel("40", 2);
    routing->Channel_length("900");
    routing->Slope_Musk8("0.001");
    std::vector<model::Route_Arr> storage{{0, 0}, {1, 50}, {2, 100}};
    routing->StorageDischarge(storage);
    // The document's text before Finish, to tell whether a refused Finish left it untouched.
    const std::string before = testing::documentOf(project);
    fakes_.messages.clearRecord();
    frmWizRouting wizard(routing, fakes_.services());
    ASSERT_NO_FATAL_FAILURE(testing::showActive(wizard));
    // Next goes from the model page to the page of the stored model.
    QTest::mouseClick(wizard.findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
    if (c.option != nullptr) testing::clickOption(wizard.findChild<QRadioButton*>(c.option));
    auto* grid = wizard.findChild<gui::EditorGrid*>("flexmodifiedPulsProps");
    // Storage rows are written from grid row 1, under the header; the one-row case leaves rows 2
    // and 3 empty.
    for (std::size_t row = 0; row < c.storage.size(); ++row) {
      grid->setCellText(static_cast<int>(row) + 1, 0, c.storage[row][0]);
      grid->setCellText(static_cast<int>(row) + 1, 1, c.storage[row][1]);
    }
    for (const auto& [name, typed] : c.boxes) {
      QLineEdit* box = wizard.findChild<QLineEdit*>(name);
      ASSERT_NE(box, nullptr) << name.toStdString();
      // Each box is clicked before it is typed into, so its own check runs when the next box or
      // Finish takes the focus.
      QTest::mouseClick(box, Qt::LeftButton);
      box->setText(typed);
    }
    QTest::mouseClick(wizard.findChild<QPushButton*>("cmdFinish"), Qt::LeftButton);
    // Hands the expected message, the focus name and the earlier document text to the shared
    // check; an empty message means Finish must go through.
    testing::expectTakenOrRefused(wizard, fakes_.messages, project, before, c.message, c.focus);
    // The storage case expects the first empty row, row 2, at its volume column.
    if (c.row > 0) {
      EXPECT_EQ(grid->currentRow(), c.row);
      EXPECT_EQ(grid->currentColumn(), 0);
    }
  }
}

// Rows typed at grid rows 1, 3 and 5, out of volume order, come back after Next and Back sorted by
// volume from row 1 with no gaps, and the row after them is empty.
TEST_F(frmWizRoutingTest, StorageRowsWithGapsAreStoredCompactedAndShownFromRowOne) {
  routing_->Routing_Model("3");
  routing_->Initial_dn_flow("-1");  // the first inflow, which the run takes with any table
  open();
  click("cmdNext");
  auto* grid = find<gui::EditorGrid>("flexmodifiedPulsProps");
  grid->setCellText(1, 0, "30");
  grid->setCellText(1, 1, "300");
  grid->setCellText(3, 0, "10");
  grid->setCellText(3, 1, "100");
  grid->setCellText(5, 0, "20");
  grid->setCellText(5, 1, "200");
  click("cmdNext");
  click("cmdBack");
  QStringList rows;
  for (int row = 1; row <= 4; ++row) rows << grid->cellText(row, 0) + "|" + grid->cellText(row, 1);
  EXPECT_EQ(rows, (QStringList{"10|100", "20|200", "30|300", "|"}));
}

// A length that is no number holds the focus against every button and Escape, with no message and
// no help; Undo and Escape then restore the stored length.
TEST_F(frmWizRoutingTest, ARefusedFieldBlocksEveryButtonUndoAndEscapeIncluded) {
  routing_->Routing_Model("4");
  open();
  click("cmdNext");
  ASSERT_EQ(wizard_->page(), RoutingPage::Kinematic);
  QLineEdit* length = find("txtlength_kinematic");
  QTest::mouseClick(length, Qt::LeftButton);
  length->setText("long");
  for (const char* button : {"cmdCancel", "cmdHelp", "cmdBack", "cmdNext", "cmdFinish"}) {
    SCOPED_TRACE(button);
    click(button);
    // Each button leaves the focus and the text in the refused box and the page unchanged.
    EXPECT_EQ(QApplication::focusWidget(), length);
    EXPECT_EQ(length->text(), "long");
    EXPECT_EQ(wizard_->page(), RoutingPage::Kinematic);
  }
  QTest::keyClick(length, Qt::Key_Escape);
  EXPECT_TRUE(wizard_->isVisible());
  EXPECT_EQ(length->text(), "long");
  // No help context was recorded, so the Help click never ran.
  EXPECT_TRUE(fakes_.help.contexts().empty());
  EXPECT_TRUE(fakes_.messages.boxes().empty());

  // A valid number lets Undo through, which reloads the page from the routing, where the length is
  // still "0".
  length->setText("500");
  click("cmdCancel");  // Undo: the page again from the model
  EXPECT_EQ(length->text(), "0");
  // Escape also restores the stored "0", and the routing keeps it.
  length->setText("750");
  QTest::keyClick(length, Qt::Key_Escape);
  EXPECT_EQ(length->text(), "0");
  EXPECT_EQ(routing_->Length_kinematic(), "0");
}

TEST_F(frmWizRoutingTest, EveryNumberBoxRefusesATextThatIsNoNumber) {
  using model::Routing;
  // A box, its page's model, a text it must refuse, a text it must take and the getter that reads
  // what Finish stored.
  struct Box {
    int model;  // the Routing_Model whose page holds the box
    QString name;
    QString refused, accepted;
    std::function<std::string(const Routing&)> stored;
    std::string storedText;  // what the accepted text is stored as
  };
  // Turns a const getter of Routing into a function reading that member from a given routing.
  const auto member = [](std::string (Routing::*get)() const) {
    return [get](const Routing& r) { return (r.*get)(); };
  };
  // An empty accepted text is taken and stored empty; the kinematic side slope typed as "3" is
  // stored as "3:1", the vertical part taken as 1.
  std::vector<Box> boxes{
      {0, "txtnumsteps_standard", "2 steps", "3", member(&Routing::Num_steps_Musk), "3"},
      {0, "txtmusk_k", "1 hr", "1.5", member(&Routing::Musk_k), "1.5"},
      {0, "txtmusk_x", "", "0.25", member(&Routing::Musk_x), "0.25"},
      {1, "txtLength_standard", "32O0", "3200", member(&Routing::Length_standard), "3200"},
      {1, "txtLength_standard", "3,200", "3200", member(&Routing::Length_standard), "3200"},
      {1, "txtSlope_standard", "0.005 ft/ft", "0.005", member(&Routing::Slope_standard), "0.005"},
      {1, "txtWidth_standard", "12'", "", member(&Routing::Width_standard), ""},
      {1, "txtSide_Slope_standard", "2:1:1", "2:1", member(&Routing::Side_Slope_standard), "2:1"},
      {1, "txtMann_n_standard", "n=0.035", "0.035", member(&Routing::Mann_n_standard), "0.035"},
      {2, "txtchanlength", "", "900", member(&Routing::Channel_length), "900"},
      {2, "txtslope_musk8", "1%", "", member(&Routing::Slope_Musk8), ""},
      {3, "txtNumsteps_mod", "four", "", member(&Routing::Num_steps_Puls), ""},
      {3, "txtinitdownstreamflow", "", "12.5", member(&Routing::Initial_dn_flow), "12.5"},
      {4, "txtlength_kinematic", "", "3200", member(&Routing::Length_kinematic), "3200"},
      {4, "txtSlope_kinematic", "1%", ".01", member(&Routing::Slope_kinematic), ".01"},
      {4, "txtWidth_kinematic", "wide", "12", member(&Routing::Width_kinematic), "12"},
      {4, "txtSide_Slope_kinematic", "2 to 1", "3", member(&Routing::Side_Slope_kinematic), "3:1"},
      {4, "txtMann_n_kinematic", "0.035?", "", member(&Routing::Mann_n_kinematic), ""},
  };
  // The section's rows top to bottom: where each stores its station, its
  // elevation following (0 left overbank, 1 channel, 2 right bank).
  const std::pair<int, std::int16_t> places[8]{{0, 0}, {0, 2}, {0, 4}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {2, 4}};
  // Adds a station box and an elevation box per row. The stored index is the station's index plus
  // 1 for the elevation, e.g. row 4 (channel, place {1,2}) keeps its elevation at GetChannel(3).
  for (int row = 0; row < 8; ++row) {
    for (std::int16_t elevation = 0; elevation < 2; ++elevation) {
      const int list = places[row].first;
      const std::int16_t station = places[row].second;
      const std::int16_t index = static_cast<std::int16_t>(station + elevation);
      const auto point = [list, index](const Routing& r) {
        return list == 0 ? r.GetLeftOverbank(index) : list == 1 ? r.GetChannel(index) : r.GetRightBank(index);
      };
      // Stations rising from point to point, as the run takes them.
      const QString taken = QString::number(elevation ? 10 : 10 * (row + 1));
      // Stations typed 10, 20 up to 80 rise from row to row; every elevation is typed as 10.
      boxes.push_back({2, QString(elevation ? "txtElevation_%1" : "txtStation_%1").arg(row), "10 ft", taken, point,
                       taken.toStdString()});
    }
  }
  // One Manning's n box per segment, 0 to 2, each read through GetMannings.
  for (std::int16_t n = 0; n < 3; ++n) {
    boxes.push_back({2, QString("txtMannings_%1").arg(n), "0.06n", "0.06",
                     [n](const Routing& r) { return r.GetMannings(n); }, "0.06"});
  }

  // Type 3 is chosen for both sections so their side-slope boxes are enabled and can be typed
  // into.
  routing_->RType_standard(3);  // trapezoids, whose side slope is given
  routing_->RType_kinematic(3);
  // Tab from the length passes through the slope, whose box refuses the
  // new routing's 0 with a message, as the run refuses it.
  routing_->Slope_standard("0.004");
  // The same routing is opened once per model, so each pass's values stay stored for later passes.
  for (int model = 0; model <= 4; ++model) {
    SCOPED_TRACE(model);
    routing_->Routing_Model(std::to_string(model));
    open();
    click("cmdNext");
    for (const Box& box : boxes) {
      if (box.model != model) continue;
      SCOPED_TRACE(box.name.toStdString());
      QLineEdit* field = find(box.name);
      ASSERT_NE(field, nullptr);
      QTest::mouseClick(field, Qt::LeftButton);
      field->setText(box.refused);
      // Tab out of the refused text leaves the focus in the box.
      QTest::keyClick(field, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), field) << box.refused.toStdString() << " is refused";
      field->setText(box.accepted);
      QTest::keyClick(field, Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), field) << box.accepted.toStdString() << " is taken";
    }
    // Next to the Finished page stores the page's boxes, which the getters then read.
    click("cmdNext");
    ASSERT_EQ(wizard_->page(), RoutingPage::Finished);
    for (const Box& box : boxes) {
      if (box.model != model) continue;
      EXPECT_EQ(box.stored(*routing_), box.storedText) << box.name.toStdString();
    }
  }
  EXPECT_TRUE(fakes_.messages.boxes().empty()) << "a refused box shows no message";
}

// Where the run bounds a member, its box refuses a number outside the
// bound as it is left and before Finish, with the run's words and the
// run's name of the member, and stores nothing; the bound itself is taken.
TEST_F(frmWizRoutingTest, EveryBoundedBoxRefusesANumberTheRunRefusesWithTheRunsWords) {
  using model::Routing;
  // A box with a number its bound refuses, the exact message expected, and a number it takes and
  // stores as typed.
  struct Box {
    int model;  // the Routing_Model whose page holds the box
    QString name;
    QString refused;
    QString message;
    QString accepted;  // stored as typed
    std::function<std::string(const Routing&)> stored;
  };
  const auto member = [](std::string (Routing::*get)() const) {
    return [get](const Routing& r) { return (r.*get)(); };
  };
  // Shared tails of the step-count and slope messages.
  const QString steps = "is out of range; it is a count of routing steps, 1 to 1000.";
  const QString slope = "is not above 0; it is a number above 0: feet per foot.";
  // The bounds themselves are taken: 1 and 1000 steps, X of 0 and 0.5. "-0" counts as not above 0,
  // and a slope of 0.0000004 is refused because six decimals carry it as 0.
  const std::vector<Box> boxes{
      {0, "txtnumsteps_standard", "0", "The number of steps \"0\" " + steps, "1000", member(&Routing::Num_steps_Musk)},
      {0, "txtnumsteps_standard", "1001", "The number of steps \"1001\" " + steps, "1",
       member(&Routing::Num_steps_Musk)},
      {0, "txtnumsteps_standard", "2.5",
       "The number of steps \"2.5\" is not a whole number; it is a count of routing steps, 1 to 1000.", "3",
       member(&Routing::Num_steps_Musk)},
      {0, "txtmusk_k", "-1", "Muskingum K \"-1\" is out of range; it is a number: hours, at least 0.", "0",
       member(&Routing::Musk_k)},
      {0, "txtmusk_x", "0.7", "Muskingum X \"0.7\" is out of range; it is a number: from 0 to 0.5.", "0.5",
       member(&Routing::Musk_x)},
      {0, "txtmusk_x", "-0.1", "Muskingum X \"-0.1\" is out of range; it is a number: from 0 to 0.5.", "0",
       member(&Routing::Musk_x)},
      {1, "txtLength_standard", "0.5", "The length \"0.5\" is out of range; it is a number: feet, at least 1.", "1",
       member(&Routing::Length_standard)},
      {1, "txtSlope_standard", "0", "The slope \"0\" " + slope, "0.000001", member(&Routing::Slope_standard)},
      {1, "txtSlope_standard", "0.0000004",
       "The slope \"0.0000004\" is too small: the HEC-1 input file carries it with 6 decimals, as 0; it is a "
       "number above 0: feet per foot.",
       "0.005", member(&Routing::Slope_standard)},
      {1, "txtMann_n_standard", "0", "Manning's n \"0\" is not above 0; it is a number above 0.", "0.035",
       member(&Routing::Mann_n_standard)},
      {2, "txtchanlength", "0", "The reach length \"0\" is out of range; it is a number: feet, at least 1.", "900",
       member(&Routing::Channel_length)},
      {2, "txtslope_musk8", "-0.01", "The reach slope \"-0.01\" " + slope, "0.00001", member(&Routing::Slope_Musk8)},
      {2, "txtMannings_1", "0.0004",
       "Manning's n of the channel \"0.0004\" is too small: the HEC-1 input file carries it with 3 decimals, as 0; "
       "it is a number above 0.",
       "0.001", [](const Routing& r) { return r.GetMannings(1); }},
      {3, "txtNumsteps_mod", "0", "The number of steps \"0\" " + steps, "5", member(&Routing::Num_steps_Puls)},
      {4, "txtlength_kinematic", "0", "The length \"0\" is out of range; it is a number: feet, at least 1.", "3200",
       member(&Routing::Length_kinematic)},
      {4, "txtSlope_kinematic", "-0", "The slope \"-0\" " + slope, "0.01", member(&Routing::Slope_kinematic)},
      {4, "txtMann_n_kinematic", "-0.035", "Manning's n \"-0.035\" is not above 0; it is a number above 0.", "0.013",
       member(&Routing::Mann_n_kinematic)},
  };
  auto& messages = fakes_.messages;
  for (int model = 0; model <= 4; ++model) {
    SCOPED_TRACE(model);
    routing_->Routing_Model(std::to_string(model));
    open();
    click("cmdNext");
    for (const Box& box : boxes) {
      if (box.model != model) continue;
      SCOPED_TRACE(box.name.toStdString() + " " + box.refused.toStdString());
      QLineEdit* field = find(box.name);
      ASSERT_NE(field, nullptr);
      // What the routing held before the refused number was typed, to show the refusal stored
      // nothing.
      const std::string before = box.stored(*routing_);
      QTest::mouseClick(field, Qt::LeftButton);
      field->setText(box.refused);
      messages.clearRecord();
      // Tab out shows the message and keeps the focus in the box.
      QTest::keyClick(field, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_EQ(messages.texts(), QStringList{box.message});
      // Finish with the focus on the box never stores the number.
      QTest::mouseClick(field, Qt::LeftButton);
      messages.clearRecord();
      click("cmdFinish");
      EXPECT_TRUE(wizard_->isVisible());
      EXPECT_EQ(messages.texts(), QStringList{box.message});
      EXPECT_EQ(box.stored(*routing_), before);
      field->setText(box.accepted);
      QTest::keyClick(field, Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), field) << box.accepted.toStdString() << " is taken";
    }
    messages.clearRecord();
    // With every box holding a taken number, Finish closes without a message.
    click("cmdFinish");
    ASSERT_FALSE(wizard_->isVisible());
    EXPECT_TRUE(messages.boxes().empty());
    // The number each box took last is stored.
    for (auto box = boxes.begin(); box != boxes.end(); ++box) {
      const bool takenLater =
          std::any_of(box + 1, boxes.end(), [&](const Box& later) { return later.name == box->name; });
      if (box->model != model || takenLater) continue;
      EXPECT_EQ(box->stored(*routing_), box->accepted.toStdString()) << box->name.toStdString();
    }
  }
}

// Each row answers the calculator and checks its caption and what Compute writes into the steps
// box.
TEST_F(frmWizRoutingTest, TheCalculatorTableAndWhatComputeWrites) {
  routing_->Routing_Model("3");
  open();
  click("cmdNext");
  // The steps box carries from row to row, so a row that writes nothing leaves the previous row's
  // value, e.g. the "Inf." row leaves the 1 of the row before it.
  QLineEdit* steps = find("txtNumsteps_mod");
  struct Step {
    const char* length;  // nullptr: as the calculator shows it
    const char* velocity;
    bool titleBar;
    const char* caption;
    const char* steps;
  };
  const std::vector<Step> table{
      {nullptr, nullptr, false, "5", "5"},  // 6000 / 1.5 / 120 = 33.3
      {"300", "1", false, "2", "2"},        // 2.5 to even
      {"420", "1", true, "4", "4"},         // closed by its title bar: the same as OK
      {"60", "1", false, "0", "1"},         // below 1
      {"60", "0", false, "Inf.", "1"},      // the box is left as it was
      {"99999999999", "0.00001", false, "5", "5"},
      {"300", "1,5", false, "", "5"},  // a number a separator would cut: no result, the box as it was
  };
  for (const Step& step : table) {
    // The trace shows the typed length and velocity, empty where the calculator's own text is
    // kept.
    SCOPED_TRACE(std::string(step.length ? step.length : "") + " / " + (step.velocity ? step.velocity : ""));
    QString shown;
    compute([&](frmnstps& calculator) {
      if (step.length) calculator.findChild<QLineEdit*>("txtLength")->setText(step.length);
      if (step.velocity) calculator.findChild<QLineEdit*>("txtVelocity")->setText(step.velocity);
      // The caption is read after typing and before the calculator closes.
      shown = calculator.findChild<QLabel*>("lblNstps")->text();
      if (step.titleBar) {
        // Closing by the title bar, handled the same as OK as the table states.
        calculator.close();
      } else {
        QTest::mouseClick(calculator.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
      }
    });
    EXPECT_EQ(shown, step.caption);
    EXPECT_EQ(steps->text(), step.steps);
  }
}

// A length typed in one calculator is shown again by the calculator of a later wizard, with its
// caption worked from it.
TEST_F(frmWizRoutingTest, TheCalculatorKeepsItsTextsForTheNextComputeAlsoInALaterWizard) {
  routing_->Routing_Model("3");
  open();
  click("cmdNext");
  // The first calculator opens on its own texts, 6000 and 1.5, under the title "Compute NSTPS".
  compute([](frmnstps& calculator) {
    EXPECT_EQ(calculator.windowTitle(), "Compute NSTPS");
    EXPECT_EQ(calculator.findChild<QLineEdit*>("txtLength")->text(), "6000");
    EXPECT_EQ(calculator.findChild<QLineEdit*>("txtVelocity")->text(), "1.5");
    calculator.findChild<QLineEdit*>("txtLength")->setText("300");
    calculator.accept();
  });
  click("cmdFinish");
  // A new wizard after Finish, yet the calculator still holds the 300 typed before.
  open();
  click("cmdNext");
  QString length;
  compute([&](frmnstps& calculator) {
    length = calculator.findChild<QLineEdit*>("txtLength")->text();
    // The caption for the kept 300 and 1.5 is 2.
    EXPECT_EQ(calculator.findChild<QLabel*>("lblNstps")->text(), "2");
    calculator.accept();
  });
  EXPECT_EQ(length, "300");
}

// The side-slope box is enabled only while the trapezoid option 3 is chosen, on either section.
TEST_F(frmWizRoutingTest, TheSideSlopeBoxIsForATrapezoidAlone) {
  routing_->RType_standard(2);
  routing_->RType_kinematic(3);
  routing_->Width_standard("4");  // a width the run takes of a pipe
  routing_->Routing_Model("1");
  open();
  click("cmdNext");
  QLineEdit* side = find("txtSide_Slope_standard");
  // The stored type 2 checks option 2 and leaves the side slope disabled.
  EXPECT_TRUE(find<QRadioButton>("optstandard_2")->isChecked());
  EXPECT_FALSE(side->isEnabled());
  testing::clickOption(find<QRadioButton>("optstandard_3"));
  EXPECT_TRUE(side->isEnabled());
  testing::clickOption(find<QRadioButton>("optstandard_1"));
  EXPECT_FALSE(side->isEnabled());
  EXPECT_EQ(side->toolTip(), "Horizontal:Vertical");
  click("cmdFinish");
  // Option 1 is stored as rtPipe.
  EXPECT_EQ(routing_->RType_standard(), model::rtPipe);

  // The kinematic section stored as type 3 opens with its side-slope box enabled.
  routing_->Routing_Model("4");
  open();
  click("cmdNext");
  EXPECT_TRUE(find("txtSide_Slope_kinematic")->isEnabled());
}

// Finish on the model page stores the model and ID but not the standard page, whose length stays
// "0"; closing by the title bar stores nothing typed.
TEST_F(frmWizRoutingTest, FinishOnTheModelPageSavesThatPageAloneAndTheTitleBarSavesNothing) {
  open();
  chooseModel(1);
  find("txtelementid")->setText("CH7");
  click("cmdFinish");
  EXPECT_FALSE(wizard_->isVisible());
  EXPECT_EQ(routing_->Routing_Model(), "1");
  // "CH7" is already upper-case and is stored as typed.
  EXPECT_EQ(element_->Elem_ID(), "CH7");
  EXPECT_EQ(routing_->Length_standard(), "0");

  open();
  click("cmdNext");
  ASSERT_EQ(wizard_->page(), RoutingPage::Standard);
  find("txtLength_standard")->setText("1200");
  // Closing by the title bar drops the typed 1200.
  wizard_->close();
  EXPECT_FALSE(wizard_->isVisible());
  EXPECT_EQ(routing_->Length_standard(), "0");
}

// Stored values that match no option are written straight into the routing's document; the wizard
// opens on model option 0 and kinematic option 1, and a K that is no number is shown as stored.
TEST_F(frmWizRoutingTest, StoredValuesMatchingNoOptionKeepTheOpeningChoices) {
  routing_->PartNode().childElement("Routing_Model").setText("9");
  routing_->PartNode().childElement("RType_kinematic").setText("abc");
  routing_->Musk_k("about 2");
  open();
  EXPECT_TRUE(find<QRadioButton>("optmodel_0")->isChecked());
  click("cmdNext");
  EXPECT_EQ(wizard_->page(), RoutingPage::Muskingum);
  // The stored text is shown even though the box would refuse it as no number.
  EXPECT_EQ(find("txtmusk_k")->text(), "about 2");
  click("cmdBack");
  chooseModel(4);
  click("cmdNext");
  // With no matching type, option 1 is checked, so the side slope stays disabled.
  EXPECT_TRUE(find<QRadioButton>("optken_1")->isChecked());
  EXPECT_FALSE(find("txtSide_Slope_kinematic")->isEnabled());
}

// Focusing a station or elevation box marks that row's point on the picture; a Manning's n box
// clears the mark and reddens its segment; the reach length box clears the segment.
TEST_F(frmWizRoutingTest, TheSectionPictureFollowsTheFocusedRowAndManningsN) {
  routing_->Routing_Model("2");
  open();
  click("cmdNext");
  auto* picture = find<SectionPicture>("picSection");
  QTest::mouseClick(find("txtStation_3"), Qt::LeftButton);
  // The marker is the row index of the focused box, 3 here, whether station or elevation.
  EXPECT_EQ(picture->marker(), 3);
  QTest::mouseClick(find("txtElevation_6"), Qt::LeftButton);
  EXPECT_EQ(picture->marker(), 6);
  QTest::mouseClick(find("txtMannings_1"), Qt::LeftButton);
  // -1 means no point is marked.
  EXPECT_EQ(picture->marker(), -1);
  EXPECT_EQ(picture->redSegment(), 1);
  QTest::mouseClick(find("txtchanlength"), Qt::LeftButton);
  EXPECT_EQ(picture->redSegment(), -1);
}

}  // namespace
}  // namespace velmora::editors
