#include "platform/qt/diagram/network_layout.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/qt/diagram/diagram_geometry.h"

namespace velmora::gui {

namespace {

constexpr int kNone = -1;
constexpr int kPitch = NetworkLayout::kPitch;
constexpr int kNodeSize = NetworkLayout::kNodeSize;
constexpr int kFirstPlace = NetworkLayout::kFirstPlace;
// The room the grid leaves between two symbols; no laid-out symbol comes
// nearer another.
constexpr int kGap = kPitch - kNodeSize;
// How far a line keeps from a symbol it passes, twips.
constexpr double kLineMargin = 45;
// Half a symbol and that margin, in rows (or columns) of the grid.
constexpr double kHalf = (kNodeSize / 2.0 + kLineMargin) / kPitch;
// The rows tried beside a node, nearest first.
constexpr int kRowsTried[] = {0, 1, -1, 2, -2, 3, -3, 4, -4};
// The rows below everything drawn tried for a network whose links to it
// run through a symbol beside it.
constexpr int kRowsBelowTried = 8;

struct Link {
  int from;
  int to;
  bool side;
};

// Where a subtree's symbols and the lines between them lie in one column,
// in rows from its root's row (downward positive).
struct Extent {
  int nodeTop = INT_MAX;
  int nodeBottom = INT_MIN;
  double lineTop = HUGE_VAL;
  double lineBottom = -HUGE_VAL;

  bool hasNodes() const { return nodeTop <= nodeBottom; }
  bool hasLines() const { return lineTop <= lineBottom; }
  void addNode(int row) {
    nodeTop = std::min(nodeTop, row);
    nodeBottom = std::max(nodeBottom, row);
  }
  void addLine(double top, double bottom) {
    lineTop = std::min(lineTop, top);
    lineBottom = std::max(lineBottom, bottom);
  }
  void add(const Extent& other, int shift) {
    if (other.hasNodes()) {
      addNode(other.nodeTop + shift);
      addNode(other.nodeBottom + shift);
    }
    if (other.hasLines()) addLine(other.lineTop + shift, other.lineBottom + shift);
  }
};

// The extents of a subtree, column by column from its leftmost.
struct Contour {
  int first = 0;
  std::vector<Extent> columns;

  int last() const { return first + static_cast<int>(columns.size()) - 1; }
  Extent& at(int column) { return columns[static_cast<std::size_t>(column - first)]; }
  const Extent& at(int column) const { return columns[static_cast<std::size_t>(column - first)]; }
  void extendTo(int column) {
    while (last() < column) columns.emplace_back();
  }
};

// Adds the line from (column1, row1) to (column2, row2), column1 below
// column2, to the columns it crosses: the rows it takes where each
// column's symbols stand, widened by the margin.
void addLine(Contour& contour, int column1, double row1, int column2, double row2) {
  const auto rowAt = [&](double x) { return row1 + (row2 - row1) * (x - column1) / (column2 - column1); };
  for (int column = column1; column <= column2; ++column) {
    const double from = std::max(column - kHalf, static_cast<double>(column1));
    const double to = std::min(column + kHalf, static_cast<double>(column2));
    if (from > to) continue;
    const double a = rowAt(from), b = rowAt(to);
    contour.at(column).addLine(std::min(a, b), std::max(a, b));
  }
}

// The first row below the node that `joined` holds at its row 0 (in
// `joinColumn`) at which the subtree `inflow` (its root at row 0, in
// `inflowColumn`) and the link from its root to the node keep clear of
// what `joined` holds: no two symbols of a column nearer than a row, no
// line through a symbol. `joined` holds every column of `inflow`.
int rowBelow(const Contour& joined, const Contour& inflow, int inflowColumn, int joinColumn) {
  // The row wanted is above this bound.
  double bound = 0;
  for (int column = inflow.first; column <= inflow.last(); ++column) {
    const Extent& above = joined.at(column);
    const Extent& below = inflow.at(column);
    if (below.hasNodes()) {
      if (above.hasNodes()) bound = std::max(bound, static_cast<double>(above.nodeBottom - below.nodeTop));
      if (above.hasLines()) bound = std::max(bound, above.lineBottom + kHalf - below.nodeTop);
    }
    if (below.hasLines() && above.hasNodes()) bound = std::max(bound, above.nodeBottom + kHalf - below.lineTop);
  }
  // The link rises from the inflow, Δ rows down, to the node: where it
  // crosses a column's symbols it is no higher than Δ times the share of
  // its way still to go there.
  const double span = joinColumn - inflowColumn;
  for (int column = inflowColumn; column < joinColumn; ++column) {
    const Extent& above = joined.at(column);
    if (!above.hasNodes()) continue;
    const double clearOf = above.nodeBottom + kHalf;
    if (clearOf <= 0) continue;
    const double share = (joinColumn - std::min(column + kHalf, static_cast<double>(joinColumn))) / span;
    bound = std::max(bound, clearOf / share);
  }
  return static_cast<int>(std::floor(bound)) + 1;
}

// The columns between a node and its inflows: one more for about every one
// and a half inflows beyond the first, so that inflows one row apart below
// it link to it clear of one another.
int fanGap(int inflows) {
  const int beyondFirst = std::max(0, inflows - 1);
  return static_cast<int>(std::floor(beyondFirst * kHalf / (1 - kHalf))) + 1;
}

std::int64_t keyOf(std::int64_t column, std::int64_t row) { return column * 4000000007LL + row; }

// The symbols and links drawn so far, filed by the cells of a grid, so that
// what a symbol or line may meet is found near it.
class Drawn {
 public:
  Drawn(const std::vector<Link>& links, const std::vector<QPoint>& corners)
      : links_(links), corners_(corners), nodeDrawn_(corners.size(), false), linkDrawn_(links.size(), false) {}

  bool has(int node) const { return nodeDrawn_[static_cast<std::size_t>(node)]; }
  bool hasLink(int link) const { return linkDrawn_[static_cast<std::size_t>(link)]; }

  QRectF symbolOf(int node, double margin) const {
    const QPoint& corner = corners_[static_cast<std::size_t>(node)];
    return QRectF(corner.x() - margin, corner.y() - margin, kNodeSize + 2 * margin, kNodeSize + 2 * margin);
  }
  QLineF lineOf(int link) const {
    const Link& joined = links_[static_cast<std::size_t>(link)];
    return QLineF(symbolOf(joined.from, 0).center(), symbolOf(joined.to, 0).center());
  }

  void addNode(int node) {
    nodeDrawn_[static_cast<std::size_t>(node)] = true;
    grid_cells::forEachCellOf(symbolOf(node, kLineMargin), kPitch, [&](std::int64_t column, std::int64_t row) {
      nodeCells_[keyOf(column, row)].push_back(node);
    });
  }
  void removeNode(int node) {
    nodeDrawn_[static_cast<std::size_t>(node)] = false;
    grid_cells::forEachCellOf(symbolOf(node, kLineMargin), kPitch,
                              [&](std::int64_t column, std::int64_t row) { erase(nodeCells_, column, row, node); });
  }
  void addLink(int link) {
    linkDrawn_[static_cast<std::size_t>(link)] = true;
    grid_cells::forEachCellAlong(lineOf(link), kPitch, [&](std::int64_t column, std::int64_t row) {
      linkCells_[keyOf(column, row)].push_back(link);
    });
  }
  void removeLink(int link) {
    linkDrawn_[static_cast<std::size_t>(link)] = false;
    grid_cells::forEachCellAlong(lineOf(link), kPitch,
                                 [&](std::int64_t column, std::int64_t row) { erase(linkCells_, column, row, link); });
  }

  // Whether a symbol at `corner` keeps the grid's gap from every drawn one.
  bool hasRoomAt(const QPoint& corner) const {
    const QRectF wanted(corner.x() - kGap, corner.y() - kGap, kNodeSize + 2 * kGap, kNodeSize + 2 * kGap);
    bool room = true;
    grid_cells::forEachCellOf(wanted, kPitch, [&](std::int64_t column, std::int64_t row) {
      const auto found = nodeCells_.find(keyOf(column, row));
      if (!room || found == nodeCells_.end()) return;
      for (const int node : found->second) {
        if (symbolOf(node, 0).intersects(wanted)) room = false;
      }
    });
    return room;
  }
  // The drawn symbols the link runs through, but its own two, in order.
  std::vector<int> symbolsMet(int link) const {
    const Link& joined = links_[static_cast<std::size_t>(link)];
    const QLineF line = lineOf(link);
    std::vector<int> met;
    grid_cells::forEachCellAlong(line, kPitch, [&](std::int64_t column, std::int64_t row) {
      const auto found = nodeCells_.find(keyOf(column, row));
      if (found == nodeCells_.end()) return;
      for (const int node : found->second) {
        if (node != joined.from && node != joined.to && lineMeetsRect(line, symbolOf(node, kLineMargin))) {
          met.push_back(node);
        }
      }
    });
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    return met;
  }
  // Whether a drawn link but the node's own runs through its symbol.
  bool isCrossed(int node) const {
    const QRectF symbol = symbolOf(node, kLineMargin);
    bool crossed = false;
    grid_cells::forEachCellOf(symbol, kPitch, [&](std::int64_t column, std::int64_t row) {
      const auto found = linkCells_.find(keyOf(column, row));
      if (crossed || found == linkCells_.end()) return;
      for (const int link : found->second) {
        const Link& joined = links_[static_cast<std::size_t>(link)];
        if (joined.from != node && joined.to != node && lineMeetsRect(lineOf(link), symbol)) crossed = true;
      }
    });
    return crossed;
  }

 private:
  using Cells = std::unordered_map<std::int64_t, std::vector<int>>;

  static void erase(Cells& cells, std::int64_t column, std::int64_t row, int item) {
    const auto found = cells.find(keyOf(column, row));
    if (found == cells.end()) return;
    const auto at = std::find(found->second.begin(), found->second.end(), item);
    if (at != found->second.end()) found->second.erase(at);
  }

  const std::vector<Link>& links_;
  const std::vector<QPoint>& corners_;
  std::vector<bool> nodeDrawn_;
  std::vector<bool> linkDrawn_;
  Cells nodeCells_;
  Cells linkCells_;
};

// One network of laid-out nodes: an outlet (or a node whose link leaves
// the laid-out ones) and what flows to it, its root first.
struct Network {
  int root;
  int firstNode;
  std::vector<int> nodes;
  int topRow;
  int bottomRow;
};

class Layout {
 public:
  Layout(const std::vector<std::optional<QPoint>>& places, const std::vector<int>& downstream,
         const std::vector<std::pair<int, int>>& sideLinks);

  std::vector<QPoint> corners();

 private:
  struct Edge {
    int link;
    int from;
    int to;
    int gap;
    bool side;
    bool broken = false;
  };

  std::size_t at(int node) const { return static_cast<std::size_t>(node); }
  bool laidOut(int node) const { return !places_[at(node)].has_value(); }

  void assignColumns();
  void breakACycle(std::vector<int>& remaining, const std::function<void(int)>& ready);
  void layOutNetworks();
  void orderJoinedNetworksTogether();
  void finishSubtree(int node, std::vector<Contour>& contours, std::vector<int>& leftmost);
  void placeNetworks(Drawn& drawn);
  void place(Drawn& drawn, const Network& network);
  bool tryCorners(Drawn& drawn, const Network& network, const std::function<QPoint(int)>& cornerOf, bool checked);
  void clearLinks(Drawn& drawn);
  bool relocate(Drawn& drawn, int node);
  void addLinksOf(Drawn& drawn, int node, std::vector<int>* added);
  // Whether the drawn link runs through no symbol, and not right to left
  // unless it closes a cycle.
  bool isClear(const Drawn& drawn, int link) const;

  const std::vector<std::optional<QPoint>>& places_;
  const int count_;
  bool anyPlaced_ = false;
  std::vector<Link> links_;
  std::vector<std::vector<int>> linksOf_;
  std::vector<int> downstream_;

  std::vector<Edge> edges_;
  std::vector<std::vector<int>> out_;
  std::vector<std::vector<int>> in_;
  std::vector<int> flowEdge_;
  std::vector<bool> closesCycle_;
  std::vector<int> column_;
  std::vector<int> component_;

  std::vector<std::vector<int>> inflows_;
  std::vector<int> row_;
  std::vector<Network> networks_;
  std::vector<QPoint> corners_;
  int bottom_ = INT_MIN;
};

Layout::Layout(const std::vector<std::optional<QPoint>>& places, const std::vector<int>& downstream,
               const std::vector<std::pair<int, int>>& sideLinks)
    : places_(places), count_(static_cast<int>(places.size())) {
  linksOf_.resize(at(count_));
  downstream_.assign(at(count_), kNone);
  const auto valid = [&](int node) { return node >= 0 && node < count_; };
  for (int node = 0; node < count_; ++node) {
    if (places_[at(node)]) anyPlaced_ = true;
    const int to = downstream[at(node)];
    if (!valid(to) || to == node) continue;
    downstream_[at(node)] = to;
    links_.push_back({node, to, false});
  }
  for (const auto& [from, to] : sideLinks) {
    if (valid(from) && valid(to) && from != to) links_.push_back({from, to, true});
  }
  for (std::size_t link = 0; link < links_.size(); ++link) {
    linksOf_[at(links_[link].from)].push_back(static_cast<int>(link));
    linksOf_[at(links_[link].to)].push_back(static_cast<int>(link));
  }
}

std::vector<QPoint> Layout::corners() {
  corners_.assign(at(count_), QPoint());
  for (int node = 0; node < count_; ++node) {
    if (places_[at(node)]) corners_[at(node)] = *places_[at(node)];
  }
  if (std::none_of(places_.begin(), places_.end(), [](const auto& place) { return !place.has_value(); })) {
    return corners_;
  }
  assignColumns();
  layOutNetworks();
  Drawn drawn(links_, corners_);
  placeNetworks(drawn);
  clearLinks(drawn);
  if (!anyPlaced_) {
    int left = INT_MAX, top = INT_MAX;
    for (const QPoint& corner : corners_) {
      left = std::min(left, corner.x());
      top = std::min(top, corner.y());
    }
    for (QPoint& corner : corners_) corner += QPoint(kFirstPlace - left, kFirstPlace - top);
  }
  return corners_;
}

// Each laid-out node stands one column left of the nodes its side links
// go to, and the fan gap of the node it flows to left of that node, as far
// right as that allows; then each group of nodes joined by links starts in
// column 0. Links that close a cycle are left out of the rule.
void Layout::assignColumns() {
  out_.assign(at(count_), {});
  in_.assign(at(count_), {});
  flowEdge_.assign(at(count_), kNone);
  std::vector<int> inflowCount(at(count_), 0);
  for (const Link& link : links_) {
    if (!link.side && laidOut(link.from) && laidOut(link.to)) ++inflowCount[at(link.to)];
  }
  for (std::size_t id = 0; id < links_.size(); ++id) {
    const Link& link = links_[id];
    if (!laidOut(link.from) || !laidOut(link.to)) continue;
    const int edge = static_cast<int>(edges_.size());
    edges_.push_back(
        {static_cast<int>(id), link.from, link.to, link.side ? 1 : fanGap(inflowCount[at(link.to)]), link.side});
    if (!link.side) flowEdge_[at(link.from)] = edge;
    out_[at(link.from)].push_back(edge);
    in_[at(link.to)].push_back(edge);
  }

  // From the nodes none of whose links goes to another laid-out one, upstream.
  column_.assign(at(count_), 0);
  std::vector<int> remaining(at(count_), 0);
  for (const Edge& edge : edges_) ++remaining[at(edge.from)];
  std::vector<char> queued(at(count_), 0);
  std::vector<int> queue;
  const auto ready = [&](int node) {
    queued[at(node)] = 1;
    queue.push_back(node);
  };
  int toQueue = 0;
  for (int node = 0; node < count_; ++node) {
    if (!laidOut(node)) continue;
    ++toQueue;
    if (remaining[at(node)] == 0) ready(node);
  }
  for (std::size_t head = 0;;) {
    while (head < queue.size()) {
      const int node = queue[head++];
      for (const int edge : in_[at(node)]) {
        const Edge& link = edges_[at(edge)];
        if (link.broken || queued[at(link.from)]) continue;
        column_[at(link.from)] = std::min(column_[at(link.from)], column_[at(node)] - link.gap);
        if (--remaining[at(link.from)] == 0) ready(link.from);
      }
    }
    if (static_cast<int>(queue.size()) == toQueue) break;
    breakACycle(remaining, ready);
  }
  closesCycle_.assign(links_.size(), false);
  for (const Edge& edge : edges_) closesCycle_[at(edge.link)] = edge.broken;

  // Groups joined by links, each from column 0.
  std::vector<int> group(at(count_));
  std::iota(group.begin(), group.end(), 0);
  const std::function<int(int)> find = [&](int node) {
    while (group[at(node)] != node) node = group[at(node)] = group[at(group[at(node)])];
    return node;
  };
  for (const Edge& edge : edges_) group[at(find(edge.from))] = find(edge.to);
  component_.assign(at(count_), kNone);
  std::vector<int> leftmost(at(count_), INT_MAX);
  for (int node = 0; node < count_; ++node) {
    if (!laidOut(node)) continue;
    component_[at(node)] = find(node);
    leftmost[at(component_[at(node)])] = std::min(leftmost[at(component_[at(node)])], column_[at(node)]);
  }
  for (int node = 0; node < count_; ++node) {
    if (laidOut(node)) column_[at(node)] -= leftmost[at(component_[at(node)])];
  }
}

// No node is ready while links close a cycle: follows links from the first
// node not yet ready until one comes back, and leaves one link of that
// cycle out: a side link when it holds one, else the main link of its
// first node.
void Layout::breakACycle(std::vector<int>& remaining, const std::function<void(int)>& ready) {
  std::vector<int> position(at(count_), kNone);
  std::vector<int> path, taken;
  int node = 0;
  while (node < count_ && (!laidOut(node) || remaining[at(node)] == 0)) ++node;
  while (position[at(node)] == kNone) {
    position[at(node)] = static_cast<int>(path.size());
    path.push_back(node);
    int next = kNone;
    for (const int edge : out_[at(node)]) {
      const Edge& link = edges_[at(edge)];
      if (!link.broken && remaining[at(link.to)] > 0) {
        next = edge;
        break;
      }
    }
    taken.push_back(next);
    node = edges_[at(next)].to;
  }
  const std::size_t first = static_cast<std::size_t>(position[at(node)]);
  int cut = kNone;
  for (std::size_t step = first; step < taken.size() && cut == kNone; ++step) {
    if (edges_[at(taken[step])].side) cut = taken[step];
  }
  if (cut == kNone) {
    int earliest = path[first];
    for (std::size_t step = first; step < path.size(); ++step) earliest = std::min(earliest, path[step]);
    cut = taken[static_cast<std::size_t>(position[at(earliest)])];
  }
  Edge& link = edges_[at(cut)];
  link.broken = true;
  if (--remaining[at(link.from)] == 0) ready(link.from);
}

void Layout::layOutNetworks() {
  inflows_.assign(at(count_), {});
  std::vector<int> roots;
  for (int node = 0; node < count_; ++node) {
    if (!laidOut(node)) continue;
    const int edge = flowEdge_[at(node)];
    if (edge != kNone && !edges_[at(edge)].broken) {
      inflows_[at(edges_[at(edge)].to)].push_back(node);
    } else {
      roots.push_back(node);
    }
  }
  row_.assign(at(count_), 0);
  std::vector<Contour> contours(at(count_));
  std::vector<int> leftmost(at(count_), 0);
  for (const int root : roots) {
    // Every inflow's subtree before the node it joins.
    std::vector<std::pair<int, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
      const int node = stack.back().first;
      const std::size_t next = stack.back().second;
      if (next < inflows_[at(node)].size()) {
        ++stack.back().second;
        stack.push_back({inflows_[at(node)][next], 0});
        continue;
      }
      finishSubtree(node, contours, leftmost);
      stack.pop_back();
    }
    Network network{root, root, {}, INT_MAX, INT_MIN};
    // Rows from the root's, root first.
    std::vector<int> pending{root};
    row_[at(root)] = 0;
    while (!pending.empty()) {
      const int node = pending.back();
      pending.pop_back();
      network.nodes.push_back(node);
      network.firstNode = std::min(network.firstNode, node);
      network.topRow = std::min(network.topRow, row_[at(node)]);
      network.bottomRow = std::max(network.bottomRow, row_[at(node)]);
      for (auto inflow = inflows_[at(node)].rbegin(); inflow != inflows_[at(node)].rend(); ++inflow) {
        row_[at(*inflow)] += row_[at(node)];
        pending.push_back(*inflow);
      }
    }
    contours[at(root)] = Contour();
    networks_.push_back(std::move(network));
  }
  std::stable_sort(networks_.begin(), networks_.end(),
                   [](const Network& a, const Network& b) { return a.firstNode < b.firstNode; });
  orderJoinedNetworksTogether();
}

// The networks in the order of their first nodes, except that those joined
// by links to one (a retrieval's source in another) come right after it,
// and theirs after them, before anything else can crowd the links' way.
void Layout::orderJoinedNetworksTogether() {
  std::vector<int> networkOf(at(count_), kNone);
  for (std::size_t network = 0; network < networks_.size(); ++network) {
    for (const int node : networks_[network].nodes) networkOf[at(node)] = static_cast<int>(network);
  }
  std::vector<bool> taken(networks_.size(), false);
  std::vector<Network> ordered;
  ordered.reserve(networks_.size());
  for (std::size_t first = 0; first < networks_.size(); ++first) {
    if (taken[first]) continue;
    taken[first] = true;
    // Each network taken, then the networks it links to, in turn.
    std::vector<int> pending{static_cast<int>(first)};
    for (std::size_t next = 0; next < pending.size(); ++next) {
      for (const int node : networks_[at(pending[next])].nodes) {
        for (const int link : linksOf_[at(node)]) {
          const Link& joining = links_[at(link)];
          const int other = networkOf[at(joining.from == node ? joining.to : joining.from)];
          if (other == kNone || taken[at(other)]) continue;
          taken[at(other)] = true;
          pending.push_back(other);
        }
      }
    }
    for (const int network : pending) ordered.push_back(std::move(networks_[at(network)]));
  }
  networks_ = std::move(ordered);
}

// The node's subtree from those of its inflows: the one reaching farthest
// upstream in its row, the others below it in turn; `row_` of each inflow
// becomes its row from the node's.
void Layout::finishSubtree(int node, std::vector<Contour>& contours, std::vector<int>& leftmost) {
  const int column = column_[at(node)];
  const std::vector<int>& inflows = inflows_[at(node)];
  if (inflows.empty()) {
    Contour& own = contours[at(node)];
    own.first = column;
    own.columns.assign(1, Extent());
    own.at(column).addNode(0);
    leftmost[at(node)] = column;
    return;
  }
  int main = inflows.front();
  for (const int inflow : inflows) {
    if (leftmost[at(inflow)] < leftmost[at(main)]) main = inflow;
  }
  Contour joined = std::move(contours[at(main)]);
  joined.extendTo(column);
  joined.at(column).addNode(0);
  addLine(joined, column_[at(main)], 0, column, 0);
  row_[at(main)] = 0;
  leftmost[at(node)] = leftmost[at(main)];

  // The inflows a side link comes to first, the nearest source first; the
  // others in their order.
  std::vector<std::tuple<int, int, int>> others;
  for (const int inflow : inflows) {
    if (inflow == main) continue;
    int source = INT_MIN;
    for (const int link : linksOf_[at(inflow)]) {
      const Link& joining = links_[at(link)];
      if (joining.side && joining.to == inflow && laidOut(joining.from) &&
          component_[at(joining.from)] == component_[at(inflow)]) {
        source = std::max(source, column_[at(joining.from)]);
      }
    }
    others.emplace_back(source == INT_MIN ? 1 : 0, source == INT_MIN ? 0 : -source, inflow);
  }
  std::sort(others.begin(), others.end());
  for (const auto& order : others) {
    const int inflow = std::get<2>(order);
    Contour& below = contours[at(inflow)];
    const int inflowColumn = column_[at(inflow)];
    const int rows = rowBelow(joined, below, inflowColumn, column);
    for (int inColumn = below.first; inColumn <= below.last(); ++inColumn) {
      joined.at(inColumn).add(below.at(inColumn), rows);
    }
    addLine(joined, inflowColumn, rows, column, 0);
    row_[at(inflow)] = rows;
    below = Contour();
  }
  contours[at(node)] = std::move(joined);
}

void Layout::placeNetworks(Drawn& drawn) {
  for (int node = 0; node < count_; ++node) {
    if (laidOut(node)) continue;
    drawn.addNode(node);
    bottom_ = std::max(bottom_, corners_[at(node)].y() + kNodeSize);
  }
  for (std::size_t link = 0; link < links_.size(); ++link) {
    if (drawn.has(links_[link].from) && drawn.has(links_[link].to)) drawn.addLink(static_cast<int>(link));
  }
  for (const Network& network : networks_) place(drawn, network);
}

// A network joined to what is drawn goes beside the first two nodes it
// links to (moved right or left as far as its links need to run left to
// right), either way up, where its links run clear; else, as one joined to
// nothing, below everything drawn.
void Layout::place(Drawn& drawn, const Network& network) {
  struct Joined {
    int node;
    int other;
    bool upstream;
  };
  std::vector<Joined> joins;
  const int rootDownstream = downstream_[at(network.root)];
  if (rootDownstream != kNone && drawn.has(rootDownstream)) joins.push_back({network.root, rootDownstream, true});
  for (const int node : network.nodes) {
    for (const int link : linksOf_[at(node)]) {
      const Link& joining = links_[at(link)];
      const int other = joining.from == node ? joining.to : joining.from;
      if (!drawn.has(other) || joins.size() >= 2) continue;
      if (!joins.empty() && joins.front().node == node && joins.front().other == other) continue;
      joins.push_back({node, other, joining.from == node});
    }
  }
  // The first row of the grid a row clear of everything drawn, so that
  // networks stand apart and no network boxes in the nodes of another, and
  // never above the diagram's first.
  int clearRow = kFirstPlace;
  if (bottom_ != INT_MIN) {
    const double rowsDown = std::ceil((bottom_ + kGap + kPitch - kFirstPlace) / static_cast<double>(kPitch));
    clearRow = std::max(kFirstPlace, kFirstPlace + kPitch * static_cast<int>(rowsDown));
  }
  const auto belowAll = [&](int rows) {
    const int top = clearRow + rows * kPitch;
    return [this, top, &network](int node) {
      return QPoint(kFirstPlace + kPitch * column_[at(node)], top + kPitch * (row_[at(node)] - network.topRow));
    };
  };
  if (joins.empty()) {
    tryCorners(drawn, network, belowAll(0), false);
    return;
  }
  // Where the root may stand for every link between the network and what
  // is drawn to run left to right; anywhere when nowhere does.
  int least = INT_MIN, most = INT_MAX;
  for (const int node : network.nodes) {
    const int offset = kPitch * (column_[at(node)] - column_[at(network.root)]);
    for (const int link : linksOf_[at(node)]) {
      const Link& joining = links_[at(link)];
      const int other = joining.from == node ? joining.to : joining.from;
      if (!drawn.has(other)) continue;
      if (joining.to == node) {
        least = std::max(least, corners_[at(other)].x() + kPitch - offset);
      } else {
        most = std::min(most, corners_[at(other)].x() - kPitch - offset);
      }
    }
  }
  if (least > most) least = INT_MIN, most = INT_MAX;
  const bool oneRow = network.topRow == network.bottomRow;
  std::set<std::tuple<int, int, bool>> tried;
  // Every place where the links run left to right first, then any.
  for (const bool leftToRight : {true, false}) {
    for (const Joined& join : joins) {
      const QPoint beside = corners_[at(join.other)];
      for (const int columns : {1, 2, 0}) {
        for (const int rows : kRowsTried) {
          if (columns == 0 && rows == 0) continue;
          QPoint corner(beside.x() + (join.upstream ? -columns : columns) * kPitch, beside.y() + rows * kPitch);
          if (leftToRight) {
            const int root = corner.x() - kPitch * (column_[at(join.node)] - column_[at(network.root)]);
            corner.rx() += std::clamp(root, least, most) - root;
          }
          for (const bool flipped : {false, true}) {
            if ((flipped && oneRow) || !tried.emplace(corner.x(), corner.y(), flipped).second) continue;
            const int sign = flipped ? -1 : 1;
            const auto cornerOf = [&](int node) {
              return corner + QPoint(kPitch * (column_[at(node)] - column_[at(join.node)]),
                                     sign * kPitch * (row_[at(node)] - row_[at(join.node)]));
            };
            if (tryCorners(drawn, network, cornerOf, true)) return;
          }
        }
      }
    }
  }
  for (int rows = 0; rows < kRowsBelowTried; ++rows) {
    if (tryCorners(drawn, network, belowAll(rows), true)) return;
  }
  tryCorners(drawn, network, belowAll(0), false);
}

// Draws the network with its nodes at `cornerOf`; when `checked`, only if
// none comes near a symbol drawn and no link of it runs through a symbol
// nor any drawn link through one of its.
bool Layout::tryCorners(Drawn& drawn, const Network& network, const std::function<QPoint(int)>& cornerOf,
                        bool checked) {
  if (checked) {
    for (const int node : network.nodes) {
      const QPoint corner = cornerOf(node);
      if (anyPlaced_ && (corner.x() < 0 || corner.y() < 0)) return false;
      if (!drawn.hasRoomAt(corner)) return false;
    }
  }
  for (const int node : network.nodes) {
    corners_[at(node)] = cornerOf(node);
    drawn.addNode(node);
  }
  std::vector<int> added;
  for (const int node : network.nodes) addLinksOf(drawn, node, &added);
  if (checked) {
    bool clear =
        std::none_of(network.nodes.begin(), network.nodes.end(), [&](int node) { return drawn.isCrossed(node); });
    clear = clear && std::all_of(added.begin(), added.end(), [&](int link) { return isClear(drawn, link); });
    if (!clear) {
      for (const int link : added) drawn.removeLink(link);
      for (const int node : network.nodes) drawn.removeNode(node);
      return false;
    }
  }
  for (const int node : network.nodes) bottom_ = std::max(bottom_, corners_[at(node)].y() + kNodeSize);
  return true;
}

bool Layout::isClear(const Drawn& drawn, int link) const {
  const Link& joined = links_[at(link)];
  const bool forward = closesCycle_[at(link)] || corners_[at(joined.from)].x() <= corners_[at(joined.to)].x();
  return forward && drawn.symbolsMet(link).empty();
}

void Layout::addLinksOf(Drawn& drawn, int node, std::vector<int>* added) {
  for (const int link : linksOf_[at(node)]) {
    if (drawn.hasLink(link) || !drawn.has(links_[at(link)].from) || !drawn.has(links_[at(link)].to)) continue;
    drawn.addLink(link);
    if (added != nullptr) added->push_back(link);
  }
}

// A link that still runs through a symbol: a laid-out node that no link
// comes into but side links (a retrieval) and that is no source of a side
// link, at either end or in the way, is moved where all its links run
// clear.
void Layout::clearLinks(Drawn& drawn) {
  std::vector<bool> movable(at(count_), true);
  for (int node = 0; node < count_; ++node) movable[at(node)] = laidOut(node);
  for (const Link& link : links_) {
    if (link.side) {
      movable[at(link.from)] = false;
    } else {
      movable[at(link.to)] = false;
    }
  }
  for (std::size_t link = 0; link < links_.size(); ++link) {
    const int id = static_cast<int>(link);
    if (!drawn.hasLink(id)) continue;
    std::vector<int> met = drawn.symbolsMet(id);
    if (met.empty()) continue;
    std::vector<int> candidates{links_[link].from, links_[link].to};
    candidates.insert(candidates.end(), met.begin(), met.end());
    for (const int node : candidates) {
      if (!movable[at(node)]) continue;
      relocate(drawn, node);
      if (drawn.symbolsMet(id).empty()) break;
    }
  }
}

// Moves the node beside the node it flows to, or the source of its side
// link, where it keeps the gap and all its links run clear; true when it
// moved.
bool Layout::relocate(Drawn& drawn, int node) {
  const int downstream =
      downstream_[at(node)] != kNone && drawn.has(downstream_[at(node)]) ? downstream_[at(node)] : kNone;
  int source = kNone;
  for (const int link : linksOf_[at(node)]) {
    const Link& joining = links_[at(link)];
    if (joining.side && joining.to == node && drawn.has(joining.from)) {
      source = joining.from;
      break;
    }
  }
  if (downstream == kNone && source == kNone) return false;
  std::vector<QPoint> places;
  for (const int columns : {1, 2, 3}) {
    for (const int rows : kRowsTried) {
      if (downstream != kNone) {
        places.push_back(corners_[at(downstream)] + QPoint(-columns * kPitch, rows * kPitch));
      }
      if (source != kNone) places.push_back(corners_[at(source)] + QPoint(columns * kPitch, rows * kPitch));
    }
  }
  // Between the source and the node it flows to where there is room.
  if (downstream != kNone && source != kNone && corners_[at(source)].x() + kPitch < corners_[at(downstream)].x()) {
    const int after = corners_[at(source)].x(), before = corners_[at(downstream)].x();
    places.erase(std::remove_if(places.begin(), places.end(),
                                [&](const QPoint& place) { return place.x() <= after || place.x() >= before; }),
                 places.end());
  }

  const QPoint old = corners_[at(node)];
  std::vector<int> own;
  for (const int link : linksOf_[at(node)]) {
    if (drawn.hasLink(link)) {
      drawn.removeLink(link);
      own.push_back(link);
    }
  }
  drawn.removeNode(node);
  for (const QPoint& place : places) {
    if (anyPlaced_ && (place.x() < 0 || place.y() < 0)) continue;
    if (!drawn.hasRoomAt(place)) continue;
    corners_[at(node)] = place;
    drawn.addNode(node);
    for (const int link : own) drawn.addLink(link);
    const bool clear =
        !drawn.isCrossed(node) && std::all_of(own.begin(), own.end(), [&](int link) { return isClear(drawn, link); });
    if (clear) return true;
    for (const int link : own) drawn.removeLink(link);
    drawn.removeNode(node);
  }
  corners_[at(node)] = old;
  drawn.addNode(node);
  for (const int link : own) drawn.addLink(link);
  return false;
}

}  // namespace

int NetworkLayout::addNode(std::optional<QPoint> place) {
  places_.push_back(place);
  downstream_.push_back(-1);
  return static_cast<int>(places_.size()) - 1;
}

void NetworkLayout::setDownstream(int node, int downstream) {
  if (node >= 0 && node < static_cast<int>(downstream_.size()))
    downstream_[static_cast<std::size_t>(node)] = downstream;
}

void NetworkLayout::addSideLink(int from, int to) { sideLinks_.emplace_back(from, to); }

std::vector<QPoint> NetworkLayout::corners() const { return Layout(places_, downstream_, sideLinks_).corners(); }

}  // namespace velmora::gui
