// An element that lacks one of its members (a project written by hand)
// opens in the editor the program opens for it, and OK (a wizard's Finish,
// after Next through every page it shows) with nothing changed leaves the
// project as it was: for each member of every element of both bundled
// examples removed in turn, the document a save writes is the one before
// and Changed is as it was. Where the editor refuses to close because the
// member holds nothing (a detention without its description), it refuses
// as it does for the member written empty, and Cancel leaves the project
// as it was.

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/tests/example_visits.h"
#include "app/testing/app_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/testing/element_members.h"
#include "platform/core/file_changes.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/document.h"

namespace velmora::editors {
namespace {

namespace fs = std::filesystem;
using core::testing::firstDifference;
using model::testing::ElementMember;

using testing::examplePath;
using testing::kVisits;
using testing::savedDocument;
using testing::Visit;

// Without these the element collection cannot be made (the model keys
// elements by their ID and kind and binds a diversion to its part), so no
// editor can open; the run refuses them, naming the element.
bool collectionNeeds(const Visit& element, const ElementMember& member) {
  return member.path == "@Elem_ID" || member.path == "@Elem_Type" ||
         (member.path == "Diversion" && std::string(element.element).starts_with("DV"));
}

// What an editor session over the element did: whether OK or Finish
// closed it (else Cancel did), the boxes and beeps on the way, and the
// document a save writes before and after.
struct Session {
  bool closed = false;
  QStringList boxes;  // the boxes' texts, then the two-part boxes' specifics
  int beeps = 0;
  bool changedBefore = false;
  bool changedAfter = false;
  std::string before;
  std::string after;
};

Session editIn(const fs::path& source, const std::string& id) {
  shared::testing::TemplateProject project(source);
  model::Projects& projects = *project.project().Parent();
  const std::shared_ptr<model::Element> edited = project.project().Elements()->item(id);
  Session session;
  if (!edited) {
    ADD_FAILURE() << "no element " << id;
    return session;
  }
  session.before = savedDocument(projects, project.folder() / "before.velmo");
  // What Changed says before the editor opens: loading adds nothing, so false.
  session.changedBefore = projects.Changed();

  gui::testing::FakeServices fakes;
  ModalEditorLauncher launcher;
  launcher.setServices(fakes.services());
  const auto refusals = [&] {
    return fakes.messages.beeps() + int(fakes.messages.boxes().size() + fakes.messages.twoParts().size());
  };
  const gui::testing::ModalAnswer answer([&](QWidget& editor) {
    // Next goes on until the last page, or until a page refuses.
    auto* next = editor.findChild<QPushButton*>("cmdNext");
    for (int pages = 1; next && next->isEnabled() && pages < 10 && refusals() == 0; ++pages) {
      QTest::mouseClick(next, Qt::LeftButton);
    }
    if (refusals() == 0) {
      auto* close = editor.findChild<QPushButton*>(next ? "cmdFinish" : "cmdOK");
      ASSERT_NE(close, nullptr);
      QTest::mouseClick(close, Qt::LeftButton);
      session.closed = !editor.isVisible();
    }
    // Cancel, or a wizard's window closed (its Undo only loads the page
    // again).
    if (editor.isVisible()) qobject_cast<QDialog*>(&editor)->reject();
  });
  launcher.edit(edited, project.shared(), nullptr);

  session.boxes = fakes.messages.texts();
  for (const gui::testing::ShownTwoPart& box : fakes.messages.twoParts()) session.boxes << box.specifics;
  session.beeps = fakes.messages.beeps();
  session.changedAfter = projects.Changed();
  session.after = savedDocument(projects, project.folder() / "after.velmo");
  return session;
}

class MissingMemberEditor : public ::testing::TestWithParam<Visit> {};

TEST_P(MissingMemberEditor, OpensAndOkWithNothingChangedLeavesTheProjectAsItWas) {
  const Visit& element = GetParam();
  std::vector<ElementMember> members;
  {
    const xml::Document example = xml::Document::loadFile(examplePath(element.example));
    members = model::testing::elementMembers(model::testing::elementNode(example, element.element));
  }
  ASSERT_GT(members.size(), 3u);
  core::testing::ScratchFolder folder("velmora-members");
  // The example with one change to the member, in a file of its own.
  const auto exampleWith = [&](const ElementMember& member, bool removed) {
    xml::Document example = xml::Document::loadFile(examplePath(element.example));
    const xml::Node node = model::testing::elementNode(example, element.element);
    if (removed) {
      member.removeFrom(node);
    } else if (!member.attribute.empty()) {
      member.nodeIn(node).setAttribute(member.attribute, "");
    } else {
      const xml::Node emptied = member.nodeIn(node);
      for (const auto& [name, value] : emptied.attributes()) emptied.removeAttribute(name);
      for (const xml::Node& child : emptied.childNodes()) child.remove();
    }
    const fs::path source = folder.path() / (removed ? "without.velmo" : "empty.velmo");
    example.saveFile(source, core::notRecorded());
    return source;
  };

  for (const ElementMember& member : members) {
    if (collectionNeeds(element, member)) continue;
    SCOPED_TRACE(std::string(element.element) + " without " + member.path);
    const Session session = editIn(exampleWith(member, true), element.element);
    EXPECT_EQ(session.changedAfter, session.changedBefore);
    EXPECT_EQ(firstDifference(session.before, session.after), "");
    if (session.closed) {
      EXPECT_TRUE(session.boxes.empty()) << session.boxes.join("\n").toStdString();
      EXPECT_EQ(session.beeps, 0);
    } else {
      const Session empty = editIn(exampleWith(member, false), element.element);
      EXPECT_FALSE(empty.closed) << "OK closes the editor over the member written empty";
      EXPECT_EQ(session.boxes, empty.boxes);
      EXPECT_EQ(session.beeps, empty.beeps);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, MissingMemberEditor, ::testing::ValuesIn(kVisits),
                         [](const ::testing::TestParamInfo<Visit>& info) { return testing::visitName(info.param); });

}  // namespace
}  // namespace velmora::editors
