#include "platform/qt/diagram/diagram_link.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <vector>

#include "platform/qt/diagram/diagram_geometry.h"
#include "platform/qt/diagram/diagram_metrics.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"

namespace velmora::gui {

namespace {

using diagram_metrics::kTwipsPerPixel;

// Arrow head, line width and the band a click selects the link in (pixels).
constexpr double kHeadLength = 10.0;
constexpr double kHeadHalfWidth = 4.0;
constexpr double kLineWidth = 1.0;
constexpr double kSelectedLineWidth = 2.5;
constexpr double kHitWidth = 7.0;
// Gap between the line and its text (pixels).
constexpr double kTextGap = 2.0;

Qt::PenStyle penStyle(LinkStyle style) {
  switch (style) {
    case LinkStyle::Dashed: return Qt::DashLine;
    case LinkStyle::Dotted: return Qt::DotLine;
    default: return Qt::SolidLine;
  }
}

}  // namespace

DiagramLink::DiagramLink(DiagramView* view, DiagramNode* origin, DiagramNode* destination)
    : view_(view), origin_(origin), destination_(destination) {
  setFlags(ItemIsSelectable);
  setZValue(0);
}

DiagramLink::~DiagramLink() = default;

void DiagramLink::setLineColour(const QColor& colour) {
  lineColour_ = colour;
  update();
}

void DiagramLink::setTextColour(const QColor& colour) {
  textColour_ = colour;
  update();
}

void DiagramLink::setText(const QString& text) {
  text_ = text;
  updateGeometry();
}

void DiagramLink::setStyle(LinkStyle style) {
  style_ = style;
  update();
}

QRectF DiagramLink::placeText() const {
  if (text_.isEmpty() || line_.length() <= 0) return QRectF();
  const QFontMetricsF metrics(diagram_metrics::itemFont(scene() ? scene()->font() : QFont()));
  const QSizeF size = metrics.size(Qt::TextSingleLine, text_) * kTwipsPerPixel;
  const QPointF along = (line_.p2() - line_.p1()) / line_.length();
  // The side first tried: above the line, or right of an upright one.
  QPointF side(along.y(), -along.x());
  if (side.y() > 0 || (side.y() == 0 && side.x() < 0)) side = -side;
  // From the line to the text's centre: the gap, and half the text's
  // extent across the line.
  const double across =
      kTextGap * kTwipsPerPixel + std::fabs(side.x()) * size.width() / 2 + std::fabs(side.y()) * size.height() / 2;
  const auto placed = [&](double at, double sideSign) {
    const QPointF centre = line_.pointAt(at) + side * (sideSign * across);
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
  };
  constexpr double kAlong[] = {0.5, 0.35, 0.65, 0.2, 0.8};
  constexpr double kSides[] = {1.0, -1.0};

  // What lies near: the nodes and the other links about the band the
  // places span.
  QRectF band;
  for (const double at : kAlong) {
    for (const double sideSign : kSides) band = band.united(placed(at, sideSign));
  }
  std::vector<QRectF> nodesNear;
  std::vector<const DiagramLink*> linksNear;
  if (view_ != nullptr) {
    for (const QGraphicsItem* item : view_->itemsNear(band)) {
      if (item->type() == DiagramNode::Type) {
        nodesNear.push_back(static_cast<const DiagramNode*>(item)->sceneRectangle());
      } else if (item->type() == DiagramLink::Type && item != this) {
        linksNear.push_back(static_cast<const DiagramLink*>(item));
      }
    }
  }
  // Clear of every node, and at best of the other links and their texts.
  const auto clear = [&](const QRectF& area, bool ofLinks) {
    for (const QRectF& node : nodesNear) {
      if (node.intersects(area)) return false;
    }
    if (!ofLinks) return true;
    for (const DiagramLink* other : linksNear) {
      if (lineMeetsRect(other->line(), area) || other->textArea().intersects(area)) return false;
    }
    return true;
  };
  for (const bool ofLinks : {true, false}) {
    for (const double at : kAlong) {
      for (const double sideSign : kSides) {
        const QRectF area = placed(at, sideSign);
        if (clear(area, ofLinks)) return area;
      }
    }
  }
  return placed(0.5, 1.0);
}

void DiagramLink::updateGeometry() {
  prepareGeometryChange();
  const QRectF from = origin_->sceneRectangle();
  const QRectF to = destination_->sceneRectangle();
  line_ = QLineF(nodeBorderPoint(origin_->nodeShape(), from, to.center()),
                 nodeBorderPoint(destination_->nodeShape(), to, from.center()));

  head_.clear();
  const double length = line_.length();
  if (length > 0) {
    const QPointF along = (line_.p2() - line_.p1()) / length;
    const QPointF across(-along.y(), along.x());
    const QPointF base = line_.p2() - along * (kHeadLength * kTwipsPerPixel);
    head_ << line_.p2() << base + across * (kHeadHalfWidth * kTwipsPerPixel)
          << base - across * (kHeadHalfWidth * kTwipsPerPixel);
  }

  QPainterPath path(line_.p1());
  path.lineTo(line_.p2());
  QPainterPathStroker stroker;
  stroker.setWidth(kHitWidth * kTwipsPerPixel);
  hitArea_ = stroker.createStroke(path);

  const double margin = kSelectedLineWidth * kTwipsPerPixel;
  textArea_ = placeText();
  if (view_ != nullptr && !textArea_.isEmpty()) view_->linkTextPlaced(this);
  bounds_ = QRectF(line_.p1(), line_.p2()).normalized().united(head_.boundingRect()).united(textArea_);
  bounds_.adjust(-margin, -margin, margin, margin);
  update();
}

void DiagramLink::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (line_.length() <= 0) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // The line stops short of the head's tip so a dashed line cannot poke
  // through it.
  const QPointF along = (line_.p2() - line_.p1()) / line_.length();
  const double shaft = qMax(0.0, line_.length() - kHeadLength * kTwipsPerPixel * 0.5);
  QPen pen(lineColour_, (isSelected() ? kSelectedLineWidth : kLineWidth) * kTwipsPerPixel, penStyle(style_),
           Qt::FlatCap);
  painter->setPen(pen);
  painter->drawLine(QLineF(line_.p1(), line_.p1() + along * shaft));
  painter->setPen(Qt::NoPen);
  painter->setBrush(lineColour_);
  painter->drawPolygon(head_);

  if (!text_.isEmpty()) {
    const QRectF area = textArea_;
    painter->translate(area.topLeft());
    painter->scale(kTwipsPerPixel, kTwipsPerPixel);
    painter->setFont(diagram_metrics::itemFont(scene() ? scene()->font() : QFont()));
    painter->setPen(textColour_);
    painter->drawText(QRectF(QPointF(0, 0), area.size() / kTwipsPerPixel), Qt::AlignCenter | Qt::TextSingleLine, text_);
  }
  painter->restore();
}

QVariant DiagramLink::itemChange(GraphicsItemChange change, const QVariant& value) {
  if (change == ItemSelectedHasChanged && view_) view_->itemSelectionChanged(this, value.toBool());
  return QGraphicsItem::itemChange(change, value);
}

}  // namespace velmora::gui
