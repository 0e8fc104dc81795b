#include "app/shell/watershed/network_drawing.h"

#include <QPoint>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/shared/rules/read_tolerant.h"
#include "app/shell/rules/network_edit.h"
#include "model/element.h"
#include "model/elements.h"
#include "platform/base/ascii_text.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/number_text.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/diagram/network_layout.h"
#include "platform/qt/icon_set.h"
#include "platform/qt/services/messages.h"

namespace velmora::shell {

namespace {

// A node is created 10 x 10 twips and then given its size by type.
constexpr int kCreatedSize = 10;
// Positions beyond this many twips (some 700 metres of screen) cannot be a
// diagram's and are not placed.
constexpr double kFarthestTwips = 1.0e9;

std::optional<int> wholeTwips(const std::string& text) {
  const core::NumberReading reading = core::readNumber(text);
  if (reading.status != core::NumberStatus::Ok || !std::isfinite(reading.value)) return std::nullopt;
  if (std::fabs(reading.value) > kFarthestTwips) return std::nullopt;
  return static_cast<int>(std::lround(reading.value));
}

// An element drawn, at its place once it has one.
struct DrawnElement {
  const model::Element* element;
  std::optional<QPoint> place;
  std::string downstream;
};

// Places for the elements without one, laid out as the network runs, with
// the links found as the diagram finds them: by ID, letter case ignored,
// the first node drawn of an ID.
void layOutUnplaced(std::vector<DrawnElement>& drawn, const model::Elements& elements) {
  gui::NetworkLayout layout;
  std::unordered_map<std::string, int> byKey;
  for (const DrawnElement& element : drawn) {
    const int node = layout.addNode(element.place);
    const std::string id = element.element->Elem_ID();
    if (!id.empty()) byKey.try_emplace(core::foldKey(id), node);
  }
  const auto nodeOf = [&](const std::string& id) {
    const auto found = byKey.find(core::foldKey(id));
    return found == byKey.end() ? -1 : found->second;
  };
  for (std::size_t at = 0; at < drawn.size(); ++at) {
    if (!drawn[at].downstream.empty()) layout.setDownstream(static_cast<int>(at), nodeOf(drawn[at].downstream));
  }
  for (const RetrievalLink& link : NetworkEdit::retrievalLinks(elements)) {
    layout.addSideLink(nodeOf(link.source.toStdString()), nodeOf(link.retrieval.toStdString()));
  }
  const std::vector<QPoint> corners = layout.corners();
  for (std::size_t at = 0; at < drawn.size(); ++at) {
    if (!drawn[at].place) drawn[at].place = corners[at];
  }
}

void drawRetrievalLinks(gui::DiagramView& view, const model::Elements& elements, gui::LinkStyle style,
                        const QColor& lineColour) {
  for (gui::DiagramNode* node : view.nodes()) {
    const QList<gui::DiagramLink*> incoming = node->inLinks();
    for (gui::DiagramLink* link : incoming) {
      if (NetworkDrawing::isRetrievalLink(*link)) view.removeLink(link);
    }
  }
  for (const RetrievalLink& retrieval : NetworkEdit::retrievalLinks(elements)) {
    gui::DiagramLink* link = view.addLink(view.node(retrieval.source), view.node(retrieval.retrieval));
    if (link == nullptr) continue;
    link->setStyle(style);
    link->setLineColour(lineColour);
    link->setText(retrieval.hydrographName);
    link->setTag(QString::fromLatin1(NetworkDrawing::kRetrievalTag));
    link->setTextColour(QColor(0, 0, 255));
    link->setAdjustable(false);
  }
}

}  // namespace

QColor NetworkDrawing::NodeLineColor(int /*type*/) { return QColor(192, 192, 192); }

QColor NetworkDrawing::NodeFillColor(int /*type*/) { return QColor(255, 255, 255); }

void NetworkDrawing::DrawNetwork(gui::DiagramView& view, const model::Elements& elements, gui::Messages& messages) {
  view.clear();
  // The elements with their places first, then those the file places
  // nowhere, each in the file's order.
  std::vector<DrawnElement> drawn;
  drawn.reserve(static_cast<std::size_t>(elements.Count()));
  std::vector<const model::Element*> unplaced;
  for (const std::shared_ptr<model::Element>& element : elements) {
    if (const std::optional<std::pair<int, int>> place = position(*element)) {
      drawn.push_back({element.get(), QPoint(place->first, place->second), {}});
    } else if (lacksPlace(*element)) {
      unplaced.push_back(element.get());
    }
  }
  for (const model::Element* element : unplaced) drawn.push_back({element, std::nullopt, {}});
  for (DrawnElement& element : drawn) {
    element.downstream = shared::ReadTolerant::orNone([&] { return element.element->Downstream_ID(); });
  }
  if (!unplaced.empty()) layOutUnplaced(drawn, elements);

  std::vector<gui::DiagramNode*> nodes;
  nodes.reserve(drawn.size());
  for (const DrawnElement& element : drawn) {
    nodes.push_back(addElementNode(view, QString::fromStdString(element.element->Elem_ID()),
                                   element.element->ElementType(), element.place->x(), element.place->y(), messages));
  }
  for (std::size_t at = 0; at < drawn.size(); ++at) {
    if (drawn[at].downstream.empty()) continue;
    gui::DiagramLink* link = view.addLink(nodes[at], view.node(QString::fromStdString(drawn[at].downstream)));
    if (link != nullptr) link->setLineColour(flowLinkColour());
  }
}

void NetworkDrawing::DrawRetrievalLinks(gui::DiagramView& view, const model::Elements& elements) {
  drawRetrievalLinks(view, elements, gui::LinkStyle::Dotted, QColor(0, 0, 255));
}

void NetworkDrawing::DrawRetrievalLinksForPrint(gui::DiagramView& view, const model::Elements& elements,
                                                const QColor& lineColour) {
  drawRetrievalLinks(view, elements, gui::LinkStyle::Dashed, lineColour);
}

gui::DiagramNode* NetworkDrawing::addElementNode(gui::DiagramView& view, const QString& id, int type, int left, int top,
                                                 gui::Messages& messages) {
  gui::DiagramNode* node = view.addNode(left, top, kCreatedSize, kCreatedSize);
  SetNodeIcon(node, type, messages);
  node->setKey(id);
  node->setText(id);
  node->setNodeShape(static_cast<gui::NodeShape>(NetworkEdit::ElemTypeNodeShape(type, messages)));
  node->setFill(NodeFillColor(type));
  node->setOutline(NodeLineColor(type));
  return node;
}

void NetworkDrawing::SetNodeIcon(gui::DiagramNode* node, int type, gui::Messages& messages) {
  if (node == nullptr) return;
  node->setWidth(kNodeSize);
  node->setHeight(kNodeSize);
  const QString picture = NetworkEdit::pictureKey(type);
  node->setPicture(picture.isEmpty() ? QIcon() : gui::IconSet::picture(picture));
  if (!NetworkEdit::isElementType(type)) messages.beep();
}

bool NetworkDrawing::isRetrievalLink(const gui::DiagramLink& link) {
  return link.tag() == QLatin1String(kRetrievalTag);
}

bool NetworkDrawing::lacksPlace(const model::Element& element) {
  // A member the file lacks reads as an empty one.
  const std::string left = shared::ReadTolerant::orNone([&] { return element.x_loc(); });
  const std::string top = shared::ReadTolerant::orNone([&] { return element.y_loc(); });
  const auto given = [](const std::string& text) { return !base::trimmed(text, base::kWhiteSpace).empty(); };
  if (given(left) && given(top)) return false;
  return (!given(left) || wholeTwips(left)) && (!given(top) || wholeTwips(top));
}

std::optional<std::pair<int, int>> NetworkDrawing::position(const model::Element& element) {
  const std::optional<int> left = wholeTwips(shared::ReadTolerant::orNone([&] { return element.x_loc(); }));
  const std::optional<int> top = wholeTwips(shared::ReadTolerant::orNone([&] { return element.y_loc(); }));
  if (!left || !top) return std::nullopt;
  return std::make_pair(*left, *top);
}

}  // namespace velmora::shell
