// Pictures of the subbasin editors: every page of the watershed wizard and
// the Nolte dialog, over a subbasin with a few stored values, and the
// wizard's Land use page of WS001 in the bundled example (an area in square
// miles, its land uses in acres).

#include <gtest/gtest.h>

#include "app/editors/nolte/frm_nolte.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/testing/fake_services.h"
#include "app/testing/shot_writer.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"

namespace velmora::editors {
namespace {

using shared::testing::ShotWriter;

// A subbasin that shows something on every page.
void fillSubbasin(model::Subshed& shed) {
  shed.Area("-640");
  shed.Elev("1250");
  shed.Precip_Zone("2");
  shed.Length("5200");
  shed.Lca("2400");
  shed.Slope("0.012");
  shed.UseGutter(true);
  shed.UseChannelPipe(true);
  const auto rate = shed.LossRates()->Add("R03");
  rate->TypeB("400");
  rate->TypeC("240");
  const auto channel = shed.BasinNs()->Add("R03");
  channel->Developed("300");
  channel->Undeveloped("40");
  const auto reach = shed.Travelers()->Add("R1");
  reach->TType(model::ttChannelTrap);
  reach->Length("1800");
  reach->Slope("0.004");
  reach->Depth_Width("12");
  reach->Design_Q("450");
  reach->Mann_n("0.035");
}

TEST(SubbasinEditorShots, EveryWatershedWizardPage) {
  testing::SubbasinProject fixture;
  fillSubbasin(fixture.subshed());
  gui::testing::FakeServices fakes;
  frmWizWatershed wizard(fixture.shared(), fixture.project().LandUseDescriptions(), fakes.services());
  const std::pair<WizardPage, const char*> views[] = {
      {WizardPage::General, "frmWizWatershed_1_General"},
      {WizardPage::Lag, "frmWizWatershed_2_Lag"},
      {WizardPage::LandSoil, "frmWizWatershed_3_LandUseAndSoil"},
      {WizardPage::Channel, "frmWizWatershed_4_ChannelInformation"},
      {WizardPage::TravelTime1, "frmWizWatershed_5_TravelTime1"},
      {WizardPage::TravelTime2, "frmWizWatershed_6_TravelTime2"},
      {WizardPage::Finished, "frmWizWatershed_7_Finished"},
  };
  for (const auto& view : views) {
    wizard.ShowPage(view.first);
    ShotWriter::save(view.second, wizard);
  }
}

TEST(SubbasinEditorShots, LandUsePageOfTheExamplesFirstSubbasin) {
  shared::testing::TemplateProject example(shared::testing::exampleProjectFile());
  gui::testing::FakeServices fakes;
  frmWizWatershed wizard(example.project().Elements()->item("WS001")->Subshed(),
                         example.project().LandUseDescriptions(), fakes.services());
  wizard.ShowPage(WizardPage::LandSoil);
  ShotWriter::save("frmWizWatershed_3_LandUseAndSoil_WS001", wizard);
}

TEST(SubbasinEditorShots, NolteDialog) {
  testing::SubbasinProject fixture;
  fixture.subshed().AreaNolte("200");
  fixture.subshed().NolteImpers()->item("R01")->Area("150");
  fixture.subshed().NolteImpers()->item("R04")->Area("50");
  gui::testing::FakeServices fakes;
  frmNolte dialog(fixture.shared(), fixture.project().NolteShedProps(), fakes.services());
  ShotWriter::save("frmNolte", dialog);
}

}  // namespace
}  // namespace velmora::editors
