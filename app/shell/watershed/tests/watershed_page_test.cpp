// The Watershed page driven offscreen over the fake services: adding,
// linking, moving, editing, duplicating and removing elements, the popup,
// the tools under the Nolte method, zoom and printing.

#include "app/shell/watershed/watershed_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/watershed/network_drawing.h"
#include "app/shell/watershed/tests/fake_watershed_host.h"
#include "app/testing/app_test_support.h"
#include "app/testing/fake_services.h"
#include "model/basin_project.h"
#include "model/detention.h"
#include "model/diversion.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "model/retrieval.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_printer.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/shown_text.h"
#include "platform/qt/tool_palette.h"
#include "platform/xml/document.h"

namespace velmora::shell {
namespace {

using gui::DiagramLink;
using gui::DiagramNode;
using gui::LinkStyle;
using gui::MessageAnswer;
using gui::MessageButtons;
using gui::MessageIcon;

// The page with its printing watched: what the diagram looked like while it
// printed.
class WatchedPage : public WatershedPage {
 public:
  using WatershedPage::WatershedPage;

  struct Print {
    QColor background;
    std::vector<LinkStyle> retrievalStyles;
    std::vector<QColor> retrievalColours;
    QString title;
    gui::DiagramPageLine pageLine;
    bool printed = false;
  };
  std::vector<Print> prints;

 protected:
  bool printOnPrinter(gui::DiagramView& view, QPrinter& printer, const QString& title,
                      const gui::DiagramPageLine& pageLine) override {
    Print seen{view.background(), {}, {}, title, pageLine};
    for (const DiagramNode* node : view.nodes()) {
      for (const DiagramLink* link : node->inLinks()) {
        if (!NetworkDrawing::isRetrievalLink(*link)) continue;
        seen.retrievalStyles.push_back(link->style());
        seen.retrievalColours.push_back(link->lineColour());
      }
    }
    seen.printed = WatershedPage::printOnPrinter(view, printer, title, pageLine);
    prints.push_back(seen);
    return seen.printed;
  }
};

class WatershedPageTest : public ::testing::Test {
 protected:
  WatershedPageTest() {
    page.resize(900, 700);
    page.show();
  }

  model::Elements& elements() { return *project.project().Elements(); }

  std::shared_ptr<model::Element> add(const std::string& id, model::ElemTypes type, int left, int top,
                                      const std::string& downstream = "") {
    auto element = elements().Add(id, type);
    element->x_loc(core::Value(left));
    element->y_loc(core::Value(top));
    element->Downstream_ID(core::Value(downstream));
    return element;
  }

  // The project handed to the main window and the page shown.
  void showProject() {
    page.setProject(project.shared());
    page.populate(project.shared());
  }

  std::string downstreamOf(const std::string& id) { return elements().item(id)->Downstream_ID(); }
  std::map<std::string, std::string> network() {
    std::map<std::string, std::string> downstream;
    for (const auto& element : elements()) downstream[element->Elem_ID()] = element->Downstream_ID();
    return downstream;
  }

  gui::DiagramView& view() { return page.diagram(); }
  DiagramNode* node(const QString& key) { return view().node(key); }
  QWidget* viewport() { return view().viewport(); }
  QPoint at(const QPointF& scenePos) { return view().mapFromScene(scenePos); }
  QPoint centreOf(const QString& key) { return at(node(key)->sceneRectangle().center()); }

  void pressTool(const char* key) {
    QAction* tool = page.findChild<gui::ToolPalette*>("tbSchematic")->findChild<QAction*>(key);
    ASSERT_NE(tool, nullptr) << key;
    tool->trigger();
  }
  void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(viewport(), &event);
  }
  void drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  // A Shift drag from one node to another: the user draws a link.
  void link(const QString& from, const QString& to) { drag(centreOf(from), centreOf(to), Qt::ShiftModifier); }
  void clickCanvas(const QPointF& scenePos) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, at(scenePos)); }
  void select(const QString& key) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, centreOf(key)); }

  // "origin>destination" of the links into a node.
  QStringList linksInto(const QString& key, bool retrieval = false) {
    QStringList links;
    for (const DiagramLink* link : node(key)->inLinks()) {
      if (NetworkDrawing::isRetrievalLink(*link) == retrieval) {
        links << link->origin()->key() + ">" + link->destination()->key();
      }
    }
    return links;
  }
  QStringList launchedIds() {
    QStringList ids;
    for (const auto& launch : fakes.editors.launches()) ids << QString::fromStdString(launch.elementId);
    return ids;
  }

  shared::testing::TemplateProject project;
  gui::testing::FakeServices fakes;
  testing::FakeWatershedHost host;
  WatchedPage page{fakes.services(), host};
};

TEST_F(WatershedPageTest, AddedSubbasinsAreNumberedFromWS001AndAFreedIdIsUsedAgain) {
  showProject();
  pressTool("Subbasin");
  ASSERT_EQ(page.ToolElemType(), model::etSubshed);
  ASSERT_TRUE(view().isAddingNodes());

  clickCanvas({3000, 3000});
  clickCanvas({6000, 3000});

  EXPECT_EQ(launchedIds(), (QStringList{"WS001", "WS002"})) << "each new element's editor opens at once";
  EXPECT_EQ(fakes.editors.launches().at(0).owner, page.window());
  ASSERT_NE(node("WS001"), nullptr);
  EXPECT_EQ(node("WS001")->text(), "WS001");
  EXPECT_EQ(node("WS001")->nodeShape(), gui::NodeShape::Rectangle);
  const auto first = elements().item("WS001");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ElementType(), model::etSubshed);
  EXPECT_EQ(first->x_loc(), std::to_string(node("WS001")->left()));
  EXPECT_EQ(first->y_loc(), std::to_string(node("WS001")->top()));
  EXPECT_EQ(first->x_loc(), "2550") << "a new node is centred on the pointer";

  select("WS001");
  fakes.messages.answerNext(MessageAnswer::Ok);
  QTest::keyClick(&view(), Qt::Key_Delete);
  ASSERT_FALSE(elements().item("WS001"));
  clickCanvas({3000, 6000});
  EXPECT_EQ(launchedIds().last(), "WS001");
  EXPECT_EQ(elements().Count(), 2);
}

TEST_F(WatershedPageTest, WithNoFreeIdTheNewNodeGoesAndTheProjectIsUnchanged) {
  for (int n = 1; n <= 999; ++n)
    add(QString("CHA%1").arg(n, 3, 10, QChar('0')).toStdString(), model::etChannelRouting, 0, 0);
  showProject();
  pressTool("Channel");

  clickCanvas({3000, 3000});

  ASSERT_EQ(fakes.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes.messages.boxes()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(fakes.messages.boxes()[0].text, "No free element ID is left for a new element of this kind.");
  EXPECT_EQ(elements().Count(), 999);
  EXPECT_EQ(view().nodes().size(), 999);
  EXPECT_TRUE(fakes.editors.launches().empty());

  elements().Remove("CHA999");
  clickCanvas({3000, 3000});
  EXPECT_EQ(launchedIds(), QStringList{"CHA999"});
}

TEST_F(WatershedPageTest, ALinkIntoANonJunctionReplacesItsInflow) {
  add("WS001", model::etSubshed, 0, 0, "DE001");
  add("CHA001", model::etChannelRouting, 0, 3000);
  add("DE001", model::etDetention, 3000, 1500);
  showProject();
  ASSERT_EQ(linksInto("DE001"), QStringList{"WS001>DE001"});

  link("CHA001", "DE001");

  EXPECT_EQ(downstreamOf("WS001"), "");
  EXPECT_EQ(downstreamOf("CHA001"), "DE001");
  EXPECT_EQ(linksInto("DE001"), QStringList{"CHA001>DE001"});
  EXPECT_EQ(node("DE001")->inLinks().at(0)->lineColour(), QColor(0, 0, 255));
}

TEST_F(WatershedPageTest, ASecondOutflowReplacesTheFirst) {
  add("WS001", model::etSubshed, 0, 0, "JNC001");
  add("JNC001", model::etJunction, 3000, 0);
  add("JNC002", model::etJunction, 3000, 3000);
  showProject();

  link("WS001", "JNC002");

  EXPECT_EQ(downstreamOf("WS001"), "JNC002");
  EXPECT_TRUE(node("JNC001")->inLinks().isEmpty());
  EXPECT_EQ(node("WS001")->outLinks().size(), 1);
}

TEST_F(WatershedPageTest, ALinkAgainstAFlowReversesIt) {
  add("CHA001", model::etChannelRouting, 0, 0, "JNC001");
  add("JNC001", model::etJunction, 3000, 0);
  showProject();

  link("JNC001", "CHA001");

  EXPECT_EQ(network(), (std::map<std::string, std::string>{{"CHA001", ""}, {"JNC001", "CHA001"}}));
  EXPECT_EQ(linksInto("CHA001"), QStringList{"JNC001>CHA001"});
  EXPECT_TRUE(node("JNC001")->inLinks().isEmpty());
}

TEST_F(WatershedPageTest, AJunctionKeepsEveryInflow) {
  add("WS001", model::etSubshed, 0, 0);
  add("WS002", model::etSubshed, 0, 1500);
  add("CHA001", model::etChannelRouting, 0, 3000);
  add("JNC001", model::etJunction, 3000, 1500);
  showProject();

  for (const char* origin : {"WS001", "WS002", "CHA001"}) link(origin, "JNC001");

  EXPECT_EQ(linksInto("JNC001"), (QStringList{"WS001>JNC001", "WS002>JNC001", "CHA001>JNC001"}));
  for (const char* origin : {"WS001", "WS002", "CHA001"}) EXPECT_EQ(downstreamOf(origin), "JNC001") << origin;
}

TEST_F(WatershedPageTest, RefusedLinksVanishAndChangeNothing) {
  add("CHA001", model::etChannelRouting, 0, 0, "CHA002");
  add("CHA002", model::etChannelRouting, 1500, 0, "CHA003");
  add("CHA003", model::etChannelRouting, 3000, 0);
  add("WS001", model::etSubshed, 0, 3000);
  add("RTV001", model::etRetrieval, 3000, 3000);
  showProject();
  const auto before = network();

  link("CHA003", "WS001");                                                         // a subbasin takes no inflow
  link("CHA003", "RTV001");                                                        // nor does a retrieval
  link("CHA003", "CHA001");                                                        // a cycle of three elements
  drag(centreOf("CHA002"), centreOf("CHA002") + QPoint(5, 5), Qt::ShiftModifier);  // onto itself

  EXPECT_EQ(network(), before);
  EXPECT_TRUE(node("WS001")->inLinks().isEmpty());
  EXPECT_TRUE(node("RTV001")->inLinks().isEmpty());
  EXPECT_TRUE(node("CHA001")->inLinks().isEmpty());
  EXPECT_EQ(node("CHA003")->outLinks().size(), 0);
  EXPECT_TRUE(fakes.messages.boxes().empty()) << "refused without a message";
}

// An edit the project refuses (a file without a member the edit reads or
// writes) writes nothing, even what it wrote before the refusal: the bytes
// a save writes and Changed are as before. It shows the guard's box, and
// the diagram shows the project as it stands: a node at its place for
// every element that has one, a flow link for every Downstream_ID.
struct RefusedEdit {
  enum Kind { LinkDrawn, LinkRemoved, Removed };
  const char* name;
  Kind edit;
  const char* element;  // whose member the file lacks
  const char* member;
  const char* specifics;  // what the guard's box says
};

void PrintTo(const RefusedEdit& refused, std::ostream* out) { *out << refused.name; }

std::string refusedEditName(const ::testing::TestParamInfo<RefusedEdit>& info) {
  const char* names[] = {"LinkDrawn", "LinkRemoved", "Removed"};
  return names[info.param.edit];
}

class WatershedPageRefusedWrite : public WatershedPageTest, public ::testing::WithParamInterface<RefusedEdit> {
 protected:
  // The diagram and the project as lists of "ID at left,top" and "ID>ID".
  QStringList shown() {
    QStringList items;
    for (const DiagramNode* drawn : view().nodes()) {
      items << QStringLiteral("%1 at %2,%3").arg(drawn->key()).arg(drawn->left()).arg(drawn->top());
      for (const DiagramLink* flow : drawn->outLinks()) {
        if (!NetworkDrawing::isRetrievalLink(*flow)) items << drawn->key() + ">" + flow->destination()->key();
      }
    }
    items.sort();
    return items;
  }
  QStringList inProject() {
    QStringList items;
    for (const auto& element : elements()) {
      const auto place = NetworkDrawing::position(*element);
      if (!place) continue;
      const QString id = QString::fromStdString(element->Elem_ID());
      items << QStringLiteral("%1 at %2,%3").arg(id).arg(place->first).arg(place->second);
      const auto downstream = shared::ReadTolerant::value([&] { return element->Downstream_ID(); });
      if (downstream && !downstream->empty()) items << id + ">" + QString::fromStdString(*downstream);
    }
    items.sort();
    return items;
  }
};

TEST_P(WatershedPageRefusedWrite, WritesNothingShowsTheGuardsBoxAndLeavesTheDiagramShowingTheProject) {
  add("WS001", model::etSubshed, 0, 0, "DE001");
  add("CHA001", model::etChannelRouting, 0, 3000);
  add("DE001", model::etDetention, 3000, 1500);
  showProject();
  elements().item(GetParam().element)->ElementNode().childElement(GetParam().member).remove();
  model::Projects& projects = *project.project().Parent();
  projects.SaveTo((project.folder() / "project.velmo").string(), false);
  const std::string saved = projects.ProjectDocument().saveToText();

  switch (GetParam().edit) {
    case RefusedEdit::LinkDrawn: link("CHA001", "DE001"); break;
    case RefusedEdit::LinkRemoved:
      node("WS001")->outLinks().at(0)->setSelected(true);
      QTest::keyClick(&view(), Qt::Key_Delete);
      break;
    case RefusedEdit::Removed:
      select("DE001");
      fakes.messages.answerNext(MessageAnswer::Ok);  // WS001 will lose its downstream link
      QTest::keyClick(&view(), Qt::Key_Delete);
      break;
  }

  EXPECT_EQ(projects.ProjectDocument().saveToText(), saved);
  EXPECT_FALSE(projects.Changed());
  EXPECT_EQ(shown(), inProject());
  EXPECT_EQ(fakes.messages.boxes().size(), GetParam().edit == RefusedEdit::Removed ? 1u : 0u) << "the question alone";
  ASSERT_EQ(fakes.messages.twoParts().size(), 1u);
  EXPECT_EQ(fakes.messages.twoParts()[0].whatHappened, "Velmora is unable to store the changes in the project.");
  EXPECT_EQ(fakes.messages.twoParts()[0].specifics, GetParam().specifics);
}

INSTANTIATE_TEST_SUITE_P(
    FileWithoutAMember, WatershedPageRefusedWrite,
    ::testing::Values(RefusedEdit{"a link drawn that replaces an inflow", RefusedEdit::LinkDrawn, "CHA001",
                                  "Downstream_ID",
                                  "Channel routing CHA001: the element it flows to (Downstream_ID) is missing "
                                  "from the element. Add <Downstream_ID> to it in the project file, then open "
                                  "the project again."},
                      RefusedEdit{"a link removed", RefusedEdit::LinkRemoved, "WS001", "Downstream_ID",
                                  "Subbasin WS001: the element it flows to (Downstream_ID) is missing from the "
                                  "element. Add <Downstream_ID> to it in the project file, then open the "
                                  "project again."},
                      RefusedEdit{"a removal that empties an inflow first", RefusedEdit::Removed, "CHA001",
                                  "Downstream_ID",
                                  "Channel routing CHA001: the element it flows to (Downstream_ID) is missing "
                                  "from the element. Add <Downstream_ID> to it in the project file, then open "
                                  "the project again."}),
    refusedEditName);

TEST_F(WatershedPageTest, ARetrievalLinkStaysWhenItsSourceFlowsElsewhere) {
  auto diversion = add("DV001", model::etDiversion, 0, 0, "JNC001");
  diversion->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  auto retrieval = add("RTV001", model::etRetrieval, 0, 3000, "JNC002");
  retrieval->Retrieval()->hydro_name(core::Value("div1"));
  retrieval->Retrieval()->IsRetrievel(true);
  add("JNC001", model::etJunction, 3000, 0);
  add("JNC002", model::etJunction, 3000, 3000);
  showProject();
  ASSERT_EQ(linksInto("RTV001", true), QStringList{"DV001>RTV001"});

  link("DV001", "JNC002");

  EXPECT_EQ(downstreamOf("DV001"), "JNC002");
  EXPECT_TRUE(node("JNC001")->inLinks().isEmpty());
  ASSERT_EQ(linksInto("RTV001", true), QStringList{"DV001>RTV001"});
  EXPECT_EQ(node("RTV001")->inLinks().at(0)->style(), LinkStyle::Dotted);
  EXPECT_EQ(node("RTV001")->inLinks().at(0)->text(), "div1");
  EXPECT_EQ(downstreamOf("RTV001"), "JNC002") << "a retrieval link is never a Downstream_ID";
}

TEST_F(WatershedPageTest, RetrievalLinksAreDrawnAnewWhenAnEditorChangesAHydrographNameOrAnId) {
  add("DV001", model::etDiversion, 0, 0)->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  add("DE001", model::etDetention, 0, 3000)->Detention()->Pumped_hydrograph_name(core::Value("PUMP1"));
  add("RTV001", model::etRetrieval, 3000, 1500)->Retrieval()->hydro_name(core::Value("div1"));
  showProject();
  ASSERT_EQ(linksInto("RTV001", true), QStringList{"DV001>RTV001"});

  struct Step {
    const char* opened;
    std::function<void(model::Element&)> edit;
    QStringList linked;
  } steps[] = {
      {"DV001", [](model::Element& e) { e.Diversion()->Diversion_hydro_name(core::Value("DIV2")); }, {}},
      {"RTV001", [](model::Element& e) { e.Retrieval()->hydro_name(core::Value("pump1")); }, {"DE001>RTV001"}},
      {"DE001", [](model::Element& e) { e.Elem_ID(core::Value("POND")); }, {"POND>RTV001"}},
      {"POND", [](model::Element& e) { e.Detention()->Pumped_hydrograph_name(core::Value("LIFT")); }, {}},
      {"RTV001", [](model::Element& e) { e.Elem_ID(core::Value("RTV9")); }, {}},
      {"DV001", [](model::Element& e) { e.Diversion()->Diversion_hydro_name(core::Value("PUMP1")); }, {"DV001>RTV9"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.opened);
    fakes.editors.setEdit(step.edit);
    select(step.opened);
    QTest::keyClick(&view(), Qt::Key_Return, Qt::AltModifier);
    const QString retrieval = node("RTV9") != nullptr ? "RTV9" : "RTV001";
    EXPECT_EQ(linksInto(retrieval, true), step.linked);
  }
}

TEST_F(WatershedPageTest, AMoveIsStoredAsTheNodesTopLeftCorner) {
  add("WS001", model::etSubshed, 600, 600);
  showProject();

  drag(centreOf("WS001"), centreOf("WS001") + QPoint(40, 20));

  const DiagramNode* moved = node("WS001");
  EXPECT_EQ(moved->left(), 600 + 40 * 15);
  EXPECT_EQ(elements().item("WS001")->x_loc(), std::to_string(moved->left()));
  EXPECT_EQ(elements().item("WS001")->y_loc(), std::to_string(moved->top()));
}

// A file may leave an element's place out: the element is drawn at a free
// place, which a move writes, the members created in their place.
TEST_F(WatershedPageTest, AMoveOfAnElementThatTheFilePlacesNowhereCreatesItsPlace) {
  add("WS001", model::etSubshed, 600, 600);
  const auto unplaced = add("WS002", model::etSubshed, 0, 0);
  unplaced->ElementNode().childElement("y_loc").remove();
  unplaced->ElementNode().childElement("x_loc").remove();
  showProject();
  ASSERT_NE(node("WS002"), nullptr);
  EXPECT_FALSE(node("WS002")->sceneRectangle().intersects(node("WS001")->sceneRectangle()));

  drag(centreOf("WS002"), centreOf("WS002") + QPoint(40, 20));

  const DiagramNode* moved = node("WS002");
  EXPECT_EQ(unplaced->x_loc(), std::to_string(moved->left()));
  EXPECT_EQ(unplaced->y_loc(), std::to_string(moved->top()));
  EXPECT_EQ(unplaced->ElementNode().firstChild().name(), "x_loc");
  EXPECT_EQ(unplaced->ElementNode().firstChild().nextSibling().name(), "y_loc");
  EXPECT_TRUE(fakes.messages.twoParts().empty());
}

TEST_F(WatershedPageTest, ADuplicateIsPlacedAThousandTwipsRightUnconnectedWithItsEditorOpen) {
  auto original = add("WS001", model::etSubshed, 600, 900, "JNC001");
  original->Comments(core::Value("North slope"));
  add("JNC001", model::etJunction, 3000, 900);
  showProject();
  select("WS001");
  page.ShowDiagramPopup(centreOf("WS001"));

  page.findChild<QAction*>("mnuPopDuplicateElement")->trigger();

  const auto copy = elements().item("WS002");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->ElementType(), model::etSubshed);
  EXPECT_EQ(copy->x_loc(), "1600");
  EXPECT_EQ(copy->y_loc(), "900");
  EXPECT_EQ(copy->Downstream_ID(), "");
  EXPECT_EQ(copy->Comments(), "North slope");
  ASSERT_NE(node("WS002"), nullptr);
  EXPECT_EQ(view().selectedNode(), node("WS002"));
  EXPECT_EQ(node("WS002")->left(), 1600);
  EXPECT_TRUE(node("WS002")->outLinks().isEmpty());
  EXPECT_EQ(launchedIds(), QStringList{"WS002"});
  EXPECT_EQ(page.ToolElemType(), 0) << "the tool is restored";
  EXPECT_EQ(downstreamOf("WS001"), "JNC001");
}

TEST_F(WatershedPageTest, AJunctionRenamedInItsEditorIsRenamedInEveryDownstreamIdThatNamesIt) {
  add("WS001", model::etSubshed, 0, 0, "JNC001");
  add("CHA001", model::etChannelRouting, 0, 3000, "jnc001");
  add("JNC001", model::etJunction, 3000, 1500);
  showProject();
  fakes.editors.setEdit([](model::Element& element) { element.Elem_ID(core::Value("J1")); });

  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, centreOf("JNC001"));

  EXPECT_EQ(launchedIds(), QStringList{"JNC001"});
  EXPECT_EQ(downstreamOf("WS001"), "J1");
  EXPECT_EQ(downstreamOf("CHA001"), "J1");
  ASSERT_NE(node("J1"), nullptr);
  EXPECT_EQ(node("J1")->text(), "J1");
  EXPECT_EQ(node("JNC001"), nullptr);
  EXPECT_EQ(linksInto("J1"), (QStringList{"WS001>J1", "CHA001>J1"}));
}

TEST_F(WatershedPageTest, AltEnterOpensTheSelectedElementsEditor) {
  add("DE001", model::etDetention, 0, 0);
  showProject();
  QTest::keyClick(&view(), Qt::Key_Return, Qt::AltModifier);
  EXPECT_TRUE(launchedIds().isEmpty()) << "nothing selected";
  select("DE001");
  QTest::keyClick(&view(), Qt::Key_Return);
  EXPECT_TRUE(launchedIds().isEmpty()) << "Enter alone";
  QTest::keyClick(&view(), Qt::Key_Enter, Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(launchedIds(), QStringList{"DE001"});
}

TEST_F(WatershedPageTest, RemovingASubbasinAsksFirst) {
  add("WS001", model::etSubshed, 0, 0, "JNC001");
  add("JNC001", model::etJunction, 3000, 0);
  showProject();
  select("WS001");

  fakes.messages.answerNext(MessageAnswer::Cancel);
  QTest::keyClick(&view(), Qt::Key_Delete);
  ASSERT_EQ(fakes.messages.boxes().size(), 1u);
  const gui::testing::ShownBox& box = fakes.messages.boxes()[0];
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.title, "Remove subwatershed WS001");
  EXPECT_EQ(box.text, "You are about to remove a subwatershed. Press OK to confirm, or Cancel.");
  EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
  EXPECT_TRUE(elements().item("WS001"));
  EXPECT_NE(node("WS001"), nullptr);
  EXPECT_EQ(linksInto("JNC001"), QStringList{"WS001>JNC001"});

  fakes.messages.answerNext(MessageAnswer::Ok);
  QTest::keyClick(&view(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_FALSE(elements().item("WS001"));
  EXPECT_EQ(node("WS001"), nullptr);
  EXPECT_TRUE(node("JNC001")->inLinks().isEmpty());
}

TEST_F(WatershedPageTest, RemovingAnElementOthersFlowIntoAsksHowManyLoseTheirLinkAndCancelKeepsThem) {
  add("WS001", model::etSubshed, 0, 0, "JNC001");
  add("CHA001", model::etChannelRouting, 0, 3000, "jnc001");
  add("JNC001", model::etJunction, 3000, 1500, "DE001");
  add("DE001", model::etDetention, 6000, 1500);
  showProject();
  const std::map<std::string, std::string> linked{
      {"WS001", "JNC001"}, {"CHA001", "jnc001"}, {"JNC001", "DE001"}, {"DE001", ""}};

  select("JNC001");
  fakes.messages.answerNext(MessageAnswer::Cancel);
  page.ShowDiagramPopup(centreOf("JNC001"));
  page.findChild<QAction*>("mnuPopRemove")->trigger();
  ASSERT_EQ(fakes.messages.boxes().size(), 1u);
  const gui::testing::ShownBox box = fakes.messages.boxes()[0];
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.title, "Remove element JNC001");
  EXPECT_EQ(box.text,
            "You are about to remove an element that others flow into: 2 elements will lose their downstream "
            "link. Press OK to confirm, or Cancel.");
  EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
  EXPECT_EQ(network(), linked) << "Cancel changes nothing";
  EXPECT_EQ(linksInto("JNC001"), (QStringList{"WS001>JNC001", "CHA001>JNC001"}));
  EXPECT_NE(node("JNC001"), nullptr);

  select("DE001");
  fakes.messages.answerNext(MessageAnswer::Cancel);
  QTest::keyClick(&view(), Qt::Key_Delete);
  ASSERT_EQ(fakes.messages.boxes().size(), 2u);
  EXPECT_EQ(fakes.messages.boxes()[1].text,
            "You are about to remove an element that others flow into: 1 element will lose its downstream link. "
            "Press OK to confirm, or Cancel.");
  EXPECT_EQ(network(), linked);

  select("JNC001");
  fakes.messages.answerNext(MessageAnswer::Ok);
  QTest::keyClick(&view(), Qt::Key_Delete);
  EXPECT_FALSE(elements().item("JNC001"));
  EXPECT_EQ(network(), (std::map<std::string, std::string>{{"WS001", ""}, {"CHA001", ""}, {"DE001", ""}}));
  EXPECT_TRUE(node("WS001")->outLinks().isEmpty());

  // An element nothing flows into goes without a question.
  select("DE001");
  QTest::keyClick(&view(), Qt::Key_Delete);
  EXPECT_FALSE(elements().item("DE001"));
  EXPECT_EQ(fakes.messages.boxes().size(), 3u);
}

TEST_F(WatershedPageTest, RemovingALinkEmptiesItsOriginsDownstreamIdButARetrievalLinkOnlyLeavesTheDiagram) {
  auto diversion = add("DV001", model::etDiversion, 0, 0, "JNC001");
  diversion->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  add("RTV001", model::etRetrieval, 0, 3000)->Retrieval()->hydro_name(core::Value("DIV1"));
  add("JNC001", model::etJunction, 3000, 0);
  showProject();

  node("JNC001")->inLinks().at(0)->setSelected(true);
  QTest::keyClick(&view(), Qt::Key_Delete);
  EXPECT_EQ(downstreamOf("DV001"), "");
  EXPECT_TRUE(node("JNC001")->inLinks().isEmpty());

  node("RTV001")->inLinks().at(0)->setSelected(true);
  QTest::keyClick(&view(), Qt::Key_Delete);
  EXPECT_TRUE(node("RTV001")->inLinks().isEmpty());
  EXPECT_EQ(elements().item("RTV001")->Retrieval()->hydro_name(), "DIV1");
  NetworkDrawing::DrawRetrievalLinks(view(), elements());
  EXPECT_EQ(linksInto("RTV001", true), QStringList{"DV001>RTV001"}) << "it comes back with the next drawing";
}

TEST_F(WatershedPageTest, ARetrievalWhoseSourceIsRemovedTakesTheNextSourceOfItsName) {
  add("DV001", model::etDiversion, 0, 0)->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  add("DV002", model::etDiversion, 0, 3000)->Diversion()->Diversion_hydro_name(core::Value("div1"));
  add("RTV001", model::etRetrieval, 3000, 1500)->Retrieval()->hydro_name(core::Value("Div1"));
  showProject();
  ASSERT_EQ(linksInto("RTV001", true), QStringList{"DV001>RTV001"});

  select("DV001");
  QTest::keyClick(&view(), Qt::Key_Delete);

  EXPECT_EQ(linksInto("RTV001", true), QStringList{"DV002>RTV001"});
}

TEST_F(WatershedPageTest, ThePopupNamesTheSelectedElement) {
  add("WS001", model::etSubshed, 0, 0, "JNC001");
  add("JNC001", model::etJunction, 3000, 0);
  showProject();
  auto* menu = page.findChild<QMenu*>("mnuPopup");
  auto* properties = page.findChild<QAction*>("mnuPopProperties");
  auto* duplicate = page.findChild<QAction*>("mnuPopDuplicateElement");
  auto* remove = page.findChild<QAction*>("mnuPopRemove");

  mouse(QEvent::MouseButtonPress, at({6000, 6000}), Qt::RightButton, Qt::RightButton);
  EXPECT_FALSE(menu->isVisible()) << "no menu over empty canvas";

  mouse(QEvent::MouseButtonPress, centreOf("WS001"), Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(properties->text(), "WS001 &properties");
  EXPECT_EQ(duplicate->text(), "&Duplicate WS001");
  EXPECT_EQ(remove->text(), "&Remove WS001");
  EXPECT_TRUE(properties->isVisible() && duplicate->isVisible());
  properties->trigger();
  menu->hide();
  EXPECT_EQ(launchedIds(), QStringList{"WS001"});

  node("JNC001")->inLinks().at(0)->setSelected(true);
  page.ShowDiagramPopup(at({1950, 450}));
  EXPECT_FALSE(properties->isVisible() || duplicate->isVisible());
  EXPECT_EQ(remove->text(), "&Remove ");
  menu->hide();
}

TEST_F(WatershedPageTest, TheTipIsTheElementsCommentShortened) {
  add("WS001", model::etSubshed, 0, 0)->Comments(core::Value(QString(45, u'c').toStdString()));
  add("WS002", model::etSubshed, 3000, 0);
  showProject();
  EXPECT_EQ(page.ShowNodeTooltip(*node("WS001")), QString(37, u'c') + "...");
  EXPECT_EQ(page.ShowNodeTooltip(*node("WS002")), "");
}

TEST_F(WatershedPageTest, TheTipShowsACommentThatLooksLikeMarkupAsItStands) {
  const std::string comment = "<b>BOLD</b> <img src=x>";
  add("WS001", model::etSubshed, 0, 0)->Comments(core::Value(comment));
  showProject();
  QHelpEvent event(QEvent::ToolTip, centreOf("WS001"), viewport()->mapToGlobal(centreOf("WS001")));
  QApplication::sendEvent(viewport(), &event);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(gui::testing::shownText(QToolTip::text()), QString::fromStdString(comment));
  QToolTip::hideText();
}

TEST_F(WatershedPageTest, UnderTheNolteMethodOnlySubbasinsAndJunctionsCanBeAdded) {
  auto* tools = page.findChild<gui::ToolPalette*>("tbSchematic");
  project.project().Method(core::Value(7));
  showProject();
  pressTool("Channel");
  ASSERT_EQ(page.ToolElemType(), model::etChannelRouting);

  project.project().Method(core::Value(1));
  page.populate(project.shared());

  EXPECT_EQ(tools->pressedKey(), "Select");
  EXPECT_EQ(page.ToolElemType(), 0);
  EXPECT_FALSE(view().isAddingNodes());
  for (const char* key : {"Channel", "Storage", "Diversion", "Retrieval"}) {
    EXPECT_FALSE(tools->isButtonEnabled(key)) << key;
  }
  for (const char* key : {"Select", "Subbasin", "Junction"}) EXPECT_TRUE(tools->isButtonEnabled(key)) << key;

  project.project().Method(core::Value(5));
  page.populate(project.shared());
  for (const char* key : {"Channel", "Storage", "Diversion", "Retrieval"}) EXPECT_TRUE(tools->isButtonEnabled(key));
}

TEST_F(WatershedPageTest, ARefusedFieldGateDropsTheToolPress) {
  showProject();
  host.gateOpen = false;
  pressTool("Junction");
  EXPECT_EQ(page.findChild<gui::ToolPalette*>("tbSchematic")->pressedKey(), "Select");
  EXPECT_EQ(page.ToolElemType(), 0);
  EXPECT_FALSE(view().isAddingNodes());
  host.gateOpen = true;
  pressTool("Junction");
  EXPECT_EQ(page.ToolElemType(), model::etJunction);
}

TEST_F(WatershedPageTest, TheSliderZoomsTheDiagramAndHelpOpensTheWatershedTopic) {
  auto* slider = page.findChild<QSlider*>("sldrZoom");
  EXPECT_EQ(slider->minimum(), 25);
  EXPECT_EQ(slider->maximum(), 400);
  EXPECT_EQ(slider->value(), 100);
  slider->setValue(250);
  EXPECT_EQ(view().zoom(), 250);

  QTest::mouseClick(page.findChild<QPushButton*>("cmdHelp_5"), Qt::LeftButton);
  EXPECT_EQ(fakes.help.contexts(), std::vector<int>{15});
}

TEST_F(WatershedPageTest, PrintingUsesThePrintStyleAndTheScreenStyleComesBack) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString pdf = folder.filePath("diagram.pdf");
  project.project().ProjTitle(core::Value("Oakdale"));
  project.project().PreparedBy(core::Value("J. Engineer"));
  project.project().RevDate(core::Value("3/5/2004"));
  auto diversion = add("DV001", model::etDiversion, 0, 0, "JNC001");
  diversion->Diversion()->Diversion_hydro_name(core::Value("DIV1"));
  add("RTV001", model::etRetrieval, 0, 3000, "JNC001")->Retrieval()->hydro_name(core::Value("DIV1"));
  add("JNC001", model::etJunction, 3000, 1500);
  showProject();
  const QColor screen = view().background();

  QTest::mouseClick(page.findChild<QPushButton*>("cmdPrintDiagram"), Qt::LeftButton);
  EXPECT_TRUE(page.prints.empty()) << "the print dialog was cancelled";

  fakes.dialogs.answerPrintToPdf(pdf);
  QTest::mouseClick(page.findChild<QPushButton*>("cmdPrintDiagram"), Qt::LeftButton);

  ASSERT_EQ(page.prints.size(), 1u);
  const WatchedPage::Print& print = page.prints[0];
  EXPECT_TRUE(print.printed);
  EXPECT_EQ(print.background, QColor(Qt::white));
  EXPECT_EQ(print.retrievalStyles, std::vector<LinkStyle>{LinkStyle::Dashed});
  EXPECT_EQ(print.retrievalColours, std::vector<QColor>{page.palette().color(QPalette::Button)});
  EXPECT_EQ(print.title, "Oakdale");
  EXPECT_EQ(print.pageLine.left, "3/5/2004 - J. Engineer");
  EXPECT_EQ(print.pageLine.right, " Page <PAGE>");
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");

  EXPECT_EQ(view().background(), screen);
  ASSERT_EQ(linksInto("RTV001", true), QStringList{"DV001>RTV001"});
  EXPECT_EQ(node("RTV001")->inLinks().at(0)->style(), LinkStyle::Dotted) << "the screen style comes back";
  EXPECT_TRUE(fakes.messages.boxes().empty());
}

TEST_F(WatershedPageTest, APrintThatFailsSaysSo) {
  add("WS001", model::etSubshed, 0, 0);
  showProject();
  fakes.dialogs.answerPrintToPdf("/no/such/folder/diagram.pdf");
  page.printDiagram();
  ASSERT_EQ(fakes.messages.boxes().size(), 1u);
  EXPECT_EQ(fakes.messages.boxes()[0].icon, MessageIcon::Critical);
  EXPECT_EQ(fakes.messages.boxes()[0].text, "The diagram could not be printed.");
}

TEST_F(WatershedPageTest, AnotherProjectIsDrawnAnewAndTheCommitWritesNothing) {
  add("WS001", model::etSubshed, 0, 0);
  showProject();
  shared::testing::TemplateProject other;
  other.project().Elements()->Add("JNC007", model::etJunction);

  page.populate(other.shared());
  EXPECT_EQ(view().nodes().size(), 1);
  EXPECT_NE(node("JNC007"), nullptr);
  EXPECT_EQ(node("WS001"), nullptr);

  page.commit(other.shared());
  EXPECT_EQ(other.project().Elements()->Count(), 1);
}

}  // namespace
}  // namespace velmora::shell
