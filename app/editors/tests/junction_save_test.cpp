// JunctionSave: the junction's ID rules (form, upper case, uniqueness, its
// own ID), and what OK writes.

#include "app/editors/rules/junction_save.h"

#include <gtest/gtest.h>

#include "app/editors/tests/editor_test_support.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeMessages;

// Every case starts from a fresh project holding JNC001 (the one edited), JNC002 and a subbasin
// stored as "ws001". Typed IDs are compared and stored in upper case, so "ws001" clashes and is
// reported as WS001.
TEST(JunctionSave, TheIdRules) {
  const QString invalid =
      "Please enter a valid alphanumeric ID starting with a letter and containing up to six characters.";
  struct Case {
    const char* typed;
    const char* stored;  // "" when refused
    QString message;
  };
  // Six characters pass and seven fail; a leading digit, an empty ID, an underscore or a non-ASCII
  // letter are refused. The junction's own ID, in either case, is not a duplicate.
  const std::vector<Case> cases{
      {"J1", "J1", ""},
      {"j-1", "J-1", ""},
      {"JNC001", "JNC001", ""},  // its own ID
      {"jnc001", "JNC001", ""},
      {"ABCDEF", "ABCDEF", ""},
      {"ABCDEFG", "", invalid},
      {"1JN", "", invalid},
      {"", "", invalid},
      {"AB_1", "", invalid},
      {"abcdeß", "", invalid},
      {"JNC002", "", "Element ID \"JNC002\" is already defined; please select a different ID"},
      {"ws001", "", "Element ID \"WS001\" is already defined; please select a different ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testing::EditorProject project;
    std::shared_ptr<model::Element> junction = project.add("JNC001", model::etJunction);
    project.add("JNC002", model::etJunction);
    project.add("ws001", model::etSubshed);
    FakeMessages messages;
    JunctionValues values = JunctionSave::load(*junction);
    values.id = c.typed;
    values.comment = "edited";
    const PageVerdict verdict = JunctionSave::save(values, *junction, messages, nullptr);
    const bool stored = *c.stored != 0;
    EXPECT_EQ(verdict.saved, stored);
    // A refusal writes nothing: the ID stays JNC001 and the comment stays empty.
    EXPECT_EQ(junction->Elem_ID(), stored ? c.stored : "JNC001");
    EXPECT_EQ(junction->Comments(), stored ? "edited" : "");
    EXPECT_EQ(messages.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    if (!stored) {
      // A refused ID sends the focus back to the ID box with all its text selected.
      EXPECT_EQ(verdict.focus, "txtElemID");
      EXPECT_EQ(verdict.mark, PageVerdict::Mark::SelectAll);
    }
  }
}

TEST(JunctionSave, TheOutputSwitchIsStoredLowerCase) {
  testing::EditorProject project;
  std::shared_ptr<model::Element> junction = project.add("JNC001", model::etJunction);
  FakeMessages messages;
  JunctionValues values = JunctionSave::load(*junction);
  // A new junction loads with the switch on; the stored text "false" loads back as off.
  EXPECT_TRUE(values.sendHydrograph);
  values.sendHydrograph = false;
  ASSERT_TRUE(JunctionSave::save(values, *junction, messages, nullptr).saved);
  EXPECT_EQ(junction->SaveHydrograph(), "false");
  EXPECT_FALSE(JunctionSave::load(*junction).sendHydrograph);
}

}  // namespace
}  // namespace velmora::editors
