// Pictures of the junction, diversion and detention dialogs, every page of
// the routing wizard and the steps calculator, each over a small project
// with fake services.

#include <gtest/gtest.h>

#include <QPushButton>
#include <array>

#include "app/editors/detention/frm_detention.h"
#include "app/editors/diversion/frm_diversion.h"
#include "app/editors/junction/frm_junction.h"
#include "app/editors/routing/frm_nstps.h"
#include "app/editors/routing/frm_wiz_routing.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "app/testing/shot_writer.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/routing.h"
#include "platform/qt/page_tabs.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;
using shared::testing::ShotWriter;

class DialogEditorShots : public ::testing::Test {
 protected:
  testing::EditorProject project_;
  FakeServices fakes_;
};

TEST_F(DialogEditorShots, Junction) {
  auto junction = project_.add("JNC001", model::etJunction);
  junction->Comments("Confluence of the two reaches");
  frmJunction dialog(junction, fakes_.services());
  ShotWriter::save("frmJunction", dialog);
}

TEST_F(DialogEditorShots, Diversion) {
  auto element = project_.add("DV001", model::etDiversion);
  auto diversion = element->Diversion();
  diversion->Maximum("150");
  diversion->Constant("12.5");
  diversion->Diversion_hydro_name("div1");
  diversion->UseRating(true);
  std::vector<model::Div_Arr> rating{{100, 0}, {200, 40}, {400, 150}};
  diversion->DivRating(rating);
  frmDiversion dialog(diversion, fakes_.services());
  ShotWriter::save("frmDiversion", dialog);
}

TEST_F(DialogEditorShots, DetentionTabs) {
  auto element = project_.add("DE001", model::etDetention);
  auto detention = element->Detention();
  detention->DType("E-A");
  detention->Init_Cond_Type("E");
  detention->Init_Cond("100");
  detention->O_elev("100.5");
  detention->O_area("3.14");
  detention->O_Qcoeff("0.6");
  detention->S_elev("106");
  detention->S_area("20");
  detention->S_Qcoeff("3.0");
  std::vector<model::Det_Arr> pond{{100, 0.5f}, {102, 1.2f}, {104, 2.0f}, {106, 2.9f}};
  detention->PondProps(pond);
  detention->Pumped_hydrograph_name("pump1");
  detention->SetPumpDischarge("12", 0);
  detention->SetPumpTurnOn("101.5", 0);
  detention->SetPumpTurnOff("100.5", 0);
  frmDetention dialog(detention, fakes_.services());
  auto* tabs = dialog.findChild<gui::PageTabs*>("tsProperties");
  const QStringList names{"frmDetention_General", "frmDetention_Pond", "frmDetention_Pump"};
  for (int tab = 0; tab < 3; ++tab) {
    dialog.show();
    tabs->selectTab(tab);
    ShotWriter::save(names[tab], dialog);
  }
}

TEST_F(DialogEditorShots, RoutingWizardPages) {
  auto element = project_.add("CH001", model::etChannelRouting);
  auto routing = element->Routing();
  std::vector<model::Route_Arr> storage{{0, 0}, {1.5f, 20}, {4, 85}, {9.25f, 240}};
  routing->StorageDischarge(storage);
  // A channel between two overbanks, points left to right.
  const std::array<int, 16> section{0, 106, 40, 104, 60, 103, 70, 98, 90, 98, 100, 103, 130, 104, 170, 107};
  for (int i = 0; i < 6; ++i) routing->SetLeftOverbank(section[i], static_cast<std::int16_t>(i));
  for (int i = 0; i < 4; ++i) routing->SetChannel(section[6 + i], static_cast<std::int16_t>(i));
  for (int i = 0; i < 6; ++i) routing->SetRightBank(section[10 + i], static_cast<std::int16_t>(i));
  routing->Channel_length("2400");
  routing->Slope_Musk8("0.004");
  const QStringList pages{"Muskingum", "MuskingumCungeStandard", "MuskingumCunge8Point", "ModifiedPuls",
                          "KinematicWave"};
  {
    frmWizRouting wizard(routing, fakes_.services());
    ShotWriter::save("frmWizRouting_RoutingModels", wizard);
  }
  for (int model = 0; model < 5; ++model) {
    routing->Routing_Model(std::to_string(model));
    frmWizRouting wizard(routing, fakes_.services());
    wizard.show();
    wizard.findChild<QPushButton*>("cmdNext")->click();
    ShotWriter::save("frmWizRouting_" + pages[model], wizard);
    if (model == 4) {
      wizard.show();
      wizard.findChild<QPushButton*>("cmdNext")->click();
      ShotWriter::save("frmWizRouting_Finished", wizard);
    }
  }
}

TEST_F(DialogEditorShots, StepsCalculator) {
  frmnstps::forgetKeptTexts();
  frmnstps calculator;
  ShotWriter::save("frmnstps", calculator);
}

}  // namespace
}  // namespace velmora::editors
