#pragma once

// NetworkLayout: where the nodes of a drainage network's diagram go when
// they have no place of their own, so that the drawing reads as the
// network. Every node is a 900-twip symbol; each has at most one main link,
// to the node it flows to, and may have side links (from a diversion or a
// pump to the retrieval that takes its hydrograph). Links are straight,
// from centre to centre. Widget-free: it only computes places.
//
// The rule, for the nodes without a place:
// - Columns run upstream to downstream, left to right, 1200 twips apart: a
//   node stands left of where its links go, as far right as that allows, so
//   an inflow stands just left of the node it joins. A node with several
//   inflows stands a column further from them for about every one and a
//   half inflows beyond the first, so that their links fan in clear of one
//   another.
// - Rows, 1200 twips apart: a network (an outlet and what flows to it) is
//   drawn from its outlet upstream. The inflow with the longest way
//   upstream continues the row of the node it joins; each other inflow and
//   what flows to it goes below, as high as the symbols and links already
//   drawn leave room, the inflows taken by side links first, those whose
//   source is nearest first.
// - Networks go one below the other from (600, 600), a row apart, those
//   joined by links right after one another. One joined by links to nodes
//   drawn before it (a node with a place, a retrieval's source in another
//   network) is tried first beside them, either way up, at the first place
//   where all those links run clear.
// - No laid-out symbol comes nearer than 300 twips to another, and no link
//   of a laid-out node runs through a symbol where a place allows it; a
//   retrieval whose links cannot run clear is moved to a place beside the
//   node it flows to where they do.
// Nodes with a place keep it, and laid-out ones keep clear of them; with
// no node placed, the drawing is moved to start at (600, 600). Links that
// close a cycle (a fault of the network) are left out of the rule: such a
// link runs right to left, and may run through the symbols of the cycle.
//
// The same nodes and links give the same places. The time grows about in
// proportion to the number of nodes.

#include <QPoint>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::gui {

class NetworkLayout {
 public:
  static constexpr int kNodeSize = 900;
  static constexpr int kPitch = 1200;
  static constexpr int kFirstPlace = 600;

  // A node, with the top-left corner of its symbol (twips) when it has a
  // place; its number, counted from 0 in the order added.
  int addNode(std::optional<QPoint> place);
  // The node's main link; a link of a node to itself, or to a node not
  // added, counts as none.
  void setDownstream(int node, int downstream);
  void addSideLink(int from, int to);

  // The top-left corner of every node, in the order added.
  std::vector<QPoint> corners() const;

 private:
  std::vector<std::optional<QPoint>> places_;
  std::vector<int> downstream_;
  std::vector<std::pair<int, int>> sideLinks_;
};

}  // namespace velmora::gui
