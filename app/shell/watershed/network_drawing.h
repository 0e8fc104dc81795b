#pragma once

// NetworkDrawing: the watershed diagram drawn from the project's elements.
// One node per element, keyed and labelled by its ID at its stored
// position (x_loc, y_loc, twips), 900 x 900 twips, outlined silver and
// filled white, with the picture and shape of its type; a blue flow link
// for each Downstream_ID that names a drawn element; and the retrieval
// links, tagged "R", from the diversion or detention whose hydrograph a
// retrieval takes to the retrieval: blue and dotted on screen, dashed in
// the button colour for print, always with the hydrograph's name in blue.
//
// The elements the file gives no place (x_loc or y_loc missing or empty,
// as the guide allows) are drawn after those that have their places, laid
// out as the network runs (gui::NetworkLayout: upstream left of downstream,
// a retrieval right of the element whose hydrograph it takes, no link
// through a symbol, clear of the elements with places); the place is the
// diagram's only, until the page writes it. Elements that cannot be drawn
// are left out silently: one whose position does not read as a number, a
// link to an ID that names no node.

#include <QColor>
#include <QString>
#include <optional>
#include <utility>

namespace velmora::gui {
class DiagramLink;
class DiagramNode;
class DiagramView;
class Messages;
}  // namespace velmora::gui

namespace velmora::model {
class Element;
class Elements;
}  // namespace velmora::model

namespace velmora::shell {

class NetworkDrawing {
 public:
  // The tag of retrieval links.
  static constexpr const char* kRetrievalTag = "R";
  static constexpr int kNodeSize = 900;

  // The node colours, the same for every type.
  static QColor NodeLineColor(int type);
  static QColor NodeFillColor(int type);
  static QColor flowLinkColour() { return QColor(0, 0, 255); }

  // Empties the diagram and draws every element's node and flow link.
  static void DrawNetwork(gui::DiagramView& view, const model::Elements& elements, gui::Messages& messages);
  // Removes every retrieval link and draws them anew in the screen style.
  static void DrawRetrievalLinks(gui::DiagramView& view, const model::Elements& elements);
  // The same in the print style, the lines in `lineColour`.
  static void DrawRetrievalLinksForPrint(gui::DiagramView& view, const model::Elements& elements,
                                         const QColor& lineColour);

  // The node of an element: at (left, top), its icon, key and text `id`,
  // the shape and colours of its type.
  static gui::DiagramNode* addElementNode(gui::DiagramView& view, const QString& id, int type, int left, int top,
                                          gui::Messages& messages);
  // Size and picture of a node by type: 900 x 900 twips; no picture for a
  // detention; a type outside 1 to 6 has none and beeps.
  static void SetNodeIcon(gui::DiagramNode* node, int type, gui::Messages& messages);

  static bool isRetrievalLink(const gui::DiagramLink& link);
  // The element's stored position in whole twips; nothing when either
  // coordinate does not read as a number.
  static std::optional<std::pair<int, int>> position(const model::Element& element);
  // True when the file gives the element no place: a coordinate missing or
  // empty, and neither of them a text that is no number.
  static bool lacksPlace(const model::Element& element);
};

}  // namespace velmora::shell
