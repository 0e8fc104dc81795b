// Projects written by hand without a member the guide lets them leave out
// (docs/project-file.md: the "May be left out" column of "What each element
// needs", and the project settings Info and StartDate), in the main
// window: each opens, every tab shows, every element is drawn and none on
// top of another, every editor opens and closes with OK or Finish, and the
// window closes without a question, the file as it was to the byte. Then
// what an edit writes of such a member: the place of an element the file
// places nowhere when it is moved or a save of another change keeps it, a
// diversion's rating when its switch is set.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/shell/tests/main_window_fixture.h"
#include "app/shell/tests/main_window_visit.h"
#include "app/testing/app_test_support.h"
#include "exec/testing/guide_projects.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/core/file_changes.h"
#include "platform/core/testing/test_files.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/grid/editor_grid.h"
#include "platform/qt/testing/modal_answer.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using gui::MessageAnswer;
using testing::MainWindowFixture;

constexpr const char* kCounty = "sample.velmo";
constexpr const char* kNolte = "sample-nolte.velmo";
// Every element, whatever its kind.
constexpr int kEveryElement = 0;

// Removes every member named `name` below `node`: child elements at any
// depth and attributes, those holding `only` alone when it is given; how
// many it removed.
int removeMembers(const xml::Node& node, const std::string& name, const char* only) {
  int removed = 0;
  if (node.hasAttribute(name) && (only == nullptr || node.attribute(name) == only)) {
    node.removeAttribute(name);
    ++removed;
  }
  for (const xml::Node& child : node.childElements()) {
    if (child.name() == name) {
      if (only != nullptr && child.text() != only) continue;
      child.remove();
      ++removed;
    } else {
      removed += removeMembers(child, name, only);
    }
  }
  return removed;
}

// The same for the elements of `kind`.
int removeElementMembers(const xml::Document& project, int kind, const std::string& name, const char* only) {
  int removed = 0;
  for (const xml::Node& element : project.documentElement().childElement("Element").childElements()) {
    if (kind != kEveryElement && element.attribute("Elem_Type") != std::to_string(kind)) continue;
    removed += removeMembers(element, name, only);
  }
  return removed;
}

// A member left out: of the elements of a kind, or of the project settings
// (the path of its holder below the root, "" for the root itself).
struct LeftOut {
  const char* example;
  int kind;            // the elements' kind, or kEveryElement; -1 for a project setting
  const char* holder;  // a project setting's holder
  const char* member;
  // Left out only where it holds this value, the one the desktop program
  // reads for it when missing (nullptr: wherever it stands). A subbasin's
  // choices the run does not read still lead its wizard's pages.
  const char* only = nullptr;
};

void PrintTo(const LeftOut& leftOut, std::ostream* out) { *out << leftOut.example << " without " << leftOut.member; }

std::string caseName(const LeftOut& leftOut) {
  std::string name = std::string(leftOut.example) == kCounty ? "County_" : "Nolte_";
  if (leftOut.kind == kEveryElement) name += "element_";
  if (leftOut.kind > 0) name += exec::testing::kindName(leftOut.kind) + "_";
  if (leftOut.kind < 0) name += "project_" + (*leftOut.holder != '\0' ? std::string(leftOut.holder) + "_" : "");
  name += leftOut.member;
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  return name;
}

// clang-format off
const LeftOut kLeftOut[] = {
    {kCounty, kEveryElement, "", "Comments"},
    {kCounty, kEveryElement, "", "x_loc"},
    {kCounty, kEveryElement, "", "y_loc"},
    {kCounty, model::etSubshed, "", "AreaNolte"},
    {kCounty, model::etSubshed, "", "SpecFractionLossRate", "false"},
    {kCounty, model::etSubshed, "", "SpecFractionNolteimper", "false"},
    {kCounty, model::etSubshed, "", "Nolte_Imper"},
    {kCounty, model::etSubshed, "", "Side_slope"},  // of the travel-time rows
    {kCounty, model::etChannelRouting, "", "Comment_musk"},
    {kCounty, model::etChannelRouting, "", "Comment_standard"},
    {kCounty, model::etChannelRouting, "", "Comment_kinematic"},
    {kCounty, model::etChannelRouting, "", "Comment_Puls"},
    {kCounty, model::etDetention, "", "CommentPump"},
    {kCounty, model::etDiversion, "", "Div"},
    {kCounty, model::etDiversion, "", "blnuserating"},
    {kCounty, model::etRetrieval, "", "area"},
    {kCounty, model::etRetrieval, "", "Pathname"},
    {kNolte, kEveryElement, "", "Comments"},
    {kNolte, kEveryElement, "", "x_loc"},
    {kNolte, kEveryElement, "", "y_loc"},
    {kNolte, model::etChannelRouting, "", "Channel_Routing"},
    {kNolte, model::etDetention, "", "CommentPump"},
    {kCounty, -1, "", "Info"},
    {kCounty, -1, "Info", "Version"},
    {kCounty, -1, "", "StartDate"},
    {kCounty, -1, "", "Comments"},
    {kCounty, -1, "Precip_Historical", "Comments"},
    {kCounty, -1, "Precip_Design", "Comments"},
    {kCounty, -1, "", "LandUseInfo"},
    {kNolte, -1, "", "Info"},
};
// clang-format on

// The example without the member; the path of its copy in `folder`.
fs::path writeWithout(const fs::path& folder, const LeftOut& leftOut) {
  xml::Document project = xml::Document::loadFile(fs::path(VELMORA_BIN_DIR) / "examples" / leftOut.example);
  int removed = 0;
  if (leftOut.kind >= 0) {
    removed = removeElementMembers(project, leftOut.kind, leftOut.member, leftOut.only);
  } else {
    xml::Node holder = project.documentElement();
    if (*leftOut.holder != '\0') holder = holder.childElement(leftOut.holder);
    xml::Node member = holder.childElement(leftOut.member);
    if (!member.isNull()) {
      member.remove();
      ++removed;
    }
  }
  EXPECT_GT(removed, 0) << "the example holds the member";
  const fs::path file = folder / leftOut.example;
  project.saveFile(file, core::notRecorded());
  return file;
}

class LeftOutMemberInMainWindow : public ::testing::TestWithParam<LeftOut> {};

TEST_P(LeftOutMemberInMainWindow, OpensShowsEveryElementOkEveryEditorAndClosesChangingNothing) {
  const LeftOut leftOut = GetParam();
  MainWindowFixture main([&](const fs::path& folder) { return writeWithout(folder, leftOut); },
                         MainWindowFixture::Editors::Program);
  ASSERT_NE(main.shared(), nullptr) << main.files().GetLastProjectError().toStdString();
  const std::string original = core::testing::readFile(main.projectFile());
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main.window()));

  testing::expectAVisitChangesNothing(main, original);
}

INSTANTIATE_TEST_SUITE_P(Guide, LeftOutMemberInMainWindow, ::testing::ValuesIn(kLeftOut),
                         [](const ::testing::TestParamInfo<LeftOut>& info) { return caseName(info.param); });

// The table above leaves out each member the guide's table lets a file
// leave out, but those of the kinds the examples do not hold under that
// method (the Nolte method's retrievals), which the guide's minimal
// projects leave out, every such member at once; and the retrievals'
// isretrieval, which the county example's retrievals lack already (its
// input hydrograph's "false" is no default to leave out).
TEST(LeftOutMemberInMainWindow, TheCasesHoldEveryMemberTheGuideLetsAFileLeaveOut) {
  std::set<std::string> cases = {"isretrieval"};
  for (const LeftOut& leftOut : kLeftOut) cases.insert(leftOut.member);
  for (const auto& [key, row] : exec::testing::guideTable()) {
    if (key.first == "retrieval, Nolte method") continue;
    for (const std::string& member : row.leftOut) EXPECT_TRUE(cases.contains(member)) << key.first << ": " << member;
  }
}

// --- What an edit writes of a member the file lacks ----------------------------------

// The example without the places of JNC001 and WS002.
fs::path writeWithoutPlaces(const fs::path& folder) {
  xml::Document project = xml::Document::loadFile(fs::path(VELMORA_BIN_DIR) / "examples" / kCounty);
  for (const xml::Node& element : project.documentElement().childElement("Element").childElements()) {
    const std::optional<std::string> id = element.attribute("Elem_ID");
    if (id != "JNC001" && id != "WS002") continue;
    element.childElement("x_loc").remove();
    element.childElement("y_loc").remove();
  }
  const fs::path file = folder / kCounty;
  project.saveFile(file, core::notRecorded());
  return file;
}

xml::Node savedElement(const fs::path& file, const std::string& id) {
  const xml::Document saved = xml::Document::loadFile(file);
  for (const xml::Node& element : saved.documentElement().childElement("Element").childElements()) {
    if (element.attribute("Elem_ID") == id) return element;
  }
  return xml::Node();
}

class PlacesOfElementsPlacedNowhere : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main_.window()));
    main_.pressTab(4);
  }

  gui::DiagramView& diagram() { return testing::watershedPageOf(main_).diagram(); }
  QPoint centreOf(const QString& key) { return diagram().mapFromScene(diagram().node(key)->sceneRectangle().center()); }
  void drag(const QString& key, const QPoint& by) {
    QWidget* viewport = diagram().viewport();
    const QPoint from = centreOf(key);
    const auto mouse = [&](QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    };
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, from + by / 2, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
  }
  QPoint drawnAt(const QString& key) { return {diagram().node(key)->left(), diagram().node(key)->top()}; }
  // The element's place as the project file holds it; (-1, -1) for none.
  QPoint savedAt(const std::string& id) {
    const xml::Node element = savedElement(main_.projectFile(), id);
    if (element.childElement("x_loc").isNull() || element.childElement("y_loc").isNull()) return {-1, -1};
    return {std::stoi(element.childElement("x_loc").text()), std::stoi(element.childElement("y_loc").text())};
  }

  MainWindowFixture main_{writeWithoutPlaces, MainWindowFixture::Editors::Fake};
  const std::string original_ = core::testing::readFile(main_.projectFile());
};

TEST_F(PlacesOfElementsPlacedNowhere, AreDrawnAtFreePlacesAndAnOpenAndCloseWritesNothing) {
  EXPECT_EQ(testing::diagramFaults(main_).join("\n").toStdString(), "");
  EXPECT_FALSE(main_.projects().Changed());
  main_.window().close();
  EXPECT_TRUE(main_.fakes().messages.boxes().empty());
  EXPECT_EQ(core::testing::readFile(main_.projectFile()), original_);
}

TEST_F(PlacesOfElementsPlacedNowhere, AMoveWritesThePlaceOfTheElementMovedInItsPlace) {
  drag("JNC001", QPoint(40, 20));
  EXPECT_TRUE(main_.projects().Changed());
  const QPoint moved = drawnAt("JNC001");
  model::Elements& elements = *main_.project().Elements();
  EXPECT_EQ(elements.item("JNC001")->x_loc(), std::to_string(moved.x()));
  EXPECT_EQ(elements.item("JNC001")->y_loc(), std::to_string(moved.y()));
  EXPECT_TRUE(elements.item("WS002")->ElementNode().childElement("x_loc").isNull()) << "only the moved one";

  ASSERT_TRUE(main_.window().SaveCurrent());
  EXPECT_EQ(savedAt("JNC001"), moved);
  const xml::Node junction = savedElement(main_.projectFile(), "JNC001");
  EXPECT_EQ(junction.firstChild().name(), "x_loc");
  EXPECT_EQ(junction.firstChild().nextSibling().name(), "y_loc");
  EXPECT_EQ(junction.firstChild().nextSibling().nextSibling().name(), "Downstream_ID");
  // The save of that change keeps the place WS002 is drawn at, too.
  EXPECT_EQ(savedAt("WS002"), drawnAt("WS002"));
  EXPECT_EQ(testing::diagramFaults(main_).join("\n").toStdString(), "");
}

TEST_F(PlacesOfElementsPlacedNowhere, TheSaveOfAnotherChangeWritesThePlacesTheyAreDrawnAt) {
  const QPoint junction = drawnAt("JNC001");
  const QPoint subbasin = drawnAt("WS002");
  main_.pressTab(1);
  main_.child<QLineEdit>("txtTitle")->setText("Oakdale, edited");
  main_.fakes().messages.answerNext(MessageAnswer::Yes);
  main_.window().close();
  EXPECT_FALSE(main_.window().isVisible());
  ASSERT_EQ(main_.fakes().messages.boxes().size(), 1u) << "the question to save";

  EXPECT_EQ(savedAt("JNC001"), junction);
  EXPECT_EQ(savedAt("WS002"), subbasin);
  EXPECT_EQ(savedAt("WS001"), QPoint(600, 600)) << "a place of the file stays as it was";
}

// The guide lets a diversion leave Div out (no rating): opening it writes
// none, and only the rating's switch creates it.
TEST(DiversionWithoutRatingInMainWindow, OpensUnchangedAndTheRatingSwitchCreatesDiv) {
  const LeftOut withoutDiv{kCounty, model::etDiversion, "", "Div"};
  MainWindowFixture main([&](const fs::path& folder) { return writeWithout(folder, withoutDiv); },
                         MainWindowFixture::Editors::Program);
  ASSERT_NO_FATAL_FAILURE(shared::testing::showActive(main.window()));
  const std::string original = core::testing::readFile(main.projectFile());
  EXPECT_FALSE(main.projects().Changed()) << "opening it adds no Div";
  main.pressTab(4);

  testing::watershedPageOf(main).diagram().node("DV001")->setSelected(true);
  {
    const gui::testing::ModalAnswer answer([](QWidget& editor) {
      ASSERT_EQ(editor.objectName(), "frmDiversion");
      auto* rating = editor.findChild<QAbstractButton*>("chkUseInflowRateOfFlow");
      ASSERT_NE(rating, nullptr);
      EXPECT_FALSE(rating->isChecked());
      QTest::mouseClick(editor.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    testing::watershedPageOf(main).EditSelectedElement();
  }
  EXPECT_FALSE(main.projects().Changed());

  {
    const gui::testing::ModalAnswer answer([](QWidget& editor) {
      editor.findChild<QAbstractButton*>("chkUseInflowRateOfFlow")->click();
      // A rating the run takes: it refuses one of no row.
      auto* grid = editor.findChild<gui::EditorGrid*>("flexInflowRateofFlow");
      ASSERT_NE(grid, nullptr);
      grid->setCellText(1, 0, "0");
      grid->setCellText(1, 1, "0");
      grid->setCellText(2, 0, "200");
      grid->setCellText(2, 1, "40");
      QTest::mouseClick(editor.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    testing::watershedPageOf(main).EditSelectedElement();
  }
  EXPECT_TRUE(main.fakes().messages.texts().isEmpty()) << main.fakes().messages.texts().join("\n").toStdString();
  EXPECT_TRUE(main.projects().Changed());
  ASSERT_TRUE(main.window().SaveCurrent());
  const xml::Node div = savedElement(main.projectFile(), "DV001").childElement("Diversion").childElement("Div");
  ASSERT_FALSE(div.isNull());
  EXPECT_EQ(div.attribute("blnuserating"), "true");
  EXPECT_NE(core::testing::readFile(main.projectFile()), original);
}

}  // namespace
}  // namespace velmora::shell
