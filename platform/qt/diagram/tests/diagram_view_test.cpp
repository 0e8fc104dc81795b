#include "platform/qt/diagram/diagram_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <utility>

#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/testing/qt_printers.h"
#include "platform/qt/testing/shown_text.h"

namespace velmora::gui {
namespace {

// A shown 800 x 600 view at 100 %, where a pixel is 15 twips.
class DiagramViewTest : public ::testing::Test {
 protected:
  DiagramViewTest() {
    view.resize(800, 600);
    view.show();
  }

  QWidget* viewport() { return view.viewport(); }
  QPoint at(const QPointF& scenePos) { return view.mapFromScene(scenePos); }
  QPoint centreOf(const DiagramNode* node) { return at(node->sceneRectangle().center()); }

  // Mouse events with their buttons and modifiers stated, as a real move
  // carries them.
  void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(viewport(), &event);
  }
  void drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
  }
  void click(const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, pos);
  }

  DiagramNode* nodeKeyed(const QString& key, int left, int top) {
    DiagramNode* node = view.addNode(left, top, 900, 900);
    node->setKey(key);
    node->setText(key);
    return node;
  }

  DiagramView view;
};

TEST_F(DiagramViewTest, AClickOnEmptyCanvasWhileAddingAddsASelectedNodeCentredOnThePointer) {
  QSignalSpy added(&view, &DiagramView::nodeAdded);
  view.setNewNodeStyle(NodeShape::Diamond, Qt::yellow, Qt::gray);
  view.setAddingNodes(true);
  ASSERT_TRUE(view.isAddingNodes());

  click(at(QPointF(3000, 2250)));

  ASSERT_EQ(added.count(), 1);
  auto* node = added.at(0).at(0).value<DiagramNode*>();
  ASSERT_EQ(view.nodes(), QList<DiagramNode*>{node});
  EXPECT_EQ(node->left(), 2550);
  EXPECT_EQ(node->top(), 1800);
  EXPECT_EQ(node->width(), 900);
  EXPECT_EQ(node->height(), 900);
  EXPECT_EQ(node->nodeShape(), NodeShape::Diamond);
  EXPECT_EQ(node->fill(), QColor(Qt::yellow));
  EXPECT_EQ(node->outline(), QColor(Qt::gray));
  EXPECT_TRUE(node->key().isEmpty());
  EXPECT_EQ(view.selectedNode(), node);
  EXPECT_TRUE(node->isSelected());
}

TEST_F(DiagramViewTest, ANodeAddedNearTheOriginStaysAtZeroOrBeyond) {
  QSignalSpy added(&view, &DiagramView::nodeAdded);
  view.setAddingNodes(true);
  click(at(QPointF(150, 300)));
  ASSERT_EQ(added.count(), 1);
  EXPECT_EQ(view.nodes().at(0)->left(), 0);
  EXPECT_EQ(view.nodes().at(0)->top(), 0);
}

TEST_F(DiagramViewTest, ClicksAddNothingWhenAddingIsOffOrTheClickIsOnANode) {
  QSignalSpy added(&view, &DiagramView::nodeAdded);
  DiagramNode* existing = nodeKeyed("WS001", 1500, 1500);

  click(at(QPointF(6000, 6000)));
  view.setAddingNodes(true);
  click(centreOf(existing));

  EXPECT_EQ(added.count(), 0);
  EXPECT_EQ(view.nodes().size(), 1);
  EXPECT_EQ(view.selectedNode(), existing);
}

TEST_F(DiagramViewTest, TheAddingCursorShowsWhileAdding) {
  view.setAddingCursor(QCursor(Qt::PointingHandCursor));
  view.setAddingNodes(true);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::PointingHandCursor);
  view.setAddingNodes(false);
  EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DiagramViewTest, AShiftDragFromANodeToAnotherAddsASelectedLinkBetweenThem) {
  QSignalSpy linked(&view, &DiagramView::linkAdded);
  QSignalSpy moved(&view, &DiagramView::nodesMoved);
  DiagramNode* from = nodeKeyed("WS001", 0, 0);
  DiagramNode* to = nodeKeyed("JNC001", 3000, 1500);
  view.setAddingNodes(true);  // linking works with any tool

  drag(centreOf(from), centreOf(to), Qt::ShiftModifier);

  ASSERT_EQ(linked.count(), 1);
  auto* link = linked.at(0).at(0).value<DiagramLink*>();
  EXPECT_EQ(link->origin(), from);
  EXPECT_EQ(link->destination(), to);
  EXPECT_EQ(from->outLinks(), QList<DiagramLink*>{link});
  EXPECT_EQ(to->inLinks(), QList<DiagramLink*>{link});
  EXPECT_EQ(view.selectedLink(), link);
  EXPECT_EQ(view.selectedNode(), nullptr);
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(from->left(), 0);
  EXPECT_EQ(view.scene()->items().size(), 3) << "the rubber band is gone";
}

TEST_F(DiagramViewTest, AShiftDragReleasedOffAnotherNodeAddsNothing) {
  QSignalSpy linked(&view, &DiagramView::linkAdded);
  DiagramNode* from = nodeKeyed("WS001", 0, 0);
  nodeKeyed("JNC001", 3000, 0);

  drag(centreOf(from), at(QPointF(6000, 6000)), Qt::ShiftModifier);
  drag(centreOf(from), centreOf(from) + QPoint(20, 20), Qt::ShiftModifier);  // back onto the same node

  EXPECT_EQ(linked.count(), 0);
  EXPECT_TRUE(from->outLinks().isEmpty());
  EXPECT_EQ(view.scene()->items().size(), 2);
}

TEST_F(DiagramViewTest, ADragWithoutShiftMovesTheNodeInWholeTwipsNeverBelowZero) {
  QSignalSpy moved(&view, &DiagramView::nodesMoved);
  DiagramNode* node = nodeKeyed("WS001", 3000, 3000);
  DiagramNode* other = nodeKeyed("WS002", 6000, 3000);
  DiagramLink* link = view.addLink(node, other);
  view.setZoom(35);  // a pixel is about 42.86 twips

  drag(centreOf(node), centreOf(node) + QPoint(30, 17));

  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(0).value<QList<DiagramNode*>>(), QList<DiagramNode*>{node});
  EXPECT_EQ(node->pos(), QPointF(node->left(), node->top())) << "whole twips";
  EXPECT_NEAR(node->left(), 3000 + 30 * 15 / 0.35, 15 / 0.35);
  EXPECT_NEAR(node->top(), 3000 + 17 * 15 / 0.35, 15 / 0.35);
  EXPECT_EQ(view.selectedNode(), node);
  EXPECT_NEAR(link->line().p1().y(), node->sceneRectangle().center().y(), 200) << "the link follows";

  drag(centreOf(node), centreOf(node) - QPoint(400, 400));
  ASSERT_EQ(moved.count(), 2);
  EXPECT_EQ(node->left(), 0);
  EXPECT_EQ(node->top(), 0);
}

TEST_F(DiagramViewTest, AMoveShorterThanTheDragDistanceMovesNothing) {
  QSignalSpy moved(&view, &DiagramView::nodesMoved);
  DiagramNode* node = nodeKeyed("WS001", 3000, 3000);
  const int small = QApplication::startDragDistance() / 2;
  drag(centreOf(node), centreOf(node) + QPoint(small, 0));
  EXPECT_EQ(moved.count(), 0);
  EXPECT_EQ(node->left(), 3000);
}

TEST_F(DiagramViewTest, OneItemIsSelectedAtATime) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramNode* b = nodeKeyed("WS002", 3000, 0);
  DiagramLink* link = view.addLink(a, b);

  click(centreOf(a));
  EXPECT_EQ(view.selectedNode(), a);
  click(centreOf(b), Qt::ControlModifier);  // no multiple selection
  EXPECT_EQ(view.selectedNode(), b);
  EXPECT_FALSE(a->isSelected());
  click(at(link->line().center()));
  EXPECT_EQ(view.selectedLink(), link);
  EXPECT_EQ(view.selectedNode(), nullptr);
  EXPECT_FALSE(b->isSelected());
  a->setSelected(true);  // the program selects too
  EXPECT_EQ(view.selectedNode(), a);
  EXPECT_FALSE(link->isSelected());
  click(at(QPointF(9000, 9000)));
  EXPECT_EQ(view.selectedNode(), nullptr);
  EXPECT_EQ(view.selectedLink(), nullptr);
  EXPECT_TRUE(view.scene()->selectedItems().isEmpty());
}

TEST_F(DiagramViewTest, ARightPressSelectsTheItemUnderThePointerBeforeAskingForTheMenu) {
  DiagramNode* node = nodeKeyed("WS001", 0, 0);
  DiagramNode* selectedWhenAsked = nullptr;
  QObject::connect(&view, &DiagramView::contextMenuRequested, [&] { selectedWhenAsked = view.selectedNode(); });
  QSignalSpy asked(&view, &DiagramView::contextMenuRequested);

  QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, centreOf(node));
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(selectedWhenAsked, node);
  EXPECT_EQ(asked.at(0).at(0).toPoint(), centreOf(node));
  QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, centreOf(node));

  QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, at(QPointF(9000, 9000)));
  EXPECT_EQ(asked.count(), 2);
  EXPECT_EQ(selectedWhenAsked, nullptr);
}

TEST_F(DiagramViewTest, ADoubleClickSelectsTheNodeAndIsReported) {
  DiagramNode* node = nodeKeyed("WS001", 0, 0);
  QSignalSpy doubled(&view, &DiagramView::doubleClicked);
  QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(node));
  EXPECT_EQ(doubled.count(), 1);
  EXPECT_EQ(view.selectedNode(), node);
}

TEST_F(DiagramViewTest, DeletingASelectedNodeTakesAllItsLinksAndLeavesTheRest) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramNode* b = nodeKeyed("WS002", 0, 3000);
  DiagramNode* junction = nodeKeyed("JNC001", 3000, 1500);
  DiagramNode* outlet = nodeKeyed("JNC002", 6000, 1500);
  view.addLink(a, junction);
  view.addLink(b, junction);
  view.addLink(junction, outlet);
  DiagramLink* kept = view.addLink(a, b);

  junction->setSelected(true);
  view.deleteSelection();

  EXPECT_EQ(view.nodes(), (QList<DiagramNode*>{a, b, outlet}));
  EXPECT_EQ(view.node("JNC001"), nullptr);
  EXPECT_EQ(a->outLinks(), QList<DiagramLink*>{kept});
  EXPECT_EQ(b->inLinks(), QList<DiagramLink*>{kept});
  EXPECT_TRUE(b->outLinks().isEmpty());
  EXPECT_TRUE(outlet->inLinks().isEmpty());
  EXPECT_EQ(view.selectedNode(), nullptr);
  EXPECT_EQ(view.scene()->items().size(), 4);
}

TEST_F(DiagramViewTest, DeletingASelectedLinkTakesOnlyTheLink) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramNode* b = nodeKeyed("JNC001", 3000, 0);
  DiagramLink* link = view.addLink(a, b);
  link->setSelected(true);
  view.deleteSelection();
  EXPECT_TRUE(a->outLinks().isEmpty());
  EXPECT_TRUE(b->inLinks().isEmpty());
  EXPECT_EQ(view.nodes().size(), 2);
  EXPECT_EQ(view.selectedLink(), nullptr);

  view.deleteSelection();  // nothing selected: nothing happens
  EXPECT_EQ(view.nodes().size(), 2);
}

TEST_F(DiagramViewTest, RemovingALinkByHandLeavesBothNodes) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramNode* b = nodeKeyed("JNC001", 3000, 0);
  DiagramLink* first = view.addLink(a, b);
  DiagramLink* second = view.addLink(a, b);
  view.removeLink(first);
  EXPECT_EQ(a->outLinks(), QList<DiagramLink*>{second});
  EXPECT_EQ(b->inLinks(), QList<DiagramLink*>{second});
}

TEST_F(DiagramViewTest, ALinkNeedsTwoDifferentNodesOfThisView) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramView other;
  DiagramNode* foreign = other.addNode(0, 0, 900, 900);
  EXPECT_EQ(view.addLink(a, a), nullptr);
  EXPECT_EQ(view.addLink(a, nullptr), nullptr);
  EXPECT_EQ(view.addLink(a, foreign), nullptr);
  EXPECT_TRUE(a->outLinks().isEmpty());
}

TEST_F(DiagramViewTest, NodesAreFoundByKeyIgnoringLetterCase) {
  DiagramNode* node = nodeKeyed("ws001", 0, 0);
  EXPECT_EQ(view.node("WS001"), node);
  EXPECT_EQ(view.node("Ws001"), node);
  EXPECT_EQ(view.node(""), nullptr);
  EXPECT_EQ(view.node("WS002"), nullptr);

  node->setKey("J1");  // a rename after the editor
  EXPECT_EQ(view.node("ws001"), nullptr);
  EXPECT_EQ(view.node("j1"), node);

  DiagramNode* unkeyed = view.addNode(3000, 0, 900, 900);
  EXPECT_EQ(view.node(""), nullptr);
  unkeyed->setKey("WS002");
  EXPECT_EQ(view.node("ws002"), unkeyed);
}

TEST_F(DiagramViewTest, OfTwoNodesWithOneKeyTheEarlierIsFoundUntilItGoes) {
  DiagramNode* first = nodeKeyed("WS001", 0, 0);
  DiagramNode* second = nodeKeyed("ws001", 3000, 0);
  EXPECT_EQ(view.node("WS001"), first);
  first->setKey("Ws001");  // a change of case keeps it first
  EXPECT_EQ(view.node("WS001"), first);
  first->setSelected(true);
  view.deleteSelection();
  EXPECT_EQ(view.node("WS001"), second);
}

TEST_F(DiagramViewTest, ClearEmptiesTheDiagram) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramNode* b = nodeKeyed("JNC001", 3000, 0);
  view.addLink(a, b)->setSelected(true);
  view.clear();
  EXPECT_TRUE(view.nodes().isEmpty());
  EXPECT_EQ(view.node("WS001"), nullptr);
  EXPECT_EQ(view.selectedLink(), nullptr);
  EXPECT_TRUE(view.scene()->items().isEmpty());

  DiagramNode* again = nodeKeyed("WS001", 0, 0);  // drawn anew after a clear
  EXPECT_EQ(view.node("ws001"), again);
}

TEST_F(DiagramViewTest, ZoomScalesBothDirectionsAtFifteenTwipsToThePixelAtFullSize) {
  EXPECT_EQ(view.zoom(), 100);
  EXPECT_EQ(at(QPointF(1500, 3000)) - at(QPointF(0, 0)), QPoint(100, 200));
  view.setZoom(400);
  EXPECT_EQ(at(QPointF(1500, 3000)) - at(QPointF(0, 0)), QPoint(400, 800));
  view.setZoom(25);
  EXPECT_EQ(view.zoom(), 25);
  EXPECT_DOUBLE_EQ(view.transform().m11(), 25 / 100.0 / 15);
  EXPECT_DOUBLE_EQ(view.transform().m22(), 25 / 100.0 / 15);
}

TEST_F(DiagramViewTest, KeysAreReportedWithTheirModifiers) {
  QList<std::pair<int, Qt::KeyboardModifiers>> keys;
  QObject::connect(&view, &DiagramView::keyPressed, [&](int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Alt && key != Qt::Key_Shift) keys.append({key, modifiers});
  });
  QTest::keyClick(&view, Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier);
  QTest::keyClick(&view, Qt::Key_Delete);
  ASSERT_EQ(keys.size(), 2);
  EXPECT_EQ(keys.at(0).first, Qt::Key_Return);
  EXPECT_EQ(keys.at(0).second, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(keys.at(1).first, Qt::Key_Delete);
  EXPECT_EQ(keys.at(1).second, Qt::NoModifier);
}

TEST_F(DiagramViewTest, ThePointerIsReportedInTwips) {
  QSignalSpy moves(&view, &DiagramView::pointerMoved);
  mouse(QEvent::MouseMove, at(QPointF(1500, 750)), Qt::NoButton, Qt::NoButton);
  ASSERT_EQ(moves.count(), 1);
  EXPECT_EQ(moves.at(0).at(0).toPointF(), QPointF(1500, 750));
}

TEST_F(DiagramViewTest, TheToolTipProviderIsAskedForTheNodeUnderThePointerOnly) {
  nodeKeyed("WS001", 0, 0);
  QStringList asked;
  view.setToolTipProvider([&](const DiagramNode& node) {
    asked << node.key();
    return QString();
  });
  const auto askAt = [&](const QPoint& pos) {
    QHelpEvent event(QEvent::ToolTip, pos, viewport()->mapToGlobal(pos));
    QApplication::sendEvent(viewport(), &event);
  };
  askAt(at(QPointF(450, 450)));
  askAt(at(QPointF(9000, 9000)));
  EXPECT_EQ(asked, QStringList{"WS001"});
}

// A comment from a project such as "<b>BOLD</b> <img src=...>" would be
// taken for markup by the tool tip.
TEST_F(DiagramViewTest, TheToolTipShowsTheProvidersTextAsItStands) {
  nodeKeyed("WS001", 0, 0);
  const QString comment = "<b>BOLD</b> <img src=\"file:///etc/hostname\">";
  view.setToolTipProvider([&](const DiagramNode&) { return comment; });
  const QPoint pos = at(QPointF(450, 450));
  QHelpEvent event(QEvent::ToolTip, pos, viewport()->mapToGlobal(pos));
  QApplication::sendEvent(viewport(), &event);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(testing::shownText(QToolTip::text()), comment) << QToolTip::text().toStdString();
  QToolTip::hideText();
}

TEST_F(DiagramViewTest, TheBackgroundIsThePalettesWindowColourUntilSet) {
  EXPECT_EQ(view.background(), view.palette().color(QPalette::Base));
  view.setBackground(Qt::white);
  EXPECT_EQ(view.background(), QColor(Qt::white));
}

TEST_F(DiagramViewTest, ALinkRunsFromBorderToBorderAndKeepsItsProperties) {
  DiagramNode* a = nodeKeyed("WS001", 0, 0);
  DiagramNode* b = nodeKeyed("JNC001", 3000, 0);
  DiagramLink* link = view.addLink(a, b);
  link->setText("HYD1");
  link->setTag("R");
  link->setAdjustable(false);
  link->setStyle(LinkStyle::Dotted);
  link->setLineColour(Qt::blue);
  link->setTextColour(Qt::blue);
  EXPECT_EQ(link->line(), QLineF(900, 450, 3000, 450));
  EXPECT_EQ(link->tag(), "R");
  EXPECT_FALSE(link->adjustable());
  EXPECT_EQ(link->style(), LinkStyle::Dotted);
  EXPECT_EQ(link->lineColour(), QColor(Qt::blue));

  b->setLeft(6000);
  EXPECT_EQ(link->line(), QLineF(900, 450, 6000, 450));
}

TEST_F(DiagramViewTest, ALinksTextStandsBesideItsLineClearOfTheNodes) {
  DiagramNode* a = nodeKeyed("DV001", 0, 1000);
  DiagramNode* b = nodeKeyed("RTV001", 6000, 1000);
  DiagramLink* link = view.addLink(a, b);
  link->setText("Div1");
  // Free room: above the middle of the line.
  QRectF area = link->textArea();
  EXPECT_NEAR(area.center().x(), 3450, 1);
  EXPECT_LT(area.bottom(), 1450);

  // Nodes above and below the line's middle: the text moves along the line
  // to a place clear of every node, still beside the line.
  DiagramNode* above = nodeKeyed("JNC001", 3000, 400);
  DiagramNode* below = nodeKeyed("WS001", 3000, 1500);
  b->setLeft(6030);  // the link is placed again as its nodes move
  area = link->textArea();
  ASSERT_FALSE(area.isEmpty());
  for (const DiagramNode* node : {a, b, above, below}) {
    EXPECT_FALSE(node->sceneRectangle().intersects(area)) << node->key().toStdString();
  }
  EXPECT_TRUE(area.bottom() < 1450 || area.top() > 1450) << "the text does not cross its line";
  EXPECT_TRUE(link->boundingRect().contains(area)) << "it is painted";

  // An upright line has its text at its right.
  DiagramNode* top = nodeKeyed("DE001", 9000, 0);
  DiagramNode* bottom = nodeKeyed("RTV002", 9000, 3000);
  DiagramLink* upright = view.addLink(top, bottom);
  upright->setText("pump1");
  EXPECT_GT(upright->textArea().left(), 9450);
  EXPECT_NEAR(upright->textArea().center().y(), 1950, 1);
}

}  // namespace
}  // namespace velmora::gui
