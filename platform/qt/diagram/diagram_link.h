#pragma once

// DiagramLink: an arrow of a DiagramView from one node to another, drawn
// straight from border to border with its head at the destination and its
// text beside the line: at its middle, above it (right of an upright line),
// unless something lies there; then the first place further along the line
// or on its other side that is clear of every node and, where there is
// such a place, of the other links and their texts. Coordinates are the
// scene's twips.
//
// Links are made by DiagramView::addLink and owned by the view's scene. A
// pointer stays valid until the link is removed (DiagramView::removeLink,
// deleteSelection, clear, or the removal of either node). Selecting a link
// with QGraphicsItem::setSelected clears any other selection of the view.

#include <QColor>
#include <QGraphicsItem>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

namespace velmora::gui {

class DiagramNode;
class DiagramView;

enum class LinkStyle { Solid, Dashed, Dotted };

class DiagramLink : public QGraphicsItem {
 public:
  enum { Type = UserType + 2 };

  DiagramLink(const DiagramLink&) = delete;
  DiagramLink& operator=(const DiagramLink&) = delete;
  ~DiagramLink() override;

  DiagramNode* origin() const { return origin_; }
  DiagramNode* destination() const { return destination_; }

  QColor lineColour() const { return lineColour_; }
  void setLineColour(const QColor& colour);
  QColor textColour() const { return textColour_; }
  void setTextColour(const QColor& colour);
  const QString& text() const { return text_; }
  void setText(const QString& text);
  // A caller's mark, not drawn.
  const QString& tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  // Whether the user may reshape the link. Links are always straight and
  // never reshaped, so the flag is kept and has no effect.
  bool adjustable() const { return adjustable_; }
  void setAdjustable(bool adjustable) { adjustable_ = adjustable; }
  LinkStyle style() const { return style_; }
  void setStyle(LinkStyle style);

  // The drawn line, from the origin's border to the destination's.
  QLineF line() const { return line_; }
  // Where the text is drawn; empty without a text.
  QRectF textArea() const { return textArea_; }

  int type() const override { return Type; }
  QRectF boundingRect() const override { return bounds_; }
  QPainterPath shape() const override { return hitArea_; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

 private:
  friend class DiagramView;
  friend class DiagramNode;
  DiagramLink(DiagramView* view, DiagramNode* origin, DiagramNode* destination);
  // Follows the nodes' places and the text's size.
  void updateGeometry();
  // The place of the text beside the line, clear of the nodes when the
  // line leaves room.
  QRectF placeText() const;

  DiagramView* view_;
  DiagramNode* origin_;
  DiagramNode* destination_;
  QColor lineColour_ = Qt::black;
  QColor textColour_ = Qt::black;
  QString text_;
  QString tag_;
  bool adjustable_ = true;
  LinkStyle style_ = LinkStyle::Solid;
  QLineF line_;
  QPolygonF head_;
  QRectF textArea_;
  QRectF bounds_;
  QPainterPath hitArea_;
};

}  // namespace velmora::gui
