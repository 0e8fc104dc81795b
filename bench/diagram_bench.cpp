// The watershed diagram offscreen: drawing a network of n elements anew
// (empty the view, add one node per element, then one flow link per
// element with a downstream element found by key, and a dotted retrieval
// link for every twentieth element), and painting it: the whole diagram
// shrunk into one image, and the part a 1280 x 1024 window shows at 100 %.
// Goal: n = 1000 well under a second for drawing plus painting (with the
// project's load, the program's whole goal), and every phase linear in n.
// Also the layout of a network none of whose n nodes has a place (the
// same tree), which must grow about linearly too: 3.3 ms for n = 1000,
// 12.6 ms for 2005, 30 ms for 4000 (n log n fits best: the links of a
// binary tree grow longer with its depth, and the checks walk along them).
// Figures on the shared 8-core machine under load, RelWithDebInfo: drawing
// about 5 us per element, 7 to 9 us with the retrieval links' texts placed
// clear of the nodes and links, painting the whole diagram 30 to 45 us per
// element, a 1280 x 1024 window 1 to 6 ms whatever n; n = 1000 drawn on a
// new view and painted whole in 40 to 65 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <optional>

#include "bench/bench_support.h"
#include "bench/offscreen_application.h"
#include "platform/qt/diagram/diagram_link.h"
#include "platform/qt/diagram/diagram_node.h"
#include "platform/qt/diagram/diagram_view.h"
#include "platform/qt/diagram/network_layout.h"

namespace {

using velmora::gui::DiagramLink;
using velmora::gui::DiagramNode;
using velmora::gui::DiagramView;
using velmora::gui::LinkStyle;
using velmora::gui::NodeShape;

void ensureApplication() { velmora::bench::ensureOffscreenApplication("diagram_bench"); }

QIcon picture() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QPen(Qt::darkGreen, 2));
  painter.drawEllipse(4, 4, 24, 24);
  painter.drawLine(4, 16, 28, 16);
  return QIcon(pixmap);
}

QString idOf(int element) { return QString("E%1").arg(element, 5, 10, QChar('0')); }

// Elements on a grid 40 wide, 1500 twips apart; element i flows into
// element (i - 1) / 2, a binary tree whose root is the outlet. Ends with
// the work the event loop does after a redraw (polishing the new items,
// gathering what to repaint), which the next clear relies on.
void drawNetwork(DiagramView& view, int elements, const QIcon& icon) {
  view.clear();
  const NodeShape shapes[] = {NodeShape::Rectangle, NodeShape::Ellipse, NodeShape::Diamond, NodeShape::Trapezoid};
  for (int i = 0; i < elements; ++i) {
    DiagramNode* node = view.addNode((i % 40) * 1500, (i / 40) * 1500, 10, 10);
    node->setWidth(900);
    node->setHeight(900);
    node->setKey(idOf(i));
    node->setText(idOf(i));
    node->setNodeShape(shapes[i % 4]);
    node->setFill(Qt::white);
    node->setOutline(QColor(192, 192, 192));
    if (i % 4 != 3) node->setPicture(icon);
  }
  for (int i = 1; i < elements; ++i) {
    DiagramLink* link = view.addLink(view.node(idOf(i)), view.node(idOf((i - 1) / 2)));
    if (link != nullptr) link->setLineColour(Qt::blue);
  }
  for (int i = 20; i < elements; i += 20) {
    DiagramLink* link = view.addLink(view.node(idOf(i - 7)), view.node(idOf(i)));
    if (link == nullptr) continue;
    link->setStyle(LinkStyle::Dotted);
    link->setText("HYD" + QString::number(i));
    link->setTag("R");
    link->setAdjustable(false);
  }
  QCoreApplication::processEvents();
}

void paintWhole(DiagramView& view, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  view.scene()->render(&painter, QRectF(image.rect()), view.scene()->itemsBoundingRect(), Qt::KeepAspectRatio);
}

void BM_DrawNetwork(benchmark::State& state) {
  ensureApplication();
  const QIcon icon = picture();
  DiagramView view;
  for (auto _ : state) {
    drawNetwork(view, static_cast<int>(state.range(0)), icon);
    benchmark::DoNotOptimize(view.nodes().size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawNetwork)->Apply(velmora::bench::overNetworkSizes);

void BM_PaintWholeDiagram(benchmark::State& state) {
  ensureApplication();
  DiagramView view;
  drawNetwork(view, static_cast<int>(state.range(0)), picture());
  QImage image(2400, 1800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    paintWhole(view, image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaintWholeDiagram)->Apply(velmora::bench::overNetworkSizes);

void BM_PaintWindow(benchmark::State& state) {
  ensureApplication();
  DiagramView view;
  view.resize(1280, 1024);
  drawNetwork(view, static_cast<int>(state.range(0)), picture());
  QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter, QRectF(), view.viewport()->rect());
    painter.end();
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PaintWindow)->Apply(velmora::bench::overNetworkSizes);

// What opening a 1000-element project costs the diagram: drawn anew on a
// fresh view and painted whole once.
void BM_DrawAndPaint1000(benchmark::State& state) {
  ensureApplication();
  const QIcon icon = picture();
  QImage image(2400, 1800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    DiagramView view;
    view.resize(1280, 1024);
    drawNetwork(view, 1000, icon);
    paintWhole(view, image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_DrawAndPaint1000)->Unit(benchmark::kMillisecond);

// The places of a network of n nodes none of which has one: the tree of
// drawNetwork, with a side link into every twentieth node.
void BM_LayOutNetwork(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    velmora::gui::NetworkLayout layout;
    for (int i = 0; i < nodes; ++i) layout.addNode(std::nullopt);
    for (int i = 1; i < nodes; ++i) layout.setDownstream(i, (i - 1) / 2);
    for (int i = 20; i < nodes; i += 20) layout.addSideLink(i - 7, i);
    benchmark::DoNotOptimize(layout.corners());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutNetwork)->Apply(velmora::bench::overNetworkSizes);
BENCHMARK(BM_LayOutNetwork)->Arg(2005)->Unit(benchmark::kMillisecond);

}  // namespace
