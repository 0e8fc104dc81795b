// The launcher opens each dialog editor of this folder modally over its
// element, and an element whose stored data the model cannot read opens no
// editor and says why.

#include <gtest/gtest.h>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/tests/editor_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/subshed.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

using gui::testing::FakeServices;
using gui::testing::ModalAnswer;

TEST(EditorEntries, EachElementTypeOpensItsEditor) {
  const std::vector<std::pair<model::ElemTypes, const char*>> editors{
      {model::etJunction, "frmJunction"},
      {model::etDiversion, "frmDiversion"},
      {model::etDetention, "frmDetention"},
      {model::etChannelRouting, "frmWizRouting"},
  };
  testing::EditorProject project;
  FakeServices fakes;
  ModalEditorLauncher launcher;
  launcher.setServices(fakes.services());
  int n = 0;
  for (const auto& [type, form] : editors) {
    SCOPED_TRACE(form);
    const std::shared_ptr<model::Element> element = project.add("E" + std::to_string(++n), type);
    QString opened;
    const ModalAnswer answer([&opened](QWidget& editor) {
      opened = editor.objectName();
      editor.close();
    });
    launcher.edit(element, project.shared(), nullptr);
    EXPECT_EQ(opened, form);
  }
  EXPECT_EQ(fakes.messages.beeps(), 0);
}

TEST(EditorEntries, AnElementTheModelCannotReadOpensNoEditorAndSaysWhy) {
  testing::EditorProject project;
  project.project().Method(core::Value(1));
  const std::shared_ptr<model::Element> element = project.add("WS001", model::etSubshed);
  // A file written by hand with a comment among the rows of a table, which
  // holds only rows (a member the file lacks would read as empty).
  const xml::Node table = element->Subshed()->PartNode().childElement("Nolte_Imper");
  table.insertBefore(table.ownerDocument().createComment("areas in acres"), table.firstChild());
  FakeServices fakes;
  ModalEditorLauncher launcher;
  launcher.setServices(fakes.services());
  launcher.edit(element, project.shared(), nullptr);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(fakes.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes.messages.twoParts()[0].whatHappened, "Velmora is unable to open the editor of this element.");
  EXPECT_FALSE(fakes.messages.twoParts()[0].specifics.isEmpty());
}

}  // namespace
}  // namespace velmora::editors
