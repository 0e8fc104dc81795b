#pragma once

// DiagramView: the watershed diagram, a QGraphicsView over a scene of its
// own whose unit is the twip, so element positions are used as stored. It
// holds nodes and links and reports the user's edits; it keeps no network
// and no rule about links (the page over it does).
//
// The mouse, with single selection only:
// - a press on a node or link selects it; a press on empty canvas clears
//   the selection;
// - a click on empty canvas while adding nodes adds a 900 x 900 twips node
//   centred on the pointer (nodeAdded);
// - a drag from a node with Shift held draws a rubber band and, released
//   over another node, adds a link between them (linkAdded);
// - a drag from a node without Shift moves it (nodesMoved), whole twips,
//   never below 0;
// - a right-button press selects the item under the pointer (or clears the
//   selection), then emits contextMenuRequested.
// Each edit signal comes with the new or moved item selected, and comes
// last in the handling of its event: a slot may remove items or clear the
// diagram.
//
// Ownership: the view owns its scene and every node and link in it. Item
// pointers stay valid until the item is removed; callers add and remove
// items only through the view, never through scene() or delete. Links
// and the pointer are reported in twips (scene coordinates).

#include <QColor>
#include <QCursor>
#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <functional>

#include "platform/qt/diagram/diagram_index.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/node_outline.h"

class QGraphicsLineItem;

namespace velmora::gui {

class DiagramView : public QGraphicsView {
  Q_OBJECT

 public:
  // The tip of the node under the pointer, shown as plain text (never as
  // markup); an empty text shows none.
  using ToolTipProvider = std::function<QString(const DiagramNode& node)>;

  explicit DiagramView(QWidget* parent = nullptr);
  ~DiagramView() override;

  // While on, a click on empty canvas adds a node and the pointer over the
  // diagram is the adding cursor.
  void setAddingNodes(bool on);
  bool isAddingNodes() const { return adding_; }
  void setAddingCursor(const QCursor& cursor);
  // Shape and colours of the nodes the user adds.
  void setNewNodeStyle(NodeShape shape, const QColor& fill, const QColor& outline);

  // Every node, in the order added. The list changes as nodes are added
  // and removed: iterate over a copy to remove.
  const QList<DiagramNode*>& nodes() const { return nodes_; }
  // The node keyed `key`, letter case ignored (as the model compares
  // element IDs); null when none or `key` is empty.
  DiagramNode* node(const QString& key) const;
  // A new node at (left, top), twips: no key, no text, no picture, a black
  // rectangle filled white.
  DiagramNode* addNode(int left, int top, int width, int height);

  // A new link, or null when either node is null, not of this view, or
  // both are the same node (a straight link cannot join a node to itself).
  DiagramLink* addLink(DiagramNode* origin, DiagramNode* destination);
  // Removes and deletes the link; a null link does nothing.
  void removeLink(DiagramLink* link);

  DiagramNode* selectedNode() const;
  DiagramLink* selectedLink() const;
  // The topmost node at a scene point, or null.
  DiagramNode* nodeAt(const QPointF& scenePos) const;

  // Removes every node and link.
  void clear();
  // Removes the selected node with all its links, or the selected link.
  void deleteSelection();

  // Both directions; 100 % shows 15 twips to a device-independent pixel.
  void setZoom(int percent);
  int zoom() const { return zoom_; }

  // The colour behind the diagram, on screen and in print; at first the
  // palette's base colour (white in the default palette).
  QColor background() const;
  void setBackground(const QColor& colour);

  void setToolTipProvider(ToolTipProvider provider) { toolTip_ = std::move(provider); }

 signals:
  void nodeAdded(velmora::gui::DiagramNode* node);
  void linkAdded(velmora::gui::DiagramLink* link);
  void nodesMoved(const QList<velmora::gui::DiagramNode*>& nodes);
  void doubleClicked();
  // `viewPos` is in the viewport's coordinates.
  void contextMenuRequested(const QPoint& viewPos);
  void pointerMoved(const QPointF& scenePos);
  // Every key pressed over the diagram (Alt+Return, Delete, ...).
  void keyPressed(int key, Qt::KeyboardModifiers modifiers);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  friend class DiagramNode;
  friend class DiagramLink;

  enum class Gesture { None, PressedOnNode, Moving, Linking, PressedOnCanvas };

  // Called by the items.
  void nodeKeyChanged(DiagramNode* node, const QString& oldKey);
  // A node is about to move or change its size: the index of places is
  // made again before its next use.
  void nodeGeometryChanging() { places_.invalidate(); }
  // The nodes and links that may meet the area (a link's text placed since
  // counts); callers test the exact geometry.
  std::vector<const QGraphicsItem*> itemsNear(const QRectF& area);
  void linkTextPlaced(const DiagramLink* link) { places_.insert(link, link->textArea()); }
  void itemGeometryChanged(const QRectF& sceneRect);
  void itemSelectionChanged(QGraphicsItem* item, bool selected);

  QGraphicsItem* itemAt(const QPointF& scenePos) const;
  void select(QGraphicsItem* item);
  void removeNode(DiagramNode* node);
  void endGesture();
  void updateCursor();

  QGraphicsScene* scene_;
  QList<DiagramNode*> nodes_;
  // Folded key -> the nodes carrying it, earliest keyed first.
  QHash<QString, QList<DiagramNode*>> byKey_;
  QGraphicsItem* selected_ = nullptr;
  // The extent of every item placed since the last clear, with the origin.
  QRectF extent_;
  // Where the nodes, the links and their texts lie.
  DiagramIndex places_;

  bool adding_ = false;
  QCursor addingCursor_{Qt::CrossCursor};
  NodeShape newShape_ = NodeShape::Rectangle;
  QColor newFill_ = Qt::white;
  QColor newOutline_ = Qt::black;
  int zoom_ = 100;
  ToolTipProvider toolTip_;

  Gesture gesture_ = Gesture::None;
  DiagramNode* gestureNode_ = nullptr;
  QPoint pressViewPos_;
  QPointF pressScenePos_;
  QPoint startTopLeft_;
  QGraphicsLineItem* band_ = nullptr;
};

}  // namespace velmora::gui
