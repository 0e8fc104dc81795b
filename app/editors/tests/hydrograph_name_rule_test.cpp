// The diversion and detention dialogs' OK refuses a hydrograph name that
// another diversion or detention holds, as HEC-1 compares names, naming
// that element, as an ID in use is refused: nothing is written, and the
// name box takes the focus with its text selected (on the detention's pump
// tab). The element's own name, an empty pumped name and a name no other
// element holds are saved.

#include "app/editors/rules/hydrograph_name_rule.h"

#include <gtest/gtest.h>

#include "app/editors/rules/detention_save.h"
#include "app/editors/rules/diversion_save.h"
#include "app/editors/tests/editor_test_support.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using gui::MessageIcon;
using gui::testing::FakeMessages;

struct NameOnOk {
  const char* name;
  model::ElemTypes edited;  // a diversion or a detention
  // The other element, its kind and the name it holds ("" for none).
  model::ElemTypes other;
  const char* held;
  const char* typed;
  const char* refusal;  // "" when OK saves
};

void hold(model::Element& element, const char* name) {
  if (element.ElementType() == model::etDiversion) {
    element.Diversion()->Diversion_hydro_name(core::Value(name));
  } else {
    element.Detention()->Pumped_hydrograph_name(core::Value(name));
  }
}

std::string heldBy(const model::Element& element) {
  return element.ElementType() == model::etDiversion ? element.Diversion()->Diversion_hydro_name()
                                                     : element.Detention()->Pumped_hydrograph_name();
}

class NamesOnOk : public ::testing::TestWithParam<NameOnOk> {
 protected:
  // OK with the typed name and a changed comment.
  PageVerdict pressOk(model::Element& element, const QString& typed) {
    if (element.ElementType() == model::etDiversion) {
      DiversionValues values = DiversionSave::load(*element.Diversion());
      values.hydrographName = typed;
      values.comment = "changed";
      return DiversionSave::save(values, *element.Diversion(), messages_, nullptr);
    }
    DetentionValues values = DetentionSave::load(*element.Detention());
    values.method = "E-V";
    values.initialType = "E";
    values.pumpedName = typed;
    values.comment = "changed";
    return DetentionSave::save(values, *element.Detention(), messages_, nullptr);
  }

  testing::EditorProject project_;
  FakeMessages messages_;
};

TEST_P(NamesOnOk, AreRefusedWhenAnotherElementHoldsThemAndWriteNothing) {
  const NameOnOk& c = GetParam();
  const std::shared_ptr<model::Element> other = project_.add(c.other == model::etDiversion ? "DV001" : "DE001", c.other);
  hold(*other, c.held);
  const std::shared_ptr<model::Element> edited =
      project_.add(c.edited == model::etDiversion ? "DV002" : "DE002", c.edited);
  hold(*edited, "OWN");

  const PageVerdict verdict = pressOk(*edited, c.typed);

  const bool refused = *c.refusal != '\0';
  EXPECT_EQ(verdict.saved, !refused);
  EXPECT_EQ(messages_.texts(), refused ? QStringList{c.refusal} : QStringList());
  if (refused && messages_.boxes().size() == 1) {
    EXPECT_EQ(messages_.boxes()[0].icon, MessageIcon::Information);
    EXPECT_EQ(verdict.focus, c.edited == model::etDiversion ? "txtdiversion_hydro_name" : "txtpump_hydrograph_name");
    EXPECT_EQ(verdict.mark, PageVerdict::Mark::SelectAll);
    EXPECT_EQ(verdict.tab, c.edited == model::etDiversion ? -1 : DetentionSave::kPumpTab);
  }
  EXPECT_EQ(edited->Comments(), refused ? "" : "changed");
  EXPECT_EQ(heldBy(*edited), refused ? "OWN" : c.typed);
  EXPECT_EQ(heldBy(*other), c.held);
}

constexpr model::ElemTypes kDiversion = model::etDiversion;
constexpr model::ElemTypes kDetention = model::etDetention;

INSTANTIATE_TEST_SUITE_P(
    Dialogs, NamesOnOk,
    ::testing::Values(
        // The name a duplicate keeps.
        NameOnOk{"DiversionOfADiversionsName", kDiversion, kDiversion, "DIV1", "DIV1",
                 "Hydrograph name \"DIV1\" is already held by Diversion DV001; please select a different name"},
        NameOnOk{"DiversionOfADiversionsNameInAnotherLetterCase", kDiversion, kDiversion, "Div1", "DIV1",
                 "Hydrograph name \"DIV1\" is already held by Diversion DV001 as \"Div1\" (HEC-1 compares names by "
                 "their first 6 characters, letter case and blanks ignored); please select a different name"},
        NameOnOk{"DiversionOfANameAlikeOnTheCards", kDiversion, kDiversion, "DIVERT1", "divert",
                 "Hydrograph name \"divert\" is already held by Diversion DV001 as \"DIVERT1\" (HEC-1 compares names "
                 "by their first 6 characters, letter case and blanks ignored); please select a different name"},
        // A retrieval would take up the first element's alone.
        NameOnOk{"DiversionOfADetentionsName", kDiversion, kDetention, "PUMP1", "PUMP1",
                 "Hydrograph name \"PUMP1\" is already held by Detention DE001; please select a different name"},
        NameOnOk{"DetentionOfADetentionsName", kDetention, kDetention, "PUMP1", "pump1",
                 "Hydrograph name \"pump1\" is already held by Detention DE001 as \"PUMP1\" (HEC-1 compares names by "
                 "their first 6 characters, letter case and blanks ignored); please select a different name"},
        NameOnOk{"DetentionOfADiversionsName", kDetention, kDiversion, "DIV1", "DIV1",
                 "Hydrograph name \"DIV1\" is already held by Diversion DV001; please select a different name"},
        NameOnOk{"TheElementsOwnName", kDiversion, kDiversion, "DIV1", "OWN", ""},
        NameOnOk{"ANameNoOtherElementHolds", kDetention, kDetention, "PUMP1", "PUMP2", ""},
        NameOnOk{"AnEmptyPumpedNameBesideAnother", kDetention, kDetention, "", "", ""}),
    [](const ::testing::TestParamInfo<NameOnOk>& info) { return info.param.name; });

}  // namespace
}  // namespace velmora::editors
