// An element editor closed with OK (a wizard with Finish, after Next
// through every page it shows) with nothing changed leaves the project as
// it was: for every element of both bundled examples, opened in the editor
// the program opens for it, the document a save writes is the one before
// and nothing is left to save.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <set>
#include <string>

#include "app/editors/modal_editor_launcher.h"
#include "app/editors/tests/example_visits.h"
#include "app/testing/app_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/base/ascii_text.h"
#include "platform/core/testing/scratch_folder.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::editors {
namespace {

namespace fs = std::filesystem;
using core::testing::firstDifference;

using testing::examplePath;
using testing::kCounty;
using testing::kNolte;
using testing::kVisits;
using testing::savedDocument;
using testing::Visit;

class UnchangedEditor : public ::testing::TestWithParam<Visit> {};

// Opens the visit's element of the project file in its editor, goes
// through every page and closes it with OK or Finish: the project must be
// as it was.
void expectOkLeavesTheProjectAsItWas(const fs::path& source, const Visit& visit) {
  shared::testing::TemplateProject example(source);
  model::Projects& projects = *example.project().Parent();
  const std::string before = savedDocument(projects, example.folder() / "before.velmo");
  ASSERT_FALSE(projects.Changed());

  gui::testing::FakeServices fakes;
  ModalEditorLauncher launcher;
  launcher.setServices(fakes.services());
  QString opened;
  int pages = 1;
  const gui::testing::ModalAnswer answer([&](QWidget& editor) {
    opened = editor.objectName();
    // A wizard saves each page it leaves; a dialog has no Next.
    auto* next = editor.findChild<QPushButton*>("cmdNext");
    while (next && next->isEnabled() && pages < 10) {
      QTest::mouseClick(next, Qt::LeftButton);
      ++pages;
    }
    auto* close = editor.findChild<QPushButton*>(next ? "cmdFinish" : "cmdOK");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
  });
  const std::shared_ptr<model::Element> element = example.project().Elements()->item(visit.element);
  ASSERT_NE(element, nullptr);
  launcher.edit(element, example.shared(), nullptr);

  EXPECT_EQ(opened, visit.editor);
  EXPECT_EQ(pages, visit.pages) << "every page the element's choices show";
  EXPECT_TRUE(fakes.messages.boxes().empty()) << fakes.messages.texts().join("\n").toStdString();
  EXPECT_EQ(fakes.messages.beeps(), 0);
  EXPECT_FALSE(projects.Changed());
  EXPECT_EQ(firstDifference(before, savedDocument(projects, example.folder() / "after.velmo")), "");
}

TEST_P(UnchangedEditor, OkWithNothingChangedLeavesTheProjectAsItWas) {
  expectOkLeavesTheProjectAsItWas(examplePath(GetParam().example), GetParam());
}

// A hand-written file may hold lower-case IDs: the element's ID, and each
// Downstream_ID that names it, lower-cased. OK keeps the ID as stored, so
// nothing is renamed and no inflow re-pointed.
TEST_P(UnchangedEditor, OkWithNothingChangedKeepsALowerCaseIdAsStored) {
  const Visit& visit = GetParam();
  const std::string id = visit.element;
  const std::string lower = base::lowerAscii(id);
  std::string text = core::testing::readFile(examplePath(visit.example));
  const auto replaceAll = [&](const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  };
  replaceAll("Elem_ID=\"" + id + "\"", "Elem_ID=\"" + lower + "\"");
  replaceAll("<Downstream_ID>" + id + "</Downstream_ID>", "<Downstream_ID>" + lower + "</Downstream_ID>");
  core::testing::ScratchFolder folder("velmora-lower-case-id");
  const fs::path source = folder.path() / visit.example;
  core::testing::writeFile(source, text);
  expectOkLeavesTheProjectAsItWas(source, {visit.example, lower.c_str(), visit.editor, visit.pages});
}

INSTANTIATE_TEST_SUITE_P(Examples, UnchangedEditor, ::testing::ValuesIn(kVisits),
                         [](const ::testing::TestParamInfo<Visit>& info) { return testing::visitName(info.param); });

TEST(UnchangedEditors, TheVisitsHoldEveryElementOfBothExamples) {
  for (const char* example : {kCounty, kNolte}) {
    SCOPED_TRACE(example);
    shared::testing::TemplateProject project(examplePath(example));
    std::set<std::string> stored;
    for (const std::shared_ptr<model::Element>& element : *project.project().Elements()) {
      stored.insert(element->Elem_ID());
    }
    std::set<std::string> visited;
    for (const Visit& visit : kVisits) {
      if (std::string(visit.example) == example) visited.insert(visit.element);
    }
    EXPECT_EQ(visited, stored);
  }
}

}  // namespace
}  // namespace velmora::editors
