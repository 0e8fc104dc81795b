// The number tables of every editor: a cell takes an empty text or a
// number, typed or pasted. "1O0" (a letter O among the digits) would be
// stored as text and counted as 0 by the totals and the run, so it is
// refused with a beep and the cell editor stays open with it; so is a
// number with the other convention's separator ("1,5" under en-US).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>

#include "app/editors/detention/frm_detention.h"
#include "app/editors/diversion/frm_diversion.h"
#include "app/editors/nolte/frm_nolte.h"
#include "app/editors/routing/frm_wiz_routing.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/page_tabs.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::EditorGrid;

class NumberCellsTest : public ::testing::Test {
 protected:
  NumberCellsTest() {
    subbasin_->Subshed()->UseChannelPipe(true);  // the reach grid takes input
    project_.add("CHA001", model::etChannelRouting)->Routing()->Routing_Model(core::Value(3));
    project_.add("DV001", model::etDiversion)->Diversion()->UseRating(true);
    project_.add("DE001", model::etDetention);
  }

  std::unique_ptr<QDialog> wizardOn(WizardPage page) {
    auto wizard = std::make_unique<frmWizWatershed>(subbasin_->Subshed(), project_.project().LandUseDescriptions(),
                                                    fakes_.services());
    wizard->ShowPage(page);
    return wizard;
  }

  struct Table {
    const char* grid;
    int row;
    int column;
    std::function<std::unique_ptr<QDialog>()> open;
  };
  // Every editor's number table, the cell typed into, and how to open it.
  std::vector<Table> tables() {
    return {
        {"fgSoilType", 1, 2, [&] { return wizardOn(WizardPage::LandSoil); }},
        {"fgChannelized", 1, 3, [&] { return wizardOn(WizardPage::Channel); }},
        {"fgChannelPipe", 1, 2, [&] { return wizardOn(WizardPage::TravelTime2); }},
        {"fgNolteProps", 1, 2,
         [&] {
           return std::make_unique<frmNolte>(subbasin_->Subshed(), project_.project().NolteShedProps(),
                                             fakes_.services());
         }},
        {"flexPondProps", 1, 1,
         [&] {
           auto dialog = std::make_unique<frmDetention>(project_.project().Elements()->item("DE001")->Detention(),
                                                        fakes_.services());
           auto* tabs = dialog->findChild<gui::PageTabs*>("tsProperties");
           tabs->selectTab(1, true);
           tabs->showPage(1);
           return dialog;
         }},
        {"flexmodifiedPulsProps", 1, 0,
         [&] {
           auto wizard = std::make_unique<frmWizRouting>(project_.project().Elements()->item("CHA001")->Routing(),
                                                         fakes_.services());
           wizard->findChild<QPushButton*>("cmdNext")->click();  // the modified Puls page
           return wizard;
         }},
        {"flexInflowRateofFlow", 1, 1,
         [&] {
           return std::make_unique<frmDiversion>(project_.project().Elements()->item("DV001")->Diversion(),
                                                 fakes_.services());
         }},
    };
  }

  testing::EditorProject project_;
  std::shared_ptr<model::Element> subbasin_ = project_.add("WS001", model::etSubshed);
  gui::testing::FakeServices fakes_;
};

TEST_F(NumberCellsTest, EveryNumberTableRefusesALetterTypedOrPastedAndTakesANumber) {
  for (const Table& c : tables()) {
    SCOPED_TRACE(c.grid);
    const std::unique_ptr<QDialog> window = c.open();
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*window));
    auto* grid = window->findChild<EditorGrid*>(c.grid);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible() && grid->isEnabled());

    const int beeps = fakes_.messages.beeps();
    QLineEdit* refused = testing::enterIntoCell(*grid, c.row, c.column, "1O0");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(fakes_.messages.beeps(), beeps + 1);
    EXPECT_TRUE(grid->isEditing()) << "the editor stays open with the text typed";
    EXPECT_EQ(grid->editorText(), "1O0");
    EXPECT_EQ(grid->cellText(c.row, c.column), "");
    QTest::keyClick(refused, Qt::Key_Escape);

    ASSERT_NE(testing::enterIntoCell(*grid, c.row, c.column, "100"), nullptr);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cellText(c.row, c.column), "100");

    grid->setCurrentCell(c.row, c.column);
    grid->setClipText("2O0");
    EXPECT_EQ(grid->cellText(c.row, c.column), "100") << "a refused paste pastes nothing";
    EXPECT_EQ(fakes_.messages.beeps(), beeps + 2);
    window->close();
  }
}

// A number typed with the other convention's separator, or with a group
// separator, is refused like a letter: never taken as 6, 06 or 15.
TEST_F(NumberCellsTest, EveryNumberTableRefusesTheOtherConventionsSeparatorAndTakesItsLocalesOwn) {
  struct Convention {
    QLocale locale;
    QStringList refused;
    QString accepted;
  } conventions[] = {
      {gui::testing::ScopedLocale::germanGermany(), {"0.6", "1.5", "1.500"}, "1,5"},
      {gui::testing::ScopedLocale::englishUs(), {"1,5", "0,6", "1,500"}, "1.5"},
  };
  for (const Convention& convention : conventions) {
    const gui::testing::ScopedLocale scoped(convention.locale);
    for (const Table& c : tables()) {
      SCOPED_TRACE(convention.locale.name().toStdString() + " " + c.grid);
      const std::unique_ptr<QDialog> window = c.open();
      ASSERT_NO_FATAL_FAILURE(testing::showActive(*window));
      auto* grid = window->findChild<EditorGrid*>(c.grid);
      ASSERT_NE(grid, nullptr);
      for (const QString& text : convention.refused) {
        const int beeps = fakes_.messages.beeps();
        QLineEdit* refused = testing::enterIntoCell(*grid, c.row, c.column, text);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(fakes_.messages.beeps(), beeps + 1) << text.toStdString();
        EXPECT_TRUE(grid->isEditing()) << text.toStdString();
        EXPECT_EQ(grid->cellText(c.row, c.column), "") << text.toStdString();
        QTest::keyClick(refused, Qt::Key_Escape);
      }
      ASSERT_NE(testing::enterIntoCell(*grid, c.row, c.column, convention.accepted), nullptr);
      EXPECT_FALSE(grid->isEditing());
      EXPECT_DOUBLE_EQ(grid->numericValue(c.row, c.column), 1.5);
      window->close();
    }
  }
}

}  // namespace
}  // namespace velmora::editors
