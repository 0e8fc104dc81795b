// The diagram drawn from a project: the example project's network, the
// elements the file places nowhere, and the elements that cannot be drawn.

#include "app/shell/watershed/network_drawing.h"

#include <gtest/gtest.h>

#include <QSet>
#include <utility>

#include "app/testing/app_test_support.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/testing/fake_messages.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/xml/document.h"
#include "platform/xml/node.h"

namespace velmora::shell {
namespace {

using gui::DiagramLink;
using gui::DiagramNode;
using gui::LinkStyle;
using gui::NodeShape;

// "origin>destination" of every link, flow links and retrieval links apart.
struct Links {
  QSet<QString> flow;
  QSet<QString> retrieval;
};

Links linksOf(const gui::DiagramView& view) {
  Links links;
  for (const DiagramNode* node : view.nodes()) {
    for (const DiagramLink* link : node->outLinks()) {
      const QString text = link->origin()->key() + ">" + link->destination()->key();
      (NetworkDrawing::isRetrievalLink(*link) ? links.retrieval : links.flow).insert(text);
    }
  }
  return links;
}

TEST(NetworkDrawing, TheExampleProjectIsDrawnWithItsFlowAndRetrievalLinks) {
  auto projects = model::Projects::Create();
  projects->LoadFrom(VELMORA_BIN_DIR "/examples/sample.velmo");
  const model::Elements& elements = *projects->item(1)->Elements();
  gui::DiagramView view;
  gui::testing::FakeMessages messages;

  NetworkDrawing::DrawNetwork(view, elements, messages);
  NetworkDrawing::DrawRetrievalLinks(view, elements);

  ASSERT_EQ(view.nodes().size(), elements.Count());
  const DiagramNode* subbasin = view.node("WS001");
  ASSERT_NE(subbasin, nullptr);
  EXPECT_EQ(subbasin->text(), "WS001");
  EXPECT_EQ(subbasin->left(), 600);
  EXPECT_EQ(subbasin->top(), 600);
  EXPECT_EQ(subbasin->width(), 900);
  EXPECT_EQ(subbasin->height(), 900);
  EXPECT_EQ(subbasin->nodeShape(), NodeShape::Rectangle);
  EXPECT_EQ(subbasin->outline(), QColor(192, 192, 192));
  EXPECT_EQ(subbasin->fill(), QColor(Qt::white));
  EXPECT_FALSE(subbasin->picture().isNull());
  EXPECT_EQ(view.node("DE001")->nodeShape(), NodeShape::Trapezoid);
  EXPECT_TRUE(view.node("DE001")->picture().isNull()) << "a detention has no picture";
  EXPECT_EQ(view.node("JNC001")->nodeShape(), NodeShape::Ellipse);
  EXPECT_EQ(view.node("DV001")->nodeShape(), NodeShape::Diamond);
  EXPECT_EQ(messages.beeps(), 0);

  const Links links = linksOf(view);
  EXPECT_EQ(links.flow, (QSet<QString>{"WS001>CHA001", "CHA001>JNC001", "WS002>JNC001", "JNC001>DV001", "DV001>CHA002",
                                       "CHA002>JNC002", "RTV001>JNC002", "WS003>JNC002", "JNC002>DE001",
                                       "RTV002>JNC003", "RTV003>JNC003"}));
  // RTV002 takes "pump1" of the detention, RTV003 "DIV1" of the diversion;
  // RTV001 reads an input hydrograph.
  EXPECT_EQ(links.retrieval, (QSet<QString>{"DE001>RTV002", "DV001>RTV003"}));
  const DiagramLink* pumped = view.node("RTV002")->inLinks().at(0);
  EXPECT_EQ(pumped->style(), LinkStyle::Dotted);
  EXPECT_EQ(pumped->lineColour(), QColor(0, 0, 255));
  EXPECT_EQ(pumped->textColour(), QColor(0, 0, 255));
  EXPECT_EQ(pumped->text(), "pump1");
  EXPECT_FALSE(pumped->adjustable());
  const DiagramLink* flow = view.node("WS001")->outLinks().at(0);
  EXPECT_EQ(flow->style(), LinkStyle::Solid);
  EXPECT_EQ(flow->lineColour(), QColor(0, 0, 255));
  EXPECT_TRUE(flow->text().isEmpty());
  EXPECT_TRUE(flow->tag().isEmpty());

  // Drawing the retrieval links again replaces them.
  NetworkDrawing::DrawRetrievalLinksForPrint(view, elements, Qt::gray);
  EXPECT_EQ(linksOf(view).retrieval.size(), 2);
  EXPECT_EQ(view.node("RTV002")->inLinks().at(0)->style(), LinkStyle::Dashed);
  EXPECT_EQ(view.node("RTV002")->inLinks().at(0)->lineColour(), QColor(Qt::gray));
  EXPECT_EQ(view.node("RTV002")->inLinks().at(0)->textColour(), QColor(0, 0, 255));
  NetworkDrawing::DrawRetrievalLinks(view, elements);
  EXPECT_EQ(linksOf(view).retrieval.size(), 2);
  EXPECT_EQ(linksOf(view).flow.size(), 11);
  EXPECT_EQ(view.node("RTV002")->inLinks().at(0)->style(), LinkStyle::Dotted);
}

TEST(NetworkDrawing, ElementsThatCannotBeDrawnAreLeftOut) {
  shared::testing::TemplateProject project;
  model::Elements& elements = *project.project().Elements();
  elements.Add("WS001", model::etSubshed)->Downstream_ID(core::Value("JNC009"));  // names no element
  auto unplaced = elements.Add("WS002", model::etSubshed);
  unplaced->x_loc(core::Value("left"));
  unplaced->Downstream_ID(core::Value("JNC001"));
  auto placed = elements.Add("JNC001", model::etJunction);
  placed->x_loc(core::Value("1500.4"));
  placed->y_loc(core::Value("300"));
  gui::DiagramView view;
  gui::testing::FakeMessages messages;

  NetworkDrawing::DrawNetwork(view, elements, messages);

  ASSERT_EQ(view.nodes().size(), 2);
  EXPECT_EQ(view.node("WS002"), nullptr);
  EXPECT_EQ(view.node("JNC001")->left(), 1500);
  EXPECT_EQ(view.node("JNC001")->top(), 300);
  EXPECT_TRUE(linksOf(view).flow.isEmpty());
}

// The guide lets a file leave x_loc and y_loc out: such an element is drawn
// at a free place, after the elements that have theirs, and meets none of
// them; a coordinate that is no number still keeps it out.
TEST(NetworkDrawing, AnElementThatTheFilePlacesNowhereIsDrawnAtAFreePlace) {
  struct Case {
    const char* what;
    const char* xLoc;  // nullptr: left out
    const char* yLoc;
    bool drawn;
  } cases[] = {
      {"without x_loc", nullptr, "600", true},    {"without y_loc", "600", nullptr, true},
      {"without either", nullptr, nullptr, true}, {"with both empty", "", "", true},
      {"with x_loc blank", " ", "600", true},     {"with x_loc no number and y_loc left out", "left", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared::testing::TemplateProject project;
    model::Elements& elements = *project.project().Elements();
    auto placed = elements.Add("JNC001", model::etJunction);
    placed->x_loc(core::Value("600"));
    placed->y_loc(core::Value("600"));
    auto unplaced = elements.Add("WS001", model::etSubshed);
    unplaced->Downstream_ID(core::Value("JNC001"));
    xml::Node node = unplaced->ElementNode();
    for (const auto& [name, text] : {std::pair{"x_loc", c.xLoc}, std::pair{"y_loc", c.yLoc}}) {
      if (text == nullptr) {
        node.childElement(name).remove();
      } else {
        node.childElement(name).setText(text);
      }
    }
    const std::string before = project.project().Parent()->ProjectDocument().saveToText();
    gui::DiagramView view;
    gui::testing::FakeMessages messages;

    NetworkDrawing::DrawNetwork(view, elements, messages);

    EXPECT_EQ(NetworkDrawing::lacksPlace(*unplaced), c.drawn);
    EXPECT_EQ(project.project().Parent()->ProjectDocument().saveToText(), before) << "nothing is written";
    if (!c.drawn) {
      EXPECT_EQ(view.node("WS001"), nullptr);
      continue;
    }
    const DiagramNode* drawn = view.node("WS001");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(QPoint(drawn->left(), drawn->top()), QPoint(1800, 600)) << "the first free place";
    EXPECT_FALSE(drawn->sceneRectangle().intersects(view.node("JNC001")->sceneRectangle()));
    EXPECT_EQ(linksOf(view).flow, QSet<QString>{"WS001>JNC001"});
  }
}

TEST(NetworkDrawing, ANodeOfAnUnknownTypeBeepsAndHasNoPicture) {
  gui::DiagramView view;
  gui::testing::FakeMessages messages;
  DiagramNode* node = NetworkDrawing::addElementNode(view, "X1", 9, 0, 0, messages);
  EXPECT_TRUE(node->picture().isNull());
  EXPECT_EQ(node->nodeShape(), NodeShape::Ellipse);
  EXPECT_EQ(node->width(), 900);
  EXPECT_EQ(messages.beeps(), 2) << "one for the picture, one for the shape";
  DiagramNode* undefined = NetworkDrawing::addElementNode(view, "X2", 0, 0, 0, messages);
  EXPECT_EQ(undefined->nodeShape(), NodeShape::Diamond);
  EXPECT_EQ(messages.beeps(), 3);
}

}  // namespace
}  // namespace velmora::shell
