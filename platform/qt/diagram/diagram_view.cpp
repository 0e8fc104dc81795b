#include "platform/qt/diagram/diagram_view.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QToolTip>
#include <cmath>

#include "platform/core/keyed_collection.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_metrics.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/plain_tool_tip.h"

namespace velmora::gui {

namespace {

using diagram_metrics::kTwipsPerPixel;

// Nodes the user adds, centred on the pointer.
constexpr int kNewNodeSize = 900;
// Canvas kept beyond the farthest item, so there is room to add there.
constexpr double kCanvasMargin = 1800;

// Element IDs compare as the model's keys do.
QString foldedKey(const QString& key) { return QString::fromStdString(core::foldKey(key.toStdString())); }

int wholeTwipsNotNegative(double twips) { return qMax(0, static_cast<int>(std::lround(twips))); }

}  // namespace

DiagramView::DiagramView(QWidget* parent) : QGraphicsView(parent), scene_(new QGraphicsScene(this)) {
  setScene(scene_);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setDragMode(QGraphicsView::NoDrag);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  viewport()->setMouseTracking(true);
  // The window colour of the platform's controls is the palette's base
  // (white in the default palette), not its grey window background.
  setBackground(palette().color(QPalette::Base));
  extent_ = QRectF(0, 0, 1, 1);
  scene_->setSceneRect(extent_.adjusted(0, 0, kCanvasMargin, kCanvasMargin));
  setZoom(100);
  updateCursor();
}

DiagramView::~DiagramView() { clear(); }

void DiagramView::setAddingNodes(bool on) {
  adding_ = on;
  if (!on && gesture_ == Gesture::PressedOnCanvas) endGesture();
  updateCursor();
}

void DiagramView::setAddingCursor(const QCursor& cursor) {
  addingCursor_ = cursor;
  updateCursor();
}

void DiagramView::setNewNodeStyle(NodeShape shape, const QColor& fill, const QColor& outline) {
  newShape_ = shape;
  newFill_ = fill;
  newOutline_ = outline;
}

DiagramNode* DiagramView::node(const QString& key) const {
  if (key.isEmpty()) return nullptr;
  const auto found = byKey_.constFind(foldedKey(key));
  return found == byKey_.constEnd() || found->isEmpty() ? nullptr : found->first();
}

DiagramNode* DiagramView::addNode(int left, int top, int width, int height) {
  auto* node = new DiagramNode(this, left, top, width, height);
  scene_->addItem(node);
  nodes_.append(node);
  places_.insert(node, node->sceneRectangle());
  itemGeometryChanged(node->sceneRectangle());
  return node;
}

DiagramLink* DiagramView::addLink(DiagramNode* origin, DiagramNode* destination) {
  if (origin == nullptr || destination == nullptr || origin == destination) return nullptr;
  if (origin->view_ != this || destination->view_ != this) return nullptr;
  auto* link = new DiagramLink(this, origin, destination);
  scene_->addItem(link);
  origin->outLinks_.append(link);
  destination->inLinks_.append(link);
  link->updateGeometry();
  places_.insert(link, link->line());
  return link;
}

void DiagramView::removeLink(DiagramLink* link) {
  if (link == nullptr || link->view_ != this) return;
  places_.invalidate();
  if (selected_ == link) selected_ = nullptr;
  link->view_ = nullptr;
  link->origin_->outLinks_.removeOne(link);
  link->destination_->inLinks_.removeOne(link);
  delete link;
}

void DiagramView::removeNode(DiagramNode* node) {
  if (gestureNode_ == node) endGesture();
  places_.invalidate();
  const QList<DiagramLink*> links = node->inLinks_ + node->outLinks_;
  for (DiagramLink* link : links) removeLink(link);
  if (selected_ == node) selected_ = nullptr;
  if (!node->key_.isEmpty()) {
    const QString folded = foldedKey(node->key_);
    auto found = byKey_.find(folded);
    if (found != byKey_.end()) {
      found->removeOne(node);
      if (found->isEmpty()) byKey_.erase(found);
    }
  }
  nodes_.removeOne(node);
  node->view_ = nullptr;
  delete node;
}

DiagramNode* DiagramView::selectedNode() const { return qgraphicsitem_cast<DiagramNode*>(selected_); }

DiagramLink* DiagramView::selectedLink() const { return qgraphicsitem_cast<DiagramLink*>(selected_); }

DiagramNode* DiagramView::nodeAt(const QPointF& scenePos) const {
  for (QGraphicsItem* item : scene_->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    if (auto* node = qgraphicsitem_cast<DiagramNode*>(item)) return node;
  }
  return nullptr;
}

QGraphicsItem* DiagramView::itemAt(const QPointF& scenePos) const {
  for (QGraphicsItem* item : scene_->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    if (item->type() == DiagramNode::Type || item->type() == DiagramLink::Type) return item;
  }
  return nullptr;
}

void DiagramView::clear() {
  endGesture();
  selected_ = nullptr;
  // Detached first, so that no item reports back while the scene deletes it.
  for (DiagramNode* node : nodes_) {
    for (DiagramLink* link : node->outLinks_) link->view_ = nullptr;
    node->view_ = nullptr;
  }
  scene_->clear();
  nodes_.clear();
  byKey_.clear();
  places_.invalidate();
  extent_ = QRectF(0, 0, 1, 1);
  scene_->setSceneRect(extent_.adjusted(0, 0, kCanvasMargin, kCanvasMargin));
}

void DiagramView::deleteSelection() {
  if (DiagramNode* node = selectedNode()) {
    removeNode(node);
  } else if (DiagramLink* link = selectedLink()) {
    removeLink(link);
  }
}

void DiagramView::setZoom(int percent) {
  zoom_ = qMax(1, percent);
  const double scale = zoom_ / 100.0 / kTwipsPerPixel;
  setTransform(QTransform::fromScale(scale, scale));
}

QColor DiagramView::background() const { return scene_->backgroundBrush().color(); }

void DiagramView::setBackground(const QColor& colour) { scene_->setBackgroundBrush(colour); }

void DiagramView::nodeKeyChanged(DiagramNode* node, const QString& oldKey) {
  // A change of letter case only keeps the node's place among its equals.
  if (!oldKey.isEmpty() && foldedKey(oldKey) == foldedKey(node->key_)) return;
  if (!oldKey.isEmpty()) {
    auto found = byKey_.find(foldedKey(oldKey));
    if (found != byKey_.end()) {
      found->removeOne(node);
      if (found->isEmpty()) byKey_.erase(found);
    }
  }
  if (!node->key_.isEmpty()) byKey_[foldedKey(node->key_)].append(node);
}

std::vector<const QGraphicsItem*> DiagramView::itemsNear(const QRectF& area) {
  if (!places_.isValid()) {
    places_.startOver();
    for (const DiagramNode* node : nodes_) {
      places_.insert(node, node->sceneRectangle());
      for (const DiagramLink* link : node->outLinks_) {
        places_.insert(link, link->line());
        if (!link->textArea().isEmpty()) places_.insert(link, link->textArea());
      }
    }
  }
  return places_.itemsNear(area);
}

void DiagramView::itemGeometryChanged(const QRectF& sceneRect) {
  if (extent_.contains(sceneRect)) return;
  extent_ = extent_.united(sceneRect);
  scene_->setSceneRect(extent_.adjusted(0, 0, kCanvasMargin, kCanvasMargin));
}

void DiagramView::itemSelectionChanged(QGraphicsItem* item, bool selected) {
  if (selected) {
    QGraphicsItem* previous = selected_;
    selected_ = item;
    if (previous != nullptr && previous != item) previous->setSelected(false);
  } else if (selected_ == item) {
    selected_ = nullptr;
  }
}

void DiagramView::select(QGraphicsItem* item) {
  if (item != nullptr) {
    item->setSelected(true);
  } else if (selected_ != nullptr) {
    selected_->setSelected(false);
  }
}

void DiagramView::endGesture() {
  if (band_ != nullptr) {
    scene_->removeItem(band_);
    delete band_;
    band_ = nullptr;
  }
  gesture_ = Gesture::None;
  gestureNode_ = nullptr;
}

void DiagramView::updateCursor() { viewport()->setCursor(adding_ ? addingCursor_ : QCursor(Qt::ArrowCursor)); }

void DiagramView::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPointF scenePos = mapToScene(event->pos());
  endGesture();
  if (event->button() == Qt::RightButton) {
    select(itemAt(scenePos));
    emit contextMenuRequested(event->pos());
    return;
  }
  if (event->button() != Qt::LeftButton) return;

  QGraphicsItem* item = itemAt(scenePos);
  select(item);
  pressViewPos_ = event->pos();
  pressScenePos_ = scenePos;
  if (auto* node = qgraphicsitem_cast<DiagramNode*>(item)) {
    gestureNode_ = node;
    if (event->modifiers() & Qt::ShiftModifier) {
      gesture_ = Gesture::Linking;
      band_ = scene_->addLine(QLineF(node->sceneRectangle().center(), scenePos),
                              QPen(palette().color(QPalette::Text), kTwipsPerPixel, Qt::DashLine));
      band_->setZValue(2);
    } else {
      gesture_ = Gesture::PressedOnNode;
      startTopLeft_ = QPoint(node->left(), node->top());
    }
  } else if (item == nullptr && adding_) {
    gesture_ = Gesture::PressedOnCanvas;
  }
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  const QPointF scenePos = mapToScene(event->pos());
  if (gesture_ == Gesture::PressedOnNode &&
      (event->pos() - pressViewPos_).manhattanLength() >= QApplication::startDragDistance()) {
    gesture_ = Gesture::Moving;
  }
  if (gesture_ == Gesture::Moving) {
    const QPointF delta = scenePos - pressScenePos_;
    gestureNode_->setPos(wholeTwipsNotNegative(startTopLeft_.x() + delta.x()),
                         wholeTwipsNotNegative(startTopLeft_.y() + delta.y()));
  } else if (gesture_ == Gesture::Linking) {
    band_->setLine(QLineF(gestureNode_->sceneRectangle().center(), scenePos));
  }
  emit pointerMoved(scenePos);
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPointF scenePos = mapToScene(event->pos());
  const Gesture gesture = gesture_;
  DiagramNode* node = gestureNode_;
  const bool moved = (event->pos() - pressViewPos_).manhattanLength() >= QApplication::startDragDistance();
  endGesture();

  if (gesture == Gesture::Moving) {
    if (node->left() != startTopLeft_.x() || node->top() != startTopLeft_.y()) emit nodesMoved({node});
  } else if (gesture == Gesture::Linking) {
    DiagramNode* target = nodeAt(scenePos);
    if (target == nullptr || target == node) return;
    DiagramLink* link = addLink(node, target);
    select(link);
    emit linkAdded(link);
  } else if (gesture == Gesture::PressedOnCanvas && adding_ && !moved) {
    DiagramNode* added = addNode(wholeTwipsNotNegative(scenePos.x() - kNewNodeSize / 2.0),
                                 wholeTwipsNotNegative(scenePos.y() - kNewNodeSize / 2.0), kNewNodeSize, kNewNodeSize);
    added->setNodeShape(newShape_);
    added->setFill(newFill_);
    added->setOutline(newOutline_);
    select(added);
    emit nodeAdded(added);
  }
}

void DiagramView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    mousePressEvent(event);
    return;
  }
  event->accept();
  endGesture();
  select(itemAt(mapToScene(event->pos())));
  emit doubleClicked();
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event->key(), event->modifiers());
  QGraphicsView::keyPressEvent(event);
}

bool DiagramView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const DiagramNode* under = nodeAt(mapToScene(help->pos()));
    const QString tip = under != nullptr && toolTip_ ? toolTip_(*under) : QString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), plainToolTip(tip), viewport());
    }
    return true;
  }
  return QGraphicsView::viewportEvent(event);
}

}  // namespace velmora::gui
