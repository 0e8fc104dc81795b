// The diagram drawn from a project: the example project's network, the
// elements the file places nowhere, and the elements that cannot be drawn.

#include "app/shell/watershed/network_drawing.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <utility>

#include "app/testing/app_test_support.h"
#include "model/element.h"
#include "model/elements.h"
#include "model/projects.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/testing/diagram_checks.h"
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
// beside what it flows to, clear of the elements that have their places;
// a coordinate that is no number still keeps it out.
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
    // The junction stands at the diagram's left edge, so nothing is free
    // left of it: the subbasin comes in from right below it.
    EXPECT_EQ(QPoint(drawn->left(), drawn->top()), QPoint(600, 1800));
    EXPECT_EQ(QPoint(view.node("JNC001")->left(), view.node("JNC001")->top()), QPoint(600, 600));
    EXPECT_EQ(linksOf(view).flow, QSet<QString>{"WS001>JNC001"});
  }
}

// The example drawn with some or all of its places left out of the file:
// every element drawn, the laid-out ones clear of every symbol, no link of
// theirs through a symbol nor right to left (downstream to upstream, or
// from a retrieval to the element whose hydrograph it takes), and nothing
// written. The example's own places are kept, with their own faults (its
// link from DV001 to RTV003 runs through CHA002).
TEST(NetworkDrawing, ElementsWithoutPlacesAreDrawnAsTheNetworkRuns) {
  const QStringList all = {"WS001", "CHA001", "WS002", "JNC001", "DV001",  "CHA002", "RTV001",
                           "WS003", "JNC002", "DE001", "RTV002", "RTV003", "JNC003"};
  struct Case {
    const char* what;
    QStringList unplaced;
  } cases[] = {
      {"every place left out", all},
      {"WS002, RTV003 and JNC003 left out", {"WS002", "RTV003", "JNC003"}},
      {"JNC001 and WS002 left out", {"JNC001", "WS002"}},
      {"DE001 and what takes its pump's hydrograph left out", {"DE001", "RTV002", "JNC003"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto projects = model::Projects::Create();
    projects->LoadFrom(VELMORA_BIN_DIR "/examples/sample.velmo");
    const model::Elements& elements = *projects->item(1)->Elements();
    for (const QString& id : c.unplaced) {
      const xml::Node node = elements.item(id.toStdString())->ElementNode();
      node.childElement("x_loc").remove();
      node.childElement("y_loc").remove();
    }
    const std::string before = projects->ProjectDocument().saveToText();
    gui::DiagramView view;
    gui::testing::FakeMessages messages;

    NetworkDrawing::DrawNetwork(view, elements, messages);
    NetworkDrawing::DrawRetrievalLinks(view, elements);

    ASSERT_EQ(view.nodes().size(), all.size());
    const auto laidOut = [&](const QString& id) { return c.unplaced.contains(id, Qt::CaseInsensitive); };
    QStringList faults;
    for (const DiagramNode* node : view.nodes()) {
      if (node->left() < 0 || node->top() < 0) faults << node->key() + " stands off the diagram";
      for (const DiagramNode* other : view.nodes()) {
        if (other == node || (!laidOut(node->key()) && !laidOut(other->key()))) continue;
        const QRectF near = other->sceneRectangle().adjusted(-299, -299, 299, 299);
        if (near.intersects(node->sceneRectangle())) faults << node->key() + " comes near " + other->key();
      }
    }
    // A fault names the link's two ends and the symbol: one between
    // elements of the file's places is the file's.
    for (const QString& fault : gui::testing::linksThroughSymbols(view) + gui::testing::linksRightToLeft(view)) {
      const QStringList named = fault.split(QRegularExpression("[> ]"));
      const bool theFiles =
          std::none_of(named.begin(), named.end(), [&](const QString& word) { return laidOut(word); });
      if (!theFiles) faults << fault;
    }
    EXPECT_EQ(faults.join("\n").toStdString(), "");
    for (const DiagramNode* node : view.nodes()) {
      if (laidOut(node->key())) continue;
      const auto place = NetworkDrawing::position(*elements.item(node->key().toStdString()));
      EXPECT_EQ(QPoint(node->left(), node->top()), QPoint(place->first, place->second)) << "the file's place";
    }
    EXPECT_EQ(linksOf(view).flow.size(), 11);
    EXPECT_EQ(linksOf(view).retrieval.size(), 2);
    EXPECT_EQ(projects->ProjectDocument().saveToText(), before) << "nothing is written";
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
