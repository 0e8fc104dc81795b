// Every grid of the editors, in its window, can be left from the keyboard:
// Tab walks from the control before the grid into it, through each of its
// cells and on to the control after it; Shift+Tab from its first cell goes
// back to the control before it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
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
#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/page_tabs.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;

class GridTabOutTest : public ::testing::Test {
 protected:
  // Shows the dialog, then makes the second tab of tsProperties current, so that the case's grid
  // is on the page being shown; the detention's DType is set to "E-A" before the dialog is built.
  std::unique_ptr<QDialog> detention() {
    auto detention = project_.add("DE001", model::etDetention)->Detention();
    detention->DType("E-A");
    auto dialog = std::make_unique<frmDetention>(detention, fakes_.services());
    dialog->show();
    dialog->findChild<gui::PageTabs*>("tsProperties")->selectTab(1);
    return dialog;
  }
  // Unlike the other helpers, this one neither shows the window nor changes its page; showActive
  // in the test loop shows it. UseRating is switched on in the model before the dialog is built.
  std::unique_ptr<QDialog> diversion() {
    auto diversion = project_.add("DV001", model::etDiversion)->Diversion();
    diversion->UseRating(true);
    return std::make_unique<frmDiversion>(diversion, fakes_.services());
  }
  std::unique_ptr<QDialog> storageRouting() {
    auto routing = project_.add("CH001", model::etChannelRouting)->Routing();
    routing->Routing_Model("3");
    // The wizard is shown and Next is clicked once, so flexmodifiedPulsProps is looked up on the
    // page after the first.
    auto wizard = std::make_unique<frmWizRouting>(routing, fakes_.services());
    wizard->show();
    wizard->findChild<QPushButton*>("cmdNext")->click();
    return wizard;
  }
  std::unique_ptr<QDialog> nolte() {
    return std::make_unique<frmNolte>(subbasin_.shared(), subbasin_.project().NolteShedProps(), fakes_.services());
  }
  // Both this and nolte() open editors over subbasin_, not project_, so repeated watershed cases
  // edit the same subbasin.
  std::unique_ptr<QDialog> watershed(WizardPage page) {
    subbasin_.subshed().UseChannelPipe(true);  // else the reach grid is disabled
    auto wizard = std::make_unique<frmWizWatershed>(subbasin_.shared(), subbasin_.project().LandUseDescriptions(),
                                                    fakes_.services());
    wizard->ShowPage(page);
    return wizard;
  }

  // Each helper adds its element here under a fixed ID; each helper runs once per test, so no ID
  // is added twice.
  testing::EditorProject project_;
  testing::SubbasinProject subbasin_;
  FakeServices fakes_;
};

// The control of that name; for a tab strip, its tab bar, which takes the
// focus.
QWidget* control(QWidget& window, const char* name) {
  // A missing name gives nullptr, and qobject_cast of nullptr is nullptr too, so the caller's
  // ASSERT_NE catches a misnamed control.
  QWidget* found = window.findChild<QWidget*>(name);
  if (auto* tabs = qobject_cast<gui::PageTabs*>(found)) return tabs->tabBar();
  return found;
}

// The name of the control that has the focus, a tab bar's by its strip.
QString nameOfFocus() {
  // Failure messages use "nothing" when no widget has the focus.
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return QStringLiteral("nothing");
  if (auto* tabs = qobject_cast<gui::PageTabs*>(focus->parentWidget())) return tabs->objectName();
  return focus->objectName();
}

TEST_F(GridTabOutTest, TabWalksThroughEveryCellAndOnShiftTabGoesBack) {
  // grid, before and after are object names looked up in the window that open builds.
  struct Case {
    std::function<std::unique_ptr<QDialog>()> open;
    const char* grid;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {[this] { return detention(); }, "flexPondProps", "tsProperties", "txtO_elev"},
      {[this] { return diversion(); }, "flexInflowRateofFlow", "chkUseInflowRateOfFlow", "chkSend_to_hydrograph"},
      {[this] { return storageRouting(); }, "flexmodifiedPulsProps", "txtinitdownstreamflow", "txtComment_Puls"},
      {[this] { return nolte(); }, "fgNolteProps", "txtComment", "optGivenin_0"},
      {[this] { return watershed(WizardPage::LandSoil); }, "fgSoilType", "cmdHelp", "optSoilGivenIn_0"},
      {[this] { return watershed(WizardPage::Channel); }, "fgChannelized", "cmdHelp", "optChannelGivenIn_0"},
      {[this] { return watershed(WizardPage::TravelTime2); }, "fgChannelPipe", "cbUseChannelPipe", "cmdCancel"},
  };
  // Each case gets its own window, destroyed by the unique_ptr at the end of the iteration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    std::unique_ptr<QDialog> window = c.open();
    ASSERT_NO_FATAL_FAILURE(testing::showActive(*window));
    auto* grid = window->findChild<gui::EditorGrid*>(c.grid);
    ASSERT_NE(grid, nullptr);
    QWidget* before = control(*window, c.before);
    ASSERT_NE(before, nullptr);
    // The count uses the base table's rowCount times columnCount; a 3-row, 2-column grid gives 6
    // expected presses.
    const int cells = grid->QTableWidget::rowCount() * grid->columnCount();

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    // The walk below needs the grid to hold the focus, so a miss stops this case and reports where
    // the focus went instead.
    ASSERT_EQ(QApplication::focusWidget(), grid)
        << "Tab from " << c.before << " reached " << nameOfFocus().toStdString();
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 0);
    int presses = 0;
    // Stopping once presses exceed cells keeps a grid that never lets the focus go from looping
    // forever.
    while (QApplication::focusWidget() == grid && presses <= cells) {
      QTest::keyClick(grid, Qt::Key_Tab);
      ++presses;
    }
    EXPECT_EQ(presses, cells) << "Tabs from the first cell to the control after the grid";
    EXPECT_EQ(nameOfFocus(), QString(c.after));

    // The first cell is made current again before Shift+Tab, since the forward walk left the
    // grid's current cell elsewhere.
    grid->setFocus(Qt::BacktabFocusReason);
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(nameOfFocus(), QString(c.before));
  }
}

}  // namespace
}  // namespace velmora::editors
