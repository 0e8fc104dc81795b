// FieldTable and FieldBinder: a table's rows load and store the fields of
// a part and of its element in their text forms, and every editor's tables
// name controls its window has, of the kind that shows the row's value.

#include "app/editors/rules/field_table.h"

#include <gtest/gtest.h>

#include "app/editors/detention/frm_detention.h"
#include "app/editors/diversion/frm_diversion.h"
#include "app/editors/field_binder.h"
#include "app/editors/junction/frm_junction.h"
#include "app/editors/retrieval/frm_retrieval.h"
#include "app/editors/routing/frm_wiz_routing.h"
#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/diversion_save.h"
#include "app/editors/rules/junction_save.h"
#include "app/editors/rules/retrieval_save.h"
#include "app/editors/rules/routing_pages.h"
#include "app/editors/rules/watershed_wizard_pages.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/editors/watershed/frm_wiz_watershed.h"
#include "app/testing/fake_services.h"
#include "model/diversion.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/scoped_locale.h"

namespace velmora::editors {
namespace {

using gui::testing::ScopedLocale;

struct Shown {
  QString id, comment, maximum, name;
  bool send = false;
};
using Fields = FieldTable<Shown, model::Diversion>;

TEST(FieldTable, RowsLoadAndStoreThePartsAndItsElementsFieldsInTheirTextForms) {
  const ScopedLocale german(ScopedLocale::germanGermany());
  using model::Diversion;
  using model::Element;
  const Fields table{
      Fields::box("txtElemID", &Shown::id, TextForm::Plain, &Element::Elem_ID, &Element::Elem_ID),
      Fields::box("txtComment", &Shown::comment, TextForm::Comment, &Element::Comments, &Element::Comments),
      Fields::box("txtMaxFlowBefore", &Shown::maximum, TextForm::Number, &Diversion::Maximum, &Diversion::Maximum),
      Fields::box("txtdiversion_hydro_name", &Shown::name, TextForm::Plain, &Diversion::Diversion_hydro_name,
                  &Diversion::Diversion_hydro_name),
      Fields::checkBox("chkSend_to_hydrograph", &Shown::send, &Element::SaveHydrograph, &Element::SaveHydrograph),
  };
  testing::EditorProject project;
  const std::shared_ptr<model::Element> element = project.add("DV001", model::etDiversion);
  model::Diversion& diversion = *element->Diversion();
  diversion.Maximum(core::Value("2.5"));
  diversion.Diversion_hydro_name(core::Value("1.5"));
  element->Comments(core::Value("below the school"));

  Shown shown;
  table.load(diversion, shown);
  EXPECT_EQ(shown.id, "DV001");
  EXPECT_EQ(shown.comment, "below the school");
  EXPECT_EQ(shown.maximum, "2,5") << "a number in the user's locale";
  EXPECT_EQ(shown.name, "1.5") << "a name as it is";
  EXPECT_TRUE(shown.send);

  shown = {"DV7", "", "1234,5", "2,5", false};
  table.store(shown, diversion);
  EXPECT_EQ(element->Elem_ID(), "DV7");
  EXPECT_EQ(element->Comments(), "");
  EXPECT_EQ(diversion.Maximum(), "1234.5") << "a number in the file form";
  EXPECT_EQ(diversion.Diversion_hydro_name(), "2,5");
  EXPECT_EQ(element->SaveHydrograph(), "false");
}

// A project written by hand may lack a field: it loads as an empty box or a
// clear check box, a store of what loading showed writes nothing, and an
// edit writes it (the element's comments are created in their place; the
// model refuses any other member the file lacks).
TEST(FieldTable, AFieldTheFileLacksLoadsEmptyAndIsWrittenOnlyWhenEdited) {
  using model::Diversion;
  using model::Element;
  const Fields table{
      Fields::box("txtComment", &Shown::comment, TextForm::Comment, &Element::Comments, &Element::Comments),
      Fields::box("txtMaxFlowBefore", &Shown::maximum, TextForm::Number, &Diversion::Maximum, &Diversion::Maximum),
      Fields::checkBox("chkSend_to_hydrograph", &Shown::send, &Element::SaveHydrograph, &Element::SaveHydrograph),
  };
  testing::EditorProject project;
  const std::shared_ptr<model::Element> element = project.add("DV001", model::etDiversion);
  model::Diversion& diversion = *element->Diversion();
  element->ElementNode().childElement("Comments").remove();
  element->ElementNode().childElement("Send_to_hydrograph").remove();
  diversion.PartNode().childElement("Max").remove();
  const std::string before = element->ElementNode().ownerDocument().saveToText();

  Shown shown{"x", "x", "x", "x", true};
  table.load(diversion, shown);
  EXPECT_EQ(shown.comment, "");
  EXPECT_EQ(shown.maximum, "");
  EXPECT_FALSE(shown.send);
  table.store(shown, diversion);
  EXPECT_EQ(element->ElementNode().ownerDocument().saveToText(), before);

  shown.comment = "below the school";
  table.store(shown, diversion);
  EXPECT_EQ(element->Comments(), "below the school");
  shown.send = true;
  EXPECT_THROW(table.store(shown, diversion), core::ComponentError);
  shown.send = false;
  shown.maximum = "150";
  EXPECT_THROW(table.store(shown, diversion), core::ComponentError);
}

TEST(FieldTable, EveryEditorsTablesNameControlsOfItsWindow) {
  testing::EditorProject project;
  gui::testing::FakeServices fakes;
  const auto unbound = [](const QWidget& window, const auto&... tables) {
    QStringList missing;
    (missing.append(FieldBinder::unbound(window, tables)), ...);
    return missing;
  };

  const frmJunction junction(project.add("JNC001", model::etJunction), fakes.services());
  EXPECT_EQ(unbound(junction, JunctionSave::fields()), QStringList());
  const frmDiversion diversion(project.add("DV001", model::etDiversion)->Diversion(), fakes.services());
  EXPECT_EQ(unbound(diversion, DiversionSave::fields()), QStringList());
  const frmDetention detention(project.add("DE001", model::etDetention)->Detention(), fakes.services());
  EXPECT_EQ(unbound(detention, DetentionSave::fields()), QStringList());
  const frmRetrieval retrieval(project.add("RT001", model::etRetrieval), fakes.services());
  EXPECT_EQ(unbound(retrieval, RetrievalSave::fields()), QStringList());
  const frmWizRouting routing(project.add("CH001", model::etChannelRouting)->Routing(), fakes.services());
  EXPECT_EQ(
      unbound(routing, RoutingPages::modelFields(), RoutingPages::muskingumFields(), RoutingPages::standardFields(),
              RoutingPages::eightPointFields(), RoutingPages::pulsFields(), RoutingPages::kinematicFields()),
      QStringList());
  const std::shared_ptr<model::Element> subbasin = project.add("WS001", model::etSubshed);
  const frmWizWatershed watershed(subbasin->Subshed(), project.project().LandUseDescriptions(), fakes.services());
  EXPECT_EQ(unbound(watershed, WatershedWizardPages::generalFields(), WatershedWizardPages::methodFields(),
                    WatershedWizardPages::lagFields()),
            QStringList());
}

}  // namespace
}  // namespace velmora::editors
