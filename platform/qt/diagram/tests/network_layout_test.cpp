// The layout of a network's nodes without places, without a window: what
// reads as the network (upstream left of downstream, the longest way
// upstream in one row, the other inflows below), and what any network it is
// given keeps to: no symbol near another, no link through a symbol, none
// right to left, the nodes with places where they are, the same places
// each time.

#include "platform/qt/diagram/network_layout.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/diagram/diagram_geometry.h"
#include "platform/qt/testing/qt_printers.h"

namespace velmora::gui {
namespace {

struct Node {
  std::string name;
  std::string downstream;  // "" for none
  std::optional<QPoint> place = std::nullopt;
};

struct Network {
  std::vector<Node> nodes;
  std::vector<std::pair<std::string, std::string>> sideLinks = {};
};

struct Drawing {
  std::map<std::string, QPoint> corners;
  std::vector<std::pair<std::string, std::string>> links;
};

Drawing layOut(const Network& network) {
  NetworkLayout layout;
  std::map<std::string, int> numbers;
  for (const Node& node : network.nodes) numbers[node.name] = layout.addNode(node.place);
  const auto number = [&](const std::string& name) {
    const auto found = numbers.find(name);
    return found == numbers.end() ? -1 : found->second;
  };
  Drawing drawing;
  for (const Node& node : network.nodes) {
    layout.setDownstream(number(node.name), number(node.downstream));
    if (numbers.count(node.downstream) != 0 && node.downstream != node.name) {
      drawing.links.emplace_back(node.name, node.downstream);
    }
  }
  for (const auto& [from, to] : network.sideLinks) {
    layout.addSideLink(number(from), number(to));
    drawing.links.emplace_back(from, to);
  }
  const std::vector<QPoint> corners = layout.corners();
  for (const Node& node : network.nodes)
    drawing.corners[node.name] = corners[static_cast<std::size_t>(number(node.name))];
  return drawing;
}

QRectF symbolAt(const QPoint& corner) { return QRectF(corner, QSizeF(900, 900)); }

// What is wrong with the drawing, a line each. Links between nodes with
// places may run right to left; the links listed as closing a cycle may
// run right to left and through symbols.
QStringList faultsOf(const Network& network, const Drawing& drawing, const QStringList& closingCycles = {}) {
  QStringList faults;
  std::map<std::string, bool> laidOut;
  for (const Node& node : network.nodes) {
    laidOut[node.name] = !node.place;
    const QPoint corner = drawing.corners.at(node.name);
    const QString name = QString::fromStdString(node.name);
    if (node.place && corner != *node.place) faults << name + " left its place";
    if (corner.x() < 0 || corner.y() < 0) faults << name + " stands off the diagram";
  }
  for (const auto& [name, corner] : drawing.corners) {
    for (const auto& [other, otherCorner] : drawing.corners) {
      if (name >= other || (!laidOut[name] && !laidOut[other])) continue;
      if (symbolAt(corner).adjusted(-299, -299, 299, 299).intersects(symbolAt(otherCorner))) {
        faults << QString::fromStdString(name + " comes near " + other);
      }
    }
  }
  for (const auto& [from, to] : drawing.links) {
    const QString link = QString::fromStdString(from + ">" + to);
    const QPoint start = drawing.corners.at(from), end = drawing.corners.at(to);
    if (closingCycles.contains(link)) continue;
    if (end.x() < start.x() && (laidOut[from] || laidOut[to])) faults << link + " runs right to left";
    const QLineF line(symbolAt(start).center(), symbolAt(end).center());
    for (const auto& [name, corner] : drawing.corners) {
      if (name == from || name == to || (!laidOut[from] && !laidOut[to] && !laidOut[name])) continue;
      if (lineMeetsRect(line, symbolAt(corner))) faults << link + " runs through " + QString::fromStdString(name);
    }
  }
  return faults;
}

// A tree of `depth` levels below `name`, `inflows` to each node, named
// by the way up from its outlet: n, n.1, n.1.3, ...
void addTree(std::vector<Node>& nodes, const std::string& name, const std::string& downstream, int depth, int inflows) {
  nodes.push_back({name, downstream});
  if (depth == 0) return;
  for (int inflow = 1; inflow <= inflows; ++inflow) {
    addTree(nodes, name + "." + std::to_string(inflow), name, depth - 1, inflows);
  }
}

TEST(NetworkLayout, AnyNetworkIsDrawnClearOfItsSymbolsAndUpstreamToDownstream) {
  std::vector<Node> tree;
  addTree(tree, "n", "", 3, 3);
  struct Case {
    const char* what;
    Network network;
    QStringList closingCycles = {};
  } cases[] = {
      {"a junction of seven inflows",
       {{{"J", ""}, {"A", "J"}, {"B", "J"}, {"C", "J"}, {"D", "J"}, {"E", "J"}, {"F", "J"}, {"G", "J"}}}},
      {"three levels of three inflows each", {tree}},
      {"a diversion taken up downstream, a pump taken up by another outlet",
       {{{"W1", "C1"},
         {"C1", "J1"},
         {"W2", "J1"},
         {"J1", "DV"},
         {"DV", "C2"},
         {"C2", "J2"},
         {"R1", "J2"},
         {"W3", "J2"},
         {"J2", "DE"},
         {"DE", ""},
         {"R2", "J3"},
         {"R3", "J3"},
         {"J3", ""}},
        {{"DE", "R2"}, {"DV", "R3"}, {"DV", "R1"}}}},
      {"retrievals of three sources on the way into one junction",
       {{{"W", "D1"},
         {"D1", "D2"},
         {"D2", "P"},
         {"P", "J"},
         {"R1", "J"},
         {"R2", "J"},
         {"R3", "J"},
         {"R4", "J"},
         {"J", ""}},
        {{"D1", "R1"}, {"P", "R2"}, {"D2", "R4"}}}},
      {"an element flowing into a retrieval", {{{"R", "J"}, {"W", "R"}, {"S", "J"}, {"J", ""}}, {{"S", "R"}}}},
      {"a cycle of three, and what flows into it", {{{"A", "B"}, {"B", "C"}, {"C", "A"}, {"W", "B"}}}, {"A>B"}},
      {"a retrieval flowing back into its source's inflow",
       {{{"W", "D"}, {"D", "J"}, {"R", "W"}, {"J", ""}}, {{"D", "R"}}},
       {"D>R"}},
      {"links to itself and to no node", {{{"A", "A"}, {"B", "nowhere"}, {"C", "B"}}}},
      {"outlets of their own", {{{"A", ""}, {"B", ""}, {"C", "B"}}}},
      {"added to a placed network",
       {{{"W1", "C1", QPoint(600, 600)},
         {"C1", "J1", QPoint(1800, 600)},
         {"W2", "J1"},
         {"J1", "DV", QPoint(3000, 600)},
         {"DV", "J2", QPoint(4200, 600)},
         {"R1", "J2", QPoint(4200, 1800)},
         {"W3", "J2"},
         {"J2", "", QPoint(5400, 600)},
         {"R2", "J3"},
         {"J3", ""}},
        {{"DV", "R2"}}}},
      {"beside nodes placed off the grid",
       {{{"A", "B", QPoint(650, 1234)}, {"B", "C"}, {"C", "", QPoint(2950, 1400)}, {"D", "C"}, {"E", "D"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing drawing = layOut(c.network);
    EXPECT_EQ(faultsOf(c.network, drawing, c.closingCycles).join("\n").toStdString(), "");
    EXPECT_EQ(layOut(c.network).corners, drawing.corners) << "the same places again";
  }
}

// Where the rule puts them: a chain in one row from (600, 600), the longest
// way upstream continuing the row of the node it joins, another inflow one
// row below in the column before it, a third a column further from the
// junction, a retrieval right of its source, a node added beside the placed
// one it flows to.
TEST(NetworkLayout, NodesStandLeftOfWhereTheyFlowTheLongestWayUpstreamInOneRow) {
  struct Case {
    const char* what;
    Network network;
    std::map<std::string, QPoint> expected;
  } cases[] = {
      {"a chain", {{{"A", "B"}, {"B", "C"}, {"C", ""}}}, {{"A", {600, 600}}, {"B", {1800, 600}}, {"C", {3000, 600}}}},
      {"a junction of two inflows",
       {{{"W1", "J"}, {"W2", "C"}, {"C", "J"}, {"J", ""}}},
       {{"W2", {600, 600}}, {"C", {1800, 600}}, {"J", {3000, 600}}, {"W1", {1800, 1800}}}},
      {"a junction of three inflows",
       {{{"A", "J"}, {"B", "J"}, {"C", "J"}, {"J", ""}}},
       {{"A", {600, 600}}, {"B", {600, 1800}}, {"C", {600, 3000}}, {"J", {3000, 600}}}},
      {"a retrieval of a diversion",
       {{{"DV", "J"}, {"R", "J"}, {"J", ""}}, {{"DV", "R"}}},
       {{"DV", {600, 600}}, {"R", {1800, 1800}}, {"J", {3000, 600}}}},
      {"added left of the placed node it flows to",
       {{{"W", "J"}, {"J", "", QPoint(3000, 3000)}}},
       {{"W", {1800, 3000}}, {"J", {3000, 3000}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(layOut(c.network).corners, c.expected);
  }
}

}  // namespace
}  // namespace velmora::gui
