#include "platform/qt/diagram/diagram_node.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>

#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_metrics.h"
#include "platform/qt/diagram/diagram_view.h"

namespace velmora::gui {

namespace {

using diagram_metrics::kTwipsPerPixel;

// The selection mark is drawn this far outside the outline (pixels).
constexpr double kMarkGap = 3.0;
// Pictures are 32 x 32 pixels at 100 %, in the upper part of the node.
constexpr double kPictureSize = 32.0;
constexpr double kUpperPart = 0.62;

}  // namespace

DiagramNode::DiagramNode(DiagramView* view, int left, int top, int width, int height)
    : view_(view), width_(qMax(1, width)), height_(qMax(1, height)) {
  setFlags(ItemIsSelectable | ItemSendsGeometryChanges);
  setZValue(1);
  setPos(left, top);
}

DiagramNode::~DiagramNode() = default;

void DiagramNode::setKey(const QString& key) {
  if (key == key_) return;
  const QString old = key_;
  key_ = key;
  if (view_) view_->nodeKeyChanged(this, old);
}

void DiagramNode::setText(const QString& text) {
  text_ = text;
  update();
}

void DiagramNode::setOutline(const QColor& colour) {
  outline_ = colour;
  update();
}

void DiagramNode::setFill(const QColor& colour) {
  fill_ = colour;
  update();
}

void DiagramNode::setPicture(const QIcon& picture) {
  picture_ = picture;
  update();
}

void DiagramNode::setNodeShape(NodeShape shape) {
  shape_ = shape;
  update();
  updateLinks();
}

int DiagramNode::left() const { return qRound(pos().x()); }
int DiagramNode::top() const { return qRound(pos().y()); }
void DiagramNode::setLeft(int left) { setPos(left, pos().y()); }
void DiagramNode::setTop(int top) { setPos(pos().x(), top); }

void DiagramNode::setWidth(int width) {
  if (view_) view_->nodeGeometryChanging();
  prepareGeometryChange();
  width_ = qMax(1, width);
  updateLinks();
  if (view_) view_->itemGeometryChanged(sceneRectangle());
}

void DiagramNode::setHeight(int height) {
  if (view_) view_->nodeGeometryChanging();
  prepareGeometryChange();
  height_ = qMax(1, height);
  updateLinks();
  if (view_) view_->itemGeometryChanged(sceneRectangle());
}

QRectF DiagramNode::sceneRectangle() const { return QRectF(pos(), QSizeF(width_, height_)); }

QRectF DiagramNode::boundingRect() const {
  const double margin = (kMarkGap + 1) * kTwipsPerPixel;
  return QRectF(0, 0, width_, height_).adjusted(-margin, -margin, margin, margin);
}

QPainterPath DiagramNode::shape() const {
  QPainterPath path;
  path.addRect(0, 0, width_, height_);
  return path;
}

void DiagramNode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPen pen(outline_, kTwipsPerPixel);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->setBrush(fill_);
  painter->drawPath(nodeOutlinePath(shape_, QRectF(0, 0, width_, height_)));

  // Picture and text in pixel units, so that they keep their size in
  // pixels at 100 % and their real size on paper.
  painter->scale(kTwipsPerPixel, kTwipsPerPixel);
  const double width = width_ / kTwipsPerPixel;
  const double height = height_ / kTwipsPerPixel;
  QRectF textArea(0, 0, width, height);
  if (!picture_.isNull()) {
    const double upper = height * kUpperPart;
    const double side = qMin(kPictureSize, qMin(width, upper));
    const QRectF pictureArea((width - side) / 2, (upper - side) / 2, side, side);
    picture_.paint(painter, pictureArea.toAlignedRect());
    textArea.setTop(upper);
  }
  if (!text_.isEmpty()) {
    const QFont font = diagram_metrics::itemFont(scene() ? scene()->font() : QFont());
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, text_);
  }
  if (isSelected()) {
    const QColor mark = scene() ? scene()->palette().color(QPalette::Highlight) : QColor(Qt::blue);
    QPen markPen(mark, 1, Qt::DashLine);
    painter->setPen(markPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0, 0, width, height).adjusted(-kMarkGap, -kMarkGap, kMarkGap, kMarkGap));
  }
  painter->restore();
}

QVariant DiagramNode::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemPositionHasChanged) {
    if (view_) view_->nodeGeometryChanging();
    updateLinks();
    if (view_) view_->itemGeometryChanged(sceneRectangle());
  } else if (change == ItemSelectedHasChanged) {
    if (view_) view_->itemSelectionChanged(this, value.toBool());
  }
  return QGraphicsItem::itemChange(change, value);
}

void DiagramNode::updateLinks() {
  for (DiagramLink* link : inLinks_) link->updateGeometry();
  for (DiagramLink* link : outLinks_) link->updateGeometry();
}

}  // namespace velmora::gui
