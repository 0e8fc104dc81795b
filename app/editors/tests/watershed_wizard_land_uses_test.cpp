// The watershed wizard's land-use pages over a project whose file has no
// LandUseInfo, the list the run does not read: the grids show the county's
// 18 land uses by their keys, each stored row where the run reads it,
// Next and Finish over them unchanged write nothing, and an edit writes a
// row under its own key or adds one under its land use's key.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/projects.h"
#include "model/subshed.h"
#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::editors {
namespace {

namespace fs = std::filesystem;
using gui::EditorGrid;

// The program's template without its LandUseInfo.
fs::path templateWithoutLandUses(const fs::path& folder) {
  xml::Document project = xml::Document::loadFile(fs::path(VELMORA_BIN_DIR) / "system" / "projtemp.xml");
  project.documentElement().childElement("LandUseInfo").remove();
  const fs::path file = folder / "no-land-uses.velmo";
  project.saveFile(file, core::notRecorded());
  return file;
}

class WatershedWizardWithoutLandUseList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(document().find("<LandUseInfo"), std::string::npos);
    element_ = project_.project().Elements()->Add("WS001", model::etSubshed);
    model::Subshed& shed = *element_->Subshed();
    // 100 acres; the lag from a computed basin "n", losses computed: the
    // pages run General, Lag, Land use and soil, Channel information.
    shed.Area("-100");
    shed.Elev("1500");
    shed.Lag_switch("2");
    shed.Length("5000");
    shed.Lca("2000");
    shed.Slope("0.01");
    // Acres of land uses 4 and 7, the second under a key the run reads
    // as 7 too.
    const auto residential = shed.LossRates()->Add("R04");
    residential->TypeB("50");
    residential->TypeC("30");
    shed.LossRates()->Add("R7")->TypeD("20");
    shed.SpecFractionBasinN(true);
    const auto channelled = shed.BasinNs()->Add("R04");
    channelled->Developed("100");
    channelled->Undeveloped("0");
  }

  std::string document() { return project_.project().Parent()->ProjectDocument().saveToText(); }
  model::Subshed& shed() { return *element_->Subshed(); }

  core::testing::ScratchFolder folder_{"velmora-land-uses"};
  shared::testing::TemplateProject project_{templateWithoutLandUses(folder_.path())};
  std::shared_ptr<model::Element> element_;
  gui::testing::FakeServices fakes_;
};

TEST_F(WatershedWizardWithoutLandUseList, ShowsEveryRowTheRunReadsByItsKeyAndWritesOnlyAnEdit) {
  const std::string before = document();
  ModalEditorLauncher launcher;
  launcher.setServices(fakes_.services());
  const gui::testing::ModalAnswer answer([&](QWidget& window) {
    auto& wizard = dynamic_cast<frmWizWatershed&>(window);
    const auto press = [&](const char* name) {
      QTest::mouseClick(wizard.findChild<QPushButton*>(name), Qt::LeftButton);
    };
    auto& soil = *wizard.findChild<EditorGrid*>("fgSoilType");
    auto& channels = *wizard.findChild<EditorGrid*>("fgChannelized");
    // Cells take typing in the active window.
    ASSERT_NO_FATAL_FAILURE(testing::showActive(wizard));
    press("cmdNext");
    press("cmdNext");
    ASSERT_EQ(wizard.currentPage(), WizardPage::LandSoil) << fakes_.messages.texts().join("\n").toStdString();

    ASSERT_EQ(soil.rowCountWithHeader(), 19) << "a row for each county land use";
    struct Row {
      int row;
      const char *landUse, *b, *c, *d;
    } rows[] = {{1, "R01", "", "", ""}, {4, "R04", "50", "30", ""}, {7, "R07", "", "", "20"}, {18, "R18", "", "", ""}};
    for (const Row& r : rows) {
      SCOPED_TRACE(r.row);
      EXPECT_EQ(soil.cellText(r.row, 0), r.landUse);
      EXPECT_EQ(soil.cellText(r.row, 1), "");
      EXPECT_EQ(soil.cellText(r.row, 2), r.b);
      EXPECT_EQ(soil.cellText(r.row, 3), r.c);
      EXPECT_EQ(soil.cellText(r.row, 4), r.d);
    }
    press("cmdNext");
    ASSERT_EQ(wizard.currentPage(), WizardPage::Channel) << fakes_.messages.texts().join("\n").toStdString();
    ASSERT_EQ(channels.rowCountWithHeader(), 19);
    EXPECT_EQ(channels.cellText(4, 0), "R04");
    EXPECT_EQ(channels.cellText(4, 2), "100");
    EXPECT_EQ(channels.cellText(4, 3), "0");
    press("cmdNext");
    ASSERT_EQ(wizard.currentPage(), WizardPage::Finished);
    EXPECT_EQ(core::testing::firstDifference(before, document()), "") << "pages saved unchanged write nothing";

    // Land use 7 keeps its key; land use 5 gains the key of its land use.
    press("cmdBack");
    press("cmdBack");
    ASSERT_EQ(wizard.currentPage(), WizardPage::LandSoil);
    ASSERT_NE(testing::enterIntoCell(soil, 7, 4, "10"), nullptr);
    ASSERT_NE(testing::enterIntoCell(soil, 5, 2, "10"), nullptr);
    press("cmdNext");
    ASSERT_EQ(wizard.currentPage(), WizardPage::Channel) << fakes_.messages.texts().join("\n").toStdString();
    ASSERT_NE(testing::enterIntoCell(channels, 4, 2, "60"), nullptr);
    ASSERT_NE(testing::enterIntoCell(channels, 9, 3, "40"), nullptr);
    press("cmdFinish");
    EXPECT_FALSE(wizard.isVisible()) << fakes_.messages.texts().join("\n").toStdString();
  });
  launcher.edit(element_, project_.shared(), nullptr);

  EXPECT_TRUE(fakes_.messages.boxes().empty()) << fakes_.messages.texts().join("\n").toStdString();
  std::string keys;
  for (const auto& row : *shed().LossRates()) keys += row->RowID() + " ";
  ASSERT_EQ(keys, "R04 R7 R05 ");
  EXPECT_EQ(shed().LossRates()->item("R7")->TypeD(), "10");
  EXPECT_EQ(shed().LossRates()->item("R05")->TypeB(), "10");
  keys.clear();
  for (const auto& row : *shed().BasinNs()) keys += row->RowID() + " ";
  ASSERT_EQ(keys, "R04 R09 ");
  EXPECT_EQ(shed().BasinNs()->item("R04")->Developed(), "60");
  EXPECT_EQ(shed().BasinNs()->item("R09")->Undeveloped(), "40");
}

}  // namespace
}  // namespace velmora::editors
